#!/usr/bin/env bash
# Pictures of the run display mid-run, reproducible anywhere (SDL's offscreen driver: no display
# needed), in a landscape window and on a portrait phone:
#   hud-1280x720.png  hud-720x1280.png
# The autoplay bot plays the first launch's tutorial level; at frame 650 (seed 1) it is driving
# near top speed about two thirds along the track, so every gauge is off its rest: the speed
# needle, the energy needle and bar, and the progress marker. The run is the same at both sizes.
# usage: scripts/hud-screenshot.sh [out-dir] [path/to/boltcart]
set -euo pipefail
out="${1:-.}"
exe="${2:-./build/default/boltcart}"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

for size in 1280x720 720x1280; do
    "$exe" --offscreen --autoplay --width "${size%x*}" --height "${size#*x}" --data-dir "$data/$size" --seed 1 \
        --log-level warn --screenshot "650:$out/hud-$size.png" >/dev/null
done
echo "wrote $out/hud-1280x720.png and $out/hud-720x1280.png"
