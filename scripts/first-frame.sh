#!/usr/bin/env bash
# Time from starting the executable to its first presented frame, offscreen and in a real
# window under Xvfb: the median of several launches each.
# usage: scripts/first-frame.sh [path/to/boltcart] [runs]
set -euo pipefail
exe="${1:-./build/default/boltcart}"
runs="${2:-7}"
export data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

measure() {  # prints one number: ms from launch to first frame
  BOLTCART_LAUNCH_NS=$(date +%s%N) "$@" --frames 1 --data-dir "$data" --log-level warn 2>&1 |
    sed -n 's/^first frame presented \([0-9.]*\) ms after launch$/\1/p'
}
median() { sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "n/a"}'; }

offscreen=$(for _ in $(seq "$runs"); do measure "$exe" --offscreen; done | median)
echo "first frame, offscreen: ${offscreen} ms (median of $runs)"
if command -v xvfb-run >/dev/null; then
  window=$(for _ in $(seq "$runs"); do xvfb-run -a -s '-screen 0 1280x720x24' bash -c "$(declare -f measure); measure '$exe'"; done | median)
  echo "first frame, window under Xvfb: ${window} ms (median of $runs; Xvfb start not counted)"
fi
