#!/usr/bin/env bash
# Time, peak memory and output size of recolouring large PNGs, ours beside ImageMagick, on
# inputs made here: a smooth 10000 x 10000 RGBA image at 8 and at 16 bits per sample (a few
# hundred KB of file for 400 and 800 MB of pixels) and a photo-like 3000 x 2000 RGBA one.
#
#   bench/colorizer/png_vs_imagemagick.sh [BUILD_DIR]    (default: build)
#
# Both run as whole processes on the same files and values:
#   tinctoria colorize --hue 30 IN OUT
#   /usr/bin/convert IN -define modulate:colorspace=HSB -modulate 100,100,116.6667 OUT
# Each figure is the best of RUNS runs (default 3), timed by /usr/bin/time.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
tinctoria=$build/bin/tinctoria
[ -x "$tinctoria" ] || { echo "missing $tinctoria: build the target tinctoria first" >&2; exit 2; }
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TINCTORIA_PREFIX=$work/prefix
mkdir -p "$TINCTORIA_PREFIX"
cd "$work"
runs=${RUNS:-3}
hue=30
im_hue=$(awk -v d=$hue 'BEGIN { printf "%.4f", 100 + d / 1.8 }')

echo "Making the inputs..."
"$convert" -size 10000x10000 gradient:'#ff000080-#0000ffff' -depth 8 PNG32:smooth8.png
"$convert" -size 10000x10000 gradient:'#ff000080-#0000ffff' -depth 16 PNG64:smooth16.png
"$convert" -size 3000x2000 plasma:fractal -blur 0x1 -alpha set -channel A -evaluate set 80% +channel PNG32:photo.png
"$tinctoria" colorize photo.png warmup.png >/dev/null 2>&1  # registers the component once

# "seconds peak-KB" of the best of $runs runs of a command.
best() {
  local best_s="" best_kb=""
  for _ in $(seq "$runs"); do
    read -r s kb < <(/usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -1)
    if [ -z "$best_s" ] || awk -v a="$s" -v b="$best_s" 'BEGIN { exit !(a < b) }'; then best_s=$s; fi
    if [ -z "$best_kb" ] || [ "$kb" -lt "$best_kb" ]; then best_kb=$kb; fi
  done
  echo "$best_s $best_kb"
}
row() { printf "%-22s %10s %12s %12s   %s\n" "$@"; }

echo
row "" "seconds" "peak KB" "output B" ""
for name in smooth8 smooth16 photo; do
  in=$name.png
  read -r ours_s ours_kb < <(best "$tinctoria" colorize --hue $hue "$in" "ours-$in")
  read -r im_s im_kb < <(best "$convert" "$in" -define modulate:colorspace=HSB -modulate 100,100,"$im_hue" "im-$in")
  row "$in ($(stat -c %s "$in") B)" "" "" "" ""
  row "  ours" "$ours_s" "$ours_kb" "$(stat -c %s "ours-$in")" ""
  row "  ImageMagick" "$im_s" "$im_kb" "$(stat -c %s "im-$in")" \
    "ImageMagick / ours: $(awk -v a="$im_s" -v b="$ours_s" 'BEGIN { printf "%.2f", a / b }')"
done
