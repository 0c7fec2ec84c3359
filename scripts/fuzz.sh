#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz preset, clang) and runs each for FUZZ_TIME seconds
# (default 60) from a seed corpus made here, then prints one line per harness: its runs and
# whether it found anything. Findings (crash-*, leak-*, timeout-* files) land in
# build/fuzz/findings/<harness>/; once mended, keep one in fuzz/regressions/<harness>/, which
# seeds every run. Exit status 1 when any harness found something.
#   FUZZ_TIME=10 scripts/fuzz.sh             every harness for 10 s
#   FUZZ_TIME=600 scripts/fuzz.sh content_loader_fuzzer
set -uo pipefail
cd "$(dirname "$0")/.."
FUZZ_TIME="${FUZZ_TIME:-60}"
JOBS="${JOBS:-$(nproc)}"
HARNESSES=(stored_records_fuzzer json_record_fuzzer content_loader_fuzzer preference_store_fuzzer)
[ $# -gt 0 ] && HARNESSES=("$@")

cmake --preset fuzz >/dev/null || exit 1
build() { cmake --build --preset fuzz -j "$JOBS" --target "${HARNESSES[@]}"; }
build >/dev/null || { build; exit 1; }

out=build/fuzz
seeds() {  # harness corpus-dir: a few well-formed inputs to start from
    local dir=$2
    case $1 in
    stored_records_fuzzer)
        printf '\x00%s' '{"ID":"cabin","GridPosition":{"x":5,"y":2},"Rotation":0};{"ID":"block_2x1","GridPosition":{"x":2,"y":1},"Rotation":3}' >"$dir/layout"
        printf '\x01%s' '{"ID":"wheel_small","Quantity":2};{"ID":"block_1x1","Quantity":0}' >"$dir/inventory"
        printf '\x02%s' '{"_partId":"wheel_small","_upgradeLevel":2};{"_partId":"cabin","_upgradeLevel":0}' >"$dir/upgrades" ;;
    json_record_fuzzer)
        printf '%s' '{"Flag":true,"Small":-3,"Unsigned":9,"Count":7,"Big":-9007199254740993,"Huge":18446744073709551615,"Ratio":0.1,"Precise":1e300,"Text":"a\u00e9","Type":2,"Cell":{"x":1,"y":-2},"Position":{"x":0.5,"y":1,"z":-2},"Maybe":null,"Tags":["x",""],"Children":[{"Name":"c","Values":[1,2],"Scale":2.5}],"Single":{"Name":"s","Values":[],"Scale":null}}' >"$dir/record" ;;
    content_loader_fuzzer)
        local i=0
        for f in parts garage lootboxes levels vehicle; do
            { printf "\\x$(printf %02x $i)"; cat "content/$f.json"; } >"$dir/$f"
            i=$((i + 1))
        done ;;
    preference_store_fuzzer)
        rm -f "$dir/prefs"
        sqlite3 "$dir/prefs" "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
            INSERT INTO prefs VALUES ('Level','int',3),('SkinProgress','float',0.25),('PlayerSavedParts','string','{\"ID\":\"cabin\"}');" ;;
    esac
}

status=0
for h in "${HARNESSES[@]}"; do
    corpus="$out/corpus/$h" findings="$out/findings/$h"
    mkdir -p "$corpus" "$findings"
    seeds "$h" "$corpus"
    # Inputs that once found a fault start every run, so the fault stays mended.
    [ -d "fuzz/regressions/$h" ] && cp fuzz/regressions/"$h"/* "$corpus"/
    log="$out/$h.log"
    "$out/fuzz/$h" "$corpus" -max_total_time="$FUZZ_TIME" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1
    rc=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    found=$(find "$findings" -type f | wc -l)
    if [ "$rc" -eq 0 ] && [ "$found" -eq 0 ]; then
        echo "fuzz: $h: ${runs:-?} runs in ${FUZZ_TIME} s, nothing found"
    else
        echo "fuzz: $h: ${runs:-?} runs, FOUND $found input(s) in $findings (log: $log)"
        status=1
    fi
done
exit $status
