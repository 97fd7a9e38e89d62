#!/usr/bin/env bash
# Speed and memory of the Colorizer beside ImageMagick and the libjpeg-turbo floor, on inputs
# made here: a noisy and a smooth 4000 x 3000 photo-like JPEG in 4:4:4 and 4:2:0 (and the noisy
# one in 4:2:2 and grey), a 640 x 480 and a 4000 x 3000 GIF, a 10-step history chain on the
# noisy 4:4:4 photo, and a theme's 38 small GIF and JPEG files each chained through 10 steps.
#
#   bench/colorizer/colorize_vs_imagemagick.sh [BUILD_DIR]    (default: build)
#
# Ours runs in-process (colorize_bench, the engine without a process around it) and as a whole
# process (tinctoria colorize). ImageMagick gets the same files and values:
#   /usr/bin/convert IN -define modulate:colorspace=HSB -modulate B,S,H [-quality Q] OUT
# with H = 100 + degrees / 1.8. The JPEG floor is djpeg then cjpeg with the quality, sampling
# (the source's) and Huffman tables (standard, not optimised) that we write; decoding alone
# (djpeg to /dev/null) is the bound a pipelined run can approach; its ratio is also taken from
# runs made in turn, which a shared machine's changing load skews less.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
tinctoria=$build/bin/tinctoria
driver=$build/bench/colorizer/colorize_bench
for tool in "$tinctoria" "$driver"; do
  [ -x "$tool" ] || { echo "missing $tool: build the targets tinctoria and colorize_bench first" >&2; exit 2; }
done
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TINCTORIA_PREFIX=$work/prefix
mkdir -p "$TINCTORIA_PREFIX" "$work/in" "$work/out" "$work/theme" "$work/theme-ours" "$work/theme-im" \
  "$work/chain" "$work/chain-ours"
cd "$work"

hue=-30 saturation=120 brightness=90 quality=75
im_hue=$(awk -v d=$hue 'BEGIN { printf "%.4f", 100 + d / 1.8 }')
runs=${RUNS:-7}

echo "Making the inputs..."
"$convert" -size 4000x3000 plasma:fractal -blur 0x1 -attenuate 0.4 +noise Gaussian in/noisy.ppm
"$convert" -size 4000x3000 gradient:'#2050a0-#e0c060' -swirl 120 -blur 0x4 in/smooth.ppm
# name, source, cjpeg's sampling (also the floor's)
jpegs=("noisy-444 noisy 1x1" "smooth-444 smooth 1x1" "noisy-420 noisy 2x2" "smooth-420 smooth 2x2"
  "noisy-422 noisy 2x1" "noisy-grey noisy grey")
for entry in "${jpegs[@]}"; do
  read -r name source sampling <<<"$entry"
  if [ "$sampling" = grey ]; then
    cjpeg -quality 90 -grayscale -outfile "in/$name.jpg" "in/$source.ppm"
  else
    cjpeg -quality 90 -sample "$sampling" -outfile "in/$name.jpg" "in/$source.ppm"
  fi
done
cp in/noisy-444.jpg chain/
# Start-up: a JPEG whose recolouring is next to nothing.
"$convert" -size 64x48 gradient:'#2050a0-#e0c060' in/tiny.ppm
cjpeg -quality 90 -outfile in/tiny.jpg in/tiny.ppm
"$convert" -size 640x480 plasma:fractal -blur 0x2 -colors 256 in/small.gif
"$convert" in/noisy-420.jpg -ordered-dither o8x8,6 in/big.gif
# A theme: banners, buttons in three states, bullets, rules and backgrounds.
sizes=(600x60 140x30 140x30 140x30 95x24 95x24 95x24 120x22 120x22 120x22 20x20 20x20 20x20 600x10 600x10
  30x30 16x16 16x16 200x40 200x40 200x40 180x28 180x28 180x28 64x64 64x64 300x20 48x48 48x48 400x8)
for i in "${!sizes[@]}"; do
  "$convert" -size "${sizes[$i]}" plasma:fractal -colors 64 "theme/element$(printf %02d "$i").gif"
done
for size in 800x600 400x300 140x30 600x60 256x256 100x100 320x240 60x60; do
  "$convert" -size "$size" plasma:fractal -sampling-factor 2x2 -quality 85 "theme/photo$size.jpg"
done
"$tinctoria" colorize in/small.gif out/warmup.gif >/dev/null 2>&1  # registers the component once

# Mean milliseconds of a whole-process command line, by hyperfine; a plain command runs without
# a shell around it, one with && or a script through sh.
process_ms() {
  local shell=-N
  case $1 in *"&&"* | "sh "*) shell= ;; esac
  hyperfine --style none $shell --warmup 2 --runs "$runs" --export-json "$work/h.json" "$1" >/dev/null
  python3 -c 'import json,sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["mean"] * 1000))' \
    "$work/h.json"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# The median ratio of two plain command lines run turn about, $runs pairs after two: on a shared
# machine the load changes less between the two runs of a pair than between two hyperfine series.
paired_ratio() {
  python3 - "$runs" "$1" "$2" <<'PAIRED'
import statistics, subprocess, sys, time
runs, first, second = int(sys.argv[1]), sys.argv[2].split(), sys.argv[3].split()
def ms(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000
ratios = []
for n in range(runs + 2):
    a, b = ms(first), ms(second)
    if n >= 2:
        ratios.append(a / b)
print("%.2f" % statistics.median(ratios))
PAIRED
}
row() { printf "%-34s %12s %12s   %s\n" "$@"; }

ours_process() { echo "$tinctoria colorize --hue $hue --saturation $saturation --brightness $brightness --quality $quality $1 $2"; }
imagemagick() {
  local q=""
  case $1 in *.jpg) q="-quality $quality" ;; esac
  echo "$convert $1 -define modulate:colorspace=HSB -modulate $brightness,$saturation,$im_hue $q $2"
}

echo
row "" "in-process" "process" "compared with"
for entry in "${jpegs[@]}"; do
  read -r name source sampling <<<"$entry"
  in=in/$name.jpg
  encode="-sample $sampling"
  [ "$sampling" = grey ] && encode=-grayscale
  inproc=$("$driver" run "$runs" $hue $saturation $brightness $quality $in out/$name-ip.jpg)
  process=$(process_ms "$(ours_process $in out/$name.jpg)")
  decode=$(process_ms "djpeg -outfile /dev/null $in")
  floor=$(process_ms "djpeg -outfile $work/t.ppm $in && cjpeg -quality $quality $encode -outfile out/$name-floor.jpg $work/t.ppm")
  im=$(process_ms "$(imagemagick $in out/$name-im.jpg)")
  row "$name 4000x3000 JPEG (ms)" "$inproc" "$process" "decode alone $decode, djpeg+cjpeg $floor, ImageMagick $im"
  row "  ours / decode alone" "$(ratio "$inproc" "$decode")" "$(ratio "$process" "$decode")" "target <= 1.1"
  row "    the same, runs taken in turn" "" "$(paired_ratio "$(ours_process $in out/$name.jpg)" "djpeg -outfile /dev/null $in")" \
    "median of $runs pairs"
  row "  ours / floor" "$(ratio "$inproc" "$floor")" "$(ratio "$process" "$floor")" "target <= 1.3"
  row "  ImageMagick / ours" "" "$(ratio "$im" "$process")" "floor: ImageMagick / floor $(ratio "$im" "$floor")"
  row "  ms per megapixel" "$(ratio "$inproc" 12)" "$(ratio "$process" 12)" \
    "floor $(ratio "$floor" 12), ImageMagick $(ratio "$im" 12)"
done
tiny_runs=$((runs * 30))
process=$(runs=$tiny_runs process_ms "$(ours_process in/tiny.jpg out/tiny.jpg)")
decode=$(runs=$tiny_runs process_ms "djpeg -outfile /dev/null in/tiny.jpg")
row "64x48 JPEG: start-up (ms)" "" "$process" "decode alone $decode"
row "    ours / decode alone, in turn" "" "$(runs=$tiny_runs paired_ratio "$(ours_process in/tiny.jpg out/tiny.jpg)" \
  "djpeg -outfile /dev/null in/tiny.jpg")" "median of $tiny_runs pairs"
peak=$(/usr/bin/time -f %M "$tinctoria" colorize --hue $hue in/noisy-444.jpg out/peak.jpg 2>&1 >/dev/null | tail -1)
rgb=$((4000 * 3000 * 3 / 1024))
row "  peak memory, noisy 4:4:4 (KB)" "" "$peak" "decoded RGB $rgb KB: $(ratio "$peak" "$rgb")x, target <= 1.5x"
small_peak=$(/usr/bin/time -f %M "$tinctoria" colorize --hue $hue in/small.gif out/peak.gif 2>&1 >/dev/null | tail -1)
row "  peak memory, 640x480 GIF (KB)" "" "$small_peak" "what the program costs by itself"

for name in small big; do
  in=in/$name.gif
  size=$(stat -c %s $in)
  inproc=$("$driver" run "$runs" $hue $saturation $brightness $quality $in out/$name-ip.gif)
  copy=$("$driver" copy "$runs" $in out/$name-copy.gif)
  process=$(process_ms "$(ours_process $in out/$name.gif)")
  im=$(process_ms "$(imagemagick $in out/$name-im.gif)")
  label=$([ $name = small ] && echo "640x480" || echo "4000x3000")
  row "$label GIF, $size bytes (ms)" "$inproc" "$process" "file copy $copy, ImageMagick $im"
  row "  ours / copy" "$(ratio "$inproc" "$copy")" "" "target <= 2 for 4000x3000"
  row "  ImageMagick / ours" "" "$(ratio "$im" "$process")" "target >= 10"
done

# The theme batch: 38 files, 10 chained steps each; step k uses the values of colorize_bench's
# ChainStep(k): hue k*7 mod 40 - 20, saturation 0.9 + 0.03k, brightness 1.1 - 0.02k.
steps=10
batch_script() {  # $1: ours or im
  for file in theme/*; do
    local name=${file#theme/} target=theme-$1/${file#theme/} source=$file
    for k in $(seq 1 $steps); do
      local h=$(( k * 7 % 40 - 20 ))
      local s=$(awk -v k=$k 'BEGIN { printf "%g", 90 + 3 * k }')
      local b=$(awk -v k=$k 'BEGIN { printf "%g", 110 - 2 * k }')
      if [ "$1" = ours ]; then
        echo "$tinctoria colorize --hue $h --saturation $s --brightness $b --quality $quality $source $target >/dev/null"
      else
        local q=""
        case $name in *.jpg) q="-quality $quality" ;; esac
        echo "$convert $source -define modulate:colorspace=HSB -modulate $b,$s,$(awk -v d=$h 'BEGIN { printf "%.4f", 100 + d / 1.8 }') $q $target"
      fi
      source=$target
    done
  done
}
# One instance chained 10 times on its own output (one decode, 10 encodes) against 10 processes.
chain_script() {
  local source=chain/noisy-444.jpg
  for k in $(seq 1 $steps); do
    echo "$tinctoria colorize --hue $(( k * 7 % 40 - 20 )) --saturation $(awk -v k=$k 'BEGIN { printf "%g", 90 + 3 * k }') --brightness $(awk -v k=$k 'BEGIN { printf "%g", 110 - 2 * k }') --quality $quality $source out/chain.jpg"
    source=out/chain.jpg
  done
}
chain_script >chain.sh
inproc=$("$driver" chain 3 $steps $quality chain chain-ours)
process=$(runs=3 process_ms "sh $work/chain.sh")
row "noisy 4:4:4 chain, $steps steps (ms)" "$inproc" "$process" "in-process: one instance; process: $steps runs"
row "  processes / one instance" "" "$(ratio "$process" "$inproc")" ""
batch_script ours >ours.sh
batch_script im >im.sh
inproc=$("$driver" chain "$runs" $steps $quality theme theme-ours)
process=$(runs=3 process_ms "sh $work/ours.sh")
im=$(runs=3 process_ms "sh $work/im.sh")
row "theme batch, 38 x $steps runs (ms)" "$inproc" "$process" "ImageMagick $im"
row "  ImageMagick / ours" "$(ratio "$im" "$inproc")" "$(ratio "$im" "$process")" "target >= 30 (in-process, as the theme editor runs it)"
