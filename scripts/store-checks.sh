#!/usr/bin/env bash
# Checks on a built game that its progress survives what players and machines do to it:
#   kill      kill -9 at random moments and right after a run ends never damages the store,
#             never moves the level back, and never loses a run's money once its line is out
#   index     a store whose key index disagrees with its rows: a win lands under its own key
#   copies    a second copy on a folder in use refuses to start and leaves the folder alone
#   locked    saves refused for a whole run (another program holds the store) are reported,
#             not passed off as success
# usage: scripts/store-checks.sh [BINARY] [CHECK...]   (default build/default/boltcart, all)
#        KILLS=N sets the rounds of the kill check (default 20).
# Needs the sqlite3 command-line tool. Prints PASS or FAIL per check; exits 1 if any failed.
set -u
bin=${1:-build/default/boltcart}
shift || true
checks=${*:-kill index copies locked}
kills=${KILLS:-20}
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
failed=0

pass() { echo "PASS $1"; }
fail() {
    echo "FAIL $1: $2"
    failed=1
}
value() { sqlite3 "$1/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$2'" 2>/dev/null; }
integrity() { sqlite3 "$1/prefs.sqlite3" "PRAGMA integrity_check" 2>&1 | head -1; }
field() { sed -n "s/.*\"$2\":\([0-9]*\).*/\1/p" <<<"$1"; }

check_kill() {
    local d="$work/kill" level=1 i line money stored now
    mkdir -p "$d"
    for ((i = 1; i <= kills; ++i)); do
        coproc GAME { exec "$bin" --headless --autoplay --runs 100 --data-dir "$d" --seed "$i" 2>/dev/null; }
        line=
        if ((i % 2)); then
            # Right after a run's line: the game is on the win or lose screen.
            read -r line <&"${GAME[0]}"
        else
            sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
        fi
        kill -9 "$GAME_PID" 2>/dev/null
        wait "$GAME_PID" 2>/dev/null
        [[ -f "$d/prefs.sqlite3" ]] || continue
        if [[ "$(integrity "$d")" != ok ]]; then
            fail kill "round $i: the store is damaged: $(integrity "$d")"
            return
        fi
        now=$(value "$d" Level)
        now=${now:-1}
        if ((now < level)); then
            fail kill "round $i: the level went back from $level to $now"
            return
        fi
        level=$now
        if [[ -n "$line" ]]; then
            money=$(field "$line" money_total)
            stored=$(value "$d" MoneyTotal)
            if ((${stored:-0} < money)); then
                fail kill "round $i: killed after '$line', the store holds MoneyTotal ${stored:-absent}"
                return
            fi
        fi
    done
    pass kill
}

# Sound pages whose key index sends "Level" to the row of "MoneyTotal".
make_damaged_index() {
    local file="$1/prefs.sqlite3" page root offset
    sqlite3 "$file" "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
        INSERT INTO prefs(rowid, key, kind, value) VALUES (10, 'Level', 'int', 7), (20, 'MoneyTotal', 'int', 120);"
    page=$(sqlite3 "$file" "PRAGMA page_size")
    root=$(sqlite3 "$file" "SELECT rootpage FROM sqlite_master WHERE type = 'index'")
    # The index entry is the key's text followed by its row id: 10, one byte, a newline to grep.
    offset=$(LC_ALL=C grep -obaP 'Level$' "$file" | cut -d: -f1 | while read -r o; do
        ((o >= (root - 1) * page && o < root * page)) && echo "$o"
    done | head -1)
    [[ -n "$offset" ]] || return 1
    printf '\x14' | dd of="$file" bs=1 seek=$((offset + 5)) conv=notrunc status=none
    [[ "$(sqlite3 "$file" "PRAGMA quick_check")" == ok && "$(integrity "$1")" != ok ]]
}

check_index() {
    local d="$work/index" line
    mkdir -p "$d"
    make_damaged_index "$d" || {
        fail index "could not make the damaged index"
        return
    }
    line=$("$bin" --headless --autoplay --data-dir "$d" --seed 1 2>/dev/null | head -1)
    [[ "$line" == *'"result":"win"'* ]] || {
        fail index "the level was not won: '$line'"
        return
    }
    if [[ "$(value "$d" Level)" != 8 ]]; then
        fail index "level 7 was won, the store holds Level $(value "$d" Level) and MoneyTotal $(value "$d" MoneyTotal)"
    elif [[ "$(integrity "$d")" != ok ]]; then
        fail index "the index is still damaged: $(integrity "$d")"
    else
        pass index
    fi
}

check_copies() {
    local d="$work/copies" first code before after
    mkdir -p "$d"
    "$bin" --headless --frames 100000000 --data-dir "$d" 2>/dev/null &
    first=$!
    for _ in $(seq 100); do [[ -s "$d/log.txt" ]] && break; sleep 0.05; done
    before=$(ls "$d")
    "$bin" --headless --frames 30 --data-dir "$d" 2>"$work/copies.err"
    code=$?
    after=$(ls "$d")
    kill -TERM "$first" 2>/dev/null
    wait "$first" 2>/dev/null
    if ((code != 1)); then
        fail copies "the second copy exited with $code, not 1"
    elif ! grep -q "$d: this data folder is in use" "$work/copies.err"; then
        fail copies "the second copy did not name the folder: $(cat "$work/copies.err")"
    elif [[ "$before" != "$after" ]]; then
        fail copies "the second copy changed the folder: '$before' became '$after'"
    else
        pass copies
    fi
}

check_locked() {
    local d="$work/locked" holder code
    mkdir -p "$d"
    "$bin" --headless --frames 5 --data-dir "$d" 2>/dev/null
    # Another program in the middle of a write for as long as the game runs.
    mkfifo "$work/hold"
    sqlite3 "$d/prefs.sqlite3" <"$work/hold" &
    holder=$!
    exec 9>"$work/hold"
    echo "BEGIN IMMEDIATE;" >&9
    sleep 0.2
    "$bin" --headless --autoplay --data-dir "$d" --seed 1 >/dev/null 2>"$work/locked.err"
    code=$?
    exec 9>&-
    wait "$holder" 2>/dev/null
    if ((code == 0)); then
        fail locked "no save could be made, yet the game exited 0"
    elif ! grep -q "progress could not be saved" "$work/locked.err"; then
        fail locked "exit $code without saying progress could not be saved"
    elif [[ "$(integrity "$d")" != ok ]]; then
        fail locked "the store is damaged: $(integrity "$d")"
    else
        pass locked
    fi
}

for c in $checks; do "check_$c"; done
exit $failed
