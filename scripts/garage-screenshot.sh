#!/usr/bin/env bash
# Pictures of the game, reproducible anywhere (SDL's offscreen driver: no display needed).
#   garage.png        a returning player's garage with the starter layout saved on the grid
#   first-launch.png  the first launch: the starter vehicle assembled and standing on the track
# usage: scripts/garage-screenshot.sh [out-dir] [path/to/boltcart]
set -euo pipefail
out="${1:-.}"
exe="${2:-./build/default/boltcart}"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The first launch.
"$exe" --offscreen --frames 90 --screenshot "90:$out/first-launch.png" --data-dir "$data/first" --seed 1 --log-level warn

# A returning player whose saved layout is the starter vehicle.
mkdir -p "$data/garage"
layout='{"ID":"cabin","GridPosition":{"x":5,"y":2},"Rotation":0};{"ID":"block_2x1","GridPosition":{"x":2,"y":1},"Rotation":0};{"ID":"block_3x1","GridPosition":{"x":4,"y":1},"Rotation":0};{"ID":"wheel_medium","GridPosition":{"x":2,"y":0},"Rotation":0};{"ID":"wheel_medium","GridPosition":{"x":6,"y":0},"Rotation":0};{"ID":"cargo_crate","GridPosition":{"x":3,"y":2},"Rotation":0}'
sqlite3 "$data/garage/prefs.sqlite3" <<SQL
CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
INSERT INTO prefs VALUES('IsFirstTimeLaunch','int',0), ('PartsSaved','int',1), ('PlayerSavedParts','string','$layout');
SQL
"$exe" --offscreen --frames 5 --screenshot "5:$out/garage.png" --data-dir "$data/garage" --seed 1 --log-level warn
echo "wrote $out/first-launch.png and $out/garage.png"
