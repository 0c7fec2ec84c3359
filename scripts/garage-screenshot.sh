#!/usr/bin/env bash
# A picture of the garage with the starter layout, as a first launch shows it. Needs no display
# (SDL's offscreen driver). usage: scripts/garage-screenshot.sh [out.png] [path/to/boltcart]
set -euo pipefail
out="${1:-garage.png}"
exe="${2:-./build/default/boltcart}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$exe" --offscreen --frames 5 --screenshot "5:$out" --data-dir "$data" --seed 1 --log-level warn
echo "wrote $out"
