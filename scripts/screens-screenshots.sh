#!/usr/bin/env bash
# Pictures of the game scene's screens, reproducible anywhere (SDL's offscreen driver: no
# display needed). Two scripted first launches, pressed through --input-script as a player would:
#   title.png  the title over the starter vehicle, before start is pressed   (frame 30)
#   run.png    the run display while holding to drive                       (frame 200)
#   win.png    the tutorial level driven to its end: the unlock bar filled  (frame 1600)
#   lose.png   a first launch whose saved layout hangs the crate low at the back: it breaks on
#              the first dip and the lose screen follows                    (frame 500)
#   lootbox.png the tutorial won with the unlock bar nearly full: next leads through the fade
#              to the lootbox scene, its box open and its parts coming out  (2.5 s after it
#              takes over)
# The win and lose frames depend on the physics and the tutorial track; if either changes, look
# at the pictures again (`--autoplay` reaches a win too, and is the recipe for later levels).
# usage: scripts/screens-screenshots.sh [out-dir] [path/to/boltcart]
set -euo pipefail
out="${1:-.}"
exe="${2:-./build/default/boltcart}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Start is the big button at the bottom middle of a 1280x720 window (screen pixels, y up).
# Hold to drive; let go while time stands still at the tutorial's release prompt, then hold on.
cat > "$work/drive.txt" <<'SCRIPT'
40 down 640 183
42 up 640 183
60 down 900 420
300 up 900 420
305 down 900 420
SCRIPT

"$exe" --offscreen --frames 1600 --input-script "$work/drive.txt" --consent accept --data-dir "$work/first" --seed 1 --log-level warn \
    --screenshot "30:$out/title.png" --screenshot "200:$out/run.png" --screenshot "1600:$out/win.png"

# A saved layout on the first launch is assembled as it is: here the crate sits in the bottom
# row behind the rear wheel, where nothing keeps it off the track.
mkdir -p "$work/lose"
part() { printf '{"ID":"%s","GridPosition":{"x":%d,"y":%d},"Rotation":0}' "$1" "$2" "$3"; }
layout="$(part cabin 5 2);$(part block_2x1 2 1);$(part block_3x1 4 1);$(part wheel_large 2 0);$(part wheel_large 6 0)"
layout="$layout;$(part block_1x1 1 1);$(part cargo_crate 1 0)"
sqlite3 "$work/lose/prefs.sqlite3" <<SQL
CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
INSERT INTO prefs VALUES('PartsSaved','int',1), ('PlayerSavedParts','string','$layout');
SQL
"$exe" --offscreen --frames 500 --input-script "$work/drive.txt" --consent accept --data-dir "$work/lose" --seed 1 --log-level warn \
    --screenshot "500:$out/lose.png"
# The lootbox scene: the tutorial driven to its end with the unlock bar nearly full, next
# pressed on the win screen, and the scene left alone. The picture is taken a fixed time after
# the scene took over, found from a headless replay's frame times (the same script replays frame
# for frame offscreen), so it follows the physics and the tutorial track when they change.
cat > "$work/lootbox-drive.txt" <<'SCRIPT'
40 down 640 183
42 up 640 183
60 down 900 420
300 up 900 420
305 down 900 420
1590 up 900 420
1600 down 640 163
1602 up 640 163
SCRIPT
for dir in lootbox-probe lootbox; do
    mkdir -p "$work/$dir"
    sqlite3 "$work/$dir/prefs.sqlite3" <<SQL
CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
INSERT INTO prefs VALUES('SkinProgress','float',0.9);
SQL
done
"$exe" --headless --frames 2400 --input-script "$work/lootbox-drive.txt" --consent accept --data-dir "$work/lootbox-probe" \
    --seed 1 --log-level warn --frame-times "$work/frame-times.txt"
opened="$(awk '$3 == 1 { print $1; exit }' "$work/frame-times.txt")"
if [ -z "$opened" ]; then
    echo "the lootbox scene never took over within 2400 frames: look at the win and the next press" >&2
    exit 1
fi
# 2.5 s in: faded in, the box dropped and open, its contents card up and the first part in the air.
shot=$((opened + 150))
"$exe" --offscreen --frames "$shot" --input-script "$work/lootbox-drive.txt" --consent accept --data-dir "$work/lootbox" \
    --seed 1 --log-level warn --screenshot "$shot:$out/lootbox.png"
echo "wrote $out/title.png, $out/run.png, $out/win.png, $out/lose.png and $out/lootbox.png"
