#!/usr/bin/env bash
# What `make install` lays out, checked from a build folder: the binary, the content, the
# desktop entry and the icon in their XDG places, and an installed binary that plays from the
# installed content (not the source tree's), answers --version, and draws the same icon.
# usage: scripts/install-check.sh [build-dir]
set -euo pipefail
build="$(realpath "${1:-./build/default}")"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
for f in bin/boltcart share/boltcart/content/parts.json share/applications/boltcart.desktop \
         share/icons/hicolor/256x256/apps/boltcart.png; do
    [ -e "$prefix/$f" ] || { echo "install-check: $f is not installed"; failed=1; }
done
grep -q '^Exec=boltcart$' "$prefix/share/applications/boltcart.desktop" || { echo "install-check: the desktop entry does not run boltcart"; failed=1; }
grep -q '^Icon=boltcart$' "$prefix/share/applications/boltcart.desktop" || { echo "install-check: the desktop entry names no boltcart icon"; failed=1; }
# A PNG's signature, then its header chunk with the width and height as 4-byte big-endian numbers.
header=$(od -An -tx1 -N24 "$prefix/share/icons/hicolor/256x256/apps/boltcart.png" 2>/dev/null | tr -d ' \n' || true)
[ "$header" = "89504e470d0a1a0a0000000d494844520000010000000100" ] || { echo "install-check: the icon is not a 256x256 PNG"; failed=1; }

"$prefix/bin/boltcart" --version | grep -Eq '^boltcart [0-9]+\.[0-9]+\.[0-9]+$' || { echo "install-check: --version says no version"; failed=1; }
data="$prefix/data"
line=$("$prefix/bin/boltcart" --headless --autoplay --data-dir "$data" 2>/dev/null)
[ "$line" = '{"level":1,"result":"win","play_time":14.87,"coins":14,"money_total":14}' ] || { echo "install-check: the installed game played '$line'"; failed=1; }
grep -q "content from $prefix/bin/../share/boltcart/content\|content from $prefix/share/boltcart/content" "$data/log.txt" ||
    { echo "install-check: the installed game did not read the installed content: $(grep -m1 'content from' "$data/log.txt")"; failed=1; }
"$prefix/bin/boltcart" --write-icon "$prefix/again.png" --log-level error
cmp -s "$prefix/again.png" "$prefix/share/icons/hicolor/256x256/apps/boltcart.png" || { echo "install-check: the installed icon is not the game's drawing"; failed=1; }
[ "$failed" = 0 ] && echo "install-check: binary, content, desktop entry and icon installed; the installed game plays from its own content"
exit "$failed"
