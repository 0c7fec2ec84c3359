#!/usr/bin/env bash
# A script of pointer events replays the same way wherever the game runs: headless, offscreen
# and in a real window (under Xvfb). The script plays the first launch through to the win and
# presses next, so the progress is saved; the stores of all three runs must hold the same rows,
# and the window's screenshots must match the offscreen ones pixel for pixel. A window that ran
# on the wall clock would reach other moments of the run with the same events. The first
# launch's privacy dialogue is answered by --consent, so the script's first press meets the title.
# usage: scripts/replay-check.sh [path/to/boltcart]
# Exit 0: all equal; 1: a difference (named); 77: no xvfb-run or ImageMagick here (skipped).
set -euo pipefail
exe="$(realpath "${1:-./build/default/boltcart}")"
for tool in xvfb-run compare sqlite3; do
    command -v "$tool" >/dev/null || { echo "replay-check: $tool not found, skipped"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# At 1280x720: the garage's start, the title's start, hold to drive (let go while the
# tutorial's release prompt shows), let go when the run is won, press next.
cat >drive.txt <<'SCRIPT'
1 down 1159 645
2 up 1159 645
3 down 640 183
4 up 640 183
5 down 768 180
235 up 768 180
236 down 768 180
937 up 768 180
938 down 640 163
939 up 640 163
SCRIPT
frames=1100
shots=(600 1100)
common=(--frames "$frames" --input-script drive.txt --consent accept --seed 1 --log-level warn --width 1280 --height 720)
shotArgs() { for f in "${shots[@]}"; do printf -- '--screenshot\n%s:%s/%s.png\n' "$f" "$1" "$f"; done; }

mkdir headless offscreen window
"$exe" --headless "${common[@]}" --data-dir headless
mapfile -t args < <(shotArgs offscreen)
"$exe" --offscreen "${common[@]}" --data-dir offscreen "${args[@]}"
mapfile -t args < <(shotArgs window)
xvfb-run -a -s '-screen 0 1280x720x24' "$exe" "${common[@]}" --data-dir window "${args[@]}"

failed=0
for mode in headless offscreen window; do
    sqlite3 "$mode/prefs.sqlite3" 'SELECT key, kind, value FROM prefs ORDER BY key' >"$mode.rows"
done
if ! grep -q '^Level|int|2$' headless.rows; then
    echo "replay-check: the replay did not win the first level (no Level 2 in the store)"
    failed=1
fi
for mode in offscreen window; do
    if ! cmp -s headless.rows "$mode.rows"; then
        echo "replay-check: the store after the $mode replay differs from the headless one:"
        diff headless.rows "$mode.rows" | cut -c1-160 || true
        failed=1
    fi
done
for f in "${shots[@]}"; do
    pixels=$(compare -metric AE "offscreen/$f.png" "window/$f.png" null: 2>&1) || true
    if [ "$pixels" != "0" ]; then
        echo "replay-check: frame $f differs between the window and offscreen: $pixels pixels"
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "replay-check: the same store headless, offscreen and in a window; the same ${#shots[@]} screenshots offscreen and in a window"
exit "$failed"
