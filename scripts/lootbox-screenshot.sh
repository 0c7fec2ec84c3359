#!/usr/bin/env bash
# Pictures of the lootbox scene, reproducible anywhere (SDL's offscreen driver: no display
# needed). A first launch with the unlock bar nearly full drives the tutorial to its end as a
# player would (--input-script), presses next on the win screen and leaves the lootbox scene
# alone, so the box drops, opens and the parts fly out:
#   lootbox-flight.png           1280x720, the first unlock's box (two big wheels and a steel
#                                block): the first item landed under its name, the second on its way (frame 1805)
#   lootbox-rest.png             the same with every item landed under its name (frame 1890)
#   lootbox-portrait-flight.png  720x1280, a random box (a later unlock) with the pool's odds
#   lootbox-portrait-rest.png    the same at rest
# The frames depend on the physics and the tutorial track (the win comes at frame ~1590 with
# seed 1); if either changes, look at the pictures again.
# usage: scripts/lootbox-screenshot.sh [out-dir] [path/to/boltcart]
set -euo pipefail
out="${1:-.}"
exe="${2:-./build/default/boltcart}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Start at the bottom middle, hold to drive, let go at the tutorial's release prompt, hold on
# to the end, let go, and press next (screen pixels, y up; $1 = x of the middle, $2 = y of next).
drive() {
    cat <<SCRIPT
40 down $1 183
42 up $1 183
60 down $((2 * $1 - 380)) 420
300 up $((2 * $1 - 380)) 420
305 down $((2 * $1 - 380)) 420
1590 up $((2 * $1 - 380)) 420
1600 down $1 $2
1602 up $1 $2
SCRIPT
}

shoot() {  # width height skin-number name middle-x next-y
    local dir="$work/$4"
    mkdir -p "$dir"
    sqlite3 "$dir/prefs.sqlite3" <<SQL
CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
INSERT INTO prefs VALUES('SkinProgress','float',0.9), ('SkinNumber','int',$3);
SQL
    drive "$5" "$6" >"$dir/drive.txt"
    "$exe" --offscreen --width "$1" --height "$2" --frames 1890 --input-script "$dir/drive.txt" --data-dir "$dir" \
        --seed 1 --consent accept --log-level warn --screenshot "1805:$out/$4-flight.png" --screenshot "1890:$out/$4-rest.png"
}
shoot 1280 720 0 lootbox 640 163
shoot 720 1280 4 lootbox-portrait 360 444
echo "wrote $out/lootbox-flight.png, $out/lootbox-rest.png, $out/lootbox-portrait-flight.png and $out/lootbox-portrait-rest.png"
