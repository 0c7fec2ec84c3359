#!/usr/bin/env bash
# Keeps the layers of src/ true (README, Contributing):
#  - a folder includes only itself and folders below it in LAYERS;
#  - only src/engine includes SDL, GL or Bullet headers;
#  - each library in src/CMakeLists.txt declares exactly the folders its files include.
# Prints one line per fault, naming file and line, and exits 1 if there is any.
# Usage: scripts/check-layers.sh [SOURCE_ROOT]   (default: the checkout this script is in)
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root/src" || { echo "check-layers: no src/ under $root" >&2; exit 2; }

# Lowest first. Of two folders that sit side by side in the layering, the one listed first here is
# the one the other builds on: the vehicle assembles the grid's parts, and the win screen opens
# the lootbox scene.
LAYERS=(engine partners messaging services parts grid vehicle garage run lootbox screens sdk
        composition scenes app)

declare -A rank
for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

# Folders of src/ that the layers do not know would escape every check.
for dir in */; do
  dir=${dir%/}
  [ -n "${rank[$dir]:-}" ] || fault "src/$dir: a folder the layer order does not know (add it to scripts/check-layers.sh)"
done

declare -A uses  # "folder dep" -> 1 for every game-folder include seen
while IFS= read -r hit; do
  file=${hit%%:*}; rest=${hit#*:}; line=${rest%%:*}; text=${rest#*:}
  from=${file%%/*}
  [ -n "${rank[$from]:-}" ] || continue
  if [[ $text =~ \#include[[:space:]]*\<(SDL|GL/|GLES|bullet/|bt[A-Z]|Bullet|LinearMath/) ]]; then
    [ "$from" = engine ] || fault "src/$file:$line: $from includes ${text#*#include } (SDL, GL and Bullet belong to src/engine)"
    continue
  fi
  [[ $text =~ \#include[[:space:]]*\"([a-z_]+)/ ]] || continue
  to=${BASH_REMATCH[1]}
  [ -n "${rank[$to]:-}" ] || continue
  [ "$to" = "$from" ] && continue
  if (( rank[$to] > rank[$from] )); then
    fault "src/$file:$line: $from includes $to, which sits above it (${text#*#include })"
  fi
  uses["$from $to"]=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.cpp' --include='*.hpp' . | sed 's|^\./||')

# Declared libraries: boltcart_library(boltcart_NAME <dir>/NAME ... DEPS a b ...) in one call.
cmake_file="$root/src/CMakeLists.txt"
calls=$(awk '/^boltcart_library\(/{c=""} /^boltcart_library\(/,/\)[[:space:]]*$/{c=c" "$0} /\)[[:space:]]*$/{if(c!=""){print c; c=""}}' "$cmake_file")
while IFS= read -r call; do
  [ -n "$call" ] || continue
  folder=$(sed -E 's/.*CMAKE_CURRENT_SOURCE_DIR\}\/([a-z_]+).*/\1/' <<<"$call")
  [ -n "${rank[$folder]:-}" ] || continue
  deps=$(sed -E 's/.*[[:space:]]DEPS[[:space:]]+//; s/PRIVATE_DEPS.*//; s/EXCLUDE.*//; s/\).*//' <<<"$call" |
         tr ' ' '\n' | sed -nE 's/^boltcart_([a-z_]+)$/\1/p' | sed 's/_lib$//')
  declare -A declared=()
  for d in $deps; do
    declared[$d]=1
    [ -n "${uses["$folder $d"]:-}" ] || fault "src/CMakeLists.txt: boltcart_$folder declares $d but includes nothing of it"
  done
  for key in "${!uses[@]}"; do
    [ "${key%% *}" = "$folder" ] || continue
    d=${key#* }
    [ -n "${declared[$d]:-}" ] || fault "src/CMakeLists.txt: boltcart_$folder includes $d without declaring it"
  done
  unset declared
done <<<"$calls"

if (( faults > 0 )); then
  echo "check-layers: $faults fault(s)" >&2
  exit 1
fi
echo "check-layers: every include keeps to the layers"
