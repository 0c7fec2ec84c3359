#!/usr/bin/env bash
# Pictures stay the same when the renderer gets faster: takes the screens' screenshots
# (scripts/screens-screenshots.sh, offscreen, no display needed) with two builds and compares
# them picture by picture. Fails when a picture differs by more than a small tolerance:
#   RMSE above MAX_RMSE (0..1, default 0.01), or more than MAX_PIXELS_PERMILLE (default 5) of
#   the pixels off by more than FUZZ (default 10%) - facets of far scenery and ties in depth
#   move a few edge pixels; a lost object or a wrong colour moves thousands.
# usage: scripts/render-compare.sh BEFORE_BOLTCART AFTER_BOLTCART [out-dir]
set -euo pipefail
before="${1:?usage: render-compare.sh BEFORE_BOLTCART AFTER_BOLTCART [out-dir]}"
after="${2:?usage: render-compare.sh BEFORE_BOLTCART AFTER_BOLTCART [out-dir]}"
out="${3:-$(mktemp -d)}"
max_rmse="${MAX_RMSE:-0.01}"
max_permille="${MAX_PIXELS_PERMILLE:-5}"
fuzz="${FUZZ:-10%}"
here="$(cd "$(dirname "$0")" && pwd)"
command -v compare >/dev/null || { echo "render-compare: ImageMagick's compare is needed (apt-get install imagemagick)"; exit 2; }

bash "$here/screens-screenshots.sh" "$out/before" "$before" >/dev/null
bash "$here/screens-screenshots.sh" "$out/after" "$after" >/dev/null

status=0
printf '%-12s %10s %14s  %s\n' picture rmse "pixels off" verdict
for shot in "$out"/before/*.png; do
    name="$(basename "$shot")"
    other="$out/after/$name"
    # compare writes its metric to stderr and exits 1 when the pictures differ at all.
    rmse="$(compare -metric RMSE "$shot" "$other" null: 2>&1 | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p' || true)"
    off="$(compare -metric AE -fuzz "$fuzz" "$shot" "$other" "$out/diff-$name" 2>&1 || true)"
    pixels="$(identify -format '%[fx:w*h]' "$shot")"
    verdict=ok
    if awk -v r="$rmse" -v m="$max_rmse" -v o="$off" -v p="$pixels" -v k="$max_permille" \
        'BEGIN { exit !(r > m || o * 1000 > p * k) }'; then
        verdict="DIFFERENT (see $out/diff-$name)"
        status=1
    fi
    printf '%-12s %10s %14s  %s\n' "$name" "$rmse" "$off" "$verdict"
done
exit $status
