#!/usr/bin/env bash
# Pictures of the game, reproducible anywhere (SDL's offscreen driver: no display needed).
#   garage.png           a returning player's garage at 1280x720: the starter layout saved on the
#                        grid, its crate dragged away from the vehicle so that it shows the
#                        unconnected look (orange, dashed outline) beside the connected blue, and
#                        the parts menu in the band at the right: balance, start, the vehicle's
#                        totals, a tab per part type, the first tab's cells with their drawn
#                        parts, free units, stat lines and upgrade prices (90 coins: some of
#                        the prices affordable, some not)
#   garage-portrait.png  the same at 720x1280, a phone held upright, the menu in a bottom band
#   first-launch.png     the first launch: the starter vehicle assembled and standing on the track
# usage: scripts/garage-screenshot.sh [out-dir] [path/to/boltcart]
set -euo pipefail
out="${1:-.}"
exe="${2:-./build/default/boltcart}"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The first launch.
"$exe" --offscreen --frames 90 --consent accept --screenshot "90:$out/first-launch.png" --data-dir "$data/first" --seed 1 --log-level warn

# The screen pixel (x y, origin bottom-left) over the centre of grid cell (column, row) in a
# W x H window, as the garage camera frames the 9 x 6 grid of content/garage.json: the menu
# band of GarageLayout (38% of the height at the bottom, or 36% of the width at the right from
# 7:5 on) and the framing's half-cell margin. Kept here in step with both by hand.
cell_px() {
    awk -v w="$1" -v h="$2" -v i="$3" -v j="$4" 'function round(v) { return int(v + 0.5) }
    BEGIN {
        cols = 9; rows = 6
        if (w / h >= 1.4) { fw = w - round(w * 0.36); fh = h; fy = 0 }
        else { band = round(h * 0.38); fw = w; fh = h - band; fy = band }
        s = fw / (cols + 1); if (fh / (rows + 1) < s) s = fh / (rows + 1)
        printf "%d %d", fw / 2 + (i + 0.5 - cols / 2) * s, fy + fh / 2 + (j + 0.5 - rows / 2) * s
    }'
}

# A returning player whose saved layout is the starter vehicle. Hold the crate (cell 3, 2)
# past its press-to-drag time, drag it up to the free cell (1, 4) and let go. The finger stays
# 60 pixels below the part it drags (garage.json's touch offset).
layout='{"ID":"cabin","GridPosition":{"x":5,"y":2},"Rotation":0};{"ID":"block_2x1","GridPosition":{"x":2,"y":1},"Rotation":0};{"ID":"block_3x1","GridPosition":{"x":4,"y":1},"Rotation":0};{"ID":"wheel_medium","GridPosition":{"x":2,"y":0},"Rotation":0};{"ID":"wheel_medium","GridPosition":{"x":6,"y":0},"Rotation":0};{"ID":"cargo_crate","GridPosition":{"x":3,"y":2},"Rotation":0}'
shoot() {  # width height picture
    local dir="$data/garage-$1x$2"
    mkdir -p "$dir"
    sqlite3 "$dir/prefs.sqlite3" <<SQL
CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
INSERT INTO prefs VALUES('IsFirstTimeLaunch','int',0), ('PartsSaved','int',1), ('PlayerSavedParts','string','$layout'),
    ('MoneyTotal','int',90);
SQL
    read -r fromX fromY <<<"$(cell_px "$1" "$2" 3 2)"
    read -r toX toY <<<"$(cell_px "$1" "$2" 1 4)"
    toY=$((toY - 60))
    {
        echo "10 down $fromX $fromY"
        for step in 1 2 3 4 5; do
            echo "$((30 + step)) move $((fromX + (toX - fromX) * step / 5)) $((fromY + (toY - fromY) * step / 5))"
        done
        echo "45 up $toX $toY"
    } >"$dir/drag.txt"
    "$exe" --offscreen --width "$1" --height "$2" --frames 60 --input-script "$dir/drag.txt" --consent accept --screenshot "60:$out/$3" \
        --data-dir "$dir" --seed 1 --log-level warn
}
shoot 1280 720 garage.png
shoot 720 1280 garage-portrait.png
echo "wrote $out/first-launch.png, $out/garage.png and $out/garage-portrait.png"
