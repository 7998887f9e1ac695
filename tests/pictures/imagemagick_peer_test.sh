#!/usr/bin/env bash
# ImageMagick reads the BMP files vantrix-cli exports, in every handset depth, and finds the
# pixels the handset bytes hold. Skipped (exit 77) when ImageMagick is not installed.
#   imagemagick_peer_test.sh VANTRIX_CLI
set -euo pipefail
cli=$1

# ImageMagick's own programs, side by side: identify decides where convert is taken from.
identify=$(command -v identify || true)
if [[ -z $identify ]]; then
  echo "ImageMagick is not installed; skipped"
  exit 77
fi
convert=$(dirname "$(readlink -f "$identify")")/convert
[[ -x $convert ]] || convert=$(dirname "$identify")/convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

# case NAME SIZE DEPTH IMAGE-BYTES(printf escapes) EXPECTED-RGB-HEX [CROP]
check() {
  local name=$1 size=$2 depth=$3 bytes=$4 expected=$5 crop=${6:-}
  printf "$bytes" > "$name.bin"
  printf '001 %s 0 f 1 b 0 s %s d %s\r\n' "$name" "$size" "$depth" > "$name.txt"
  rm -rf out && mkdir out
  "$cli" pictures "$name.txt" "$name.bin" -o out --compute-size > /dev/null
  local bmp=out/$name-01.bmp
  local dims
  dims=$("$identify" -format '%wx%h' "$bmp")
  local want=${size/\*/x}
  local got
  got=$("$convert" "$bmp" ${crop:+-crop "$crop"} -depth 8 rgb:- | od -An -v -tx1 | tr -d ' \n')
  if [[ $dims != "$want" || $got != "$expected" ]]; then
    echo "FAIL $name: size $dims (want $want), pixels $got (want $expected)"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

black=000000 white=ffffff red=ff0000 green=00ff00 blue=0000ff magenta=ff00ff

check mono_8x2 '8*2' 1 '\x80\x01' "$white$black$black$black$black$black$black$black$black$black$black$black$black$black$black$white"
mono=$(printf '\\x00%.0s' $(seq 1 672))'\x80'$(printf '\\x00%.0s' $(seq 1 95))
check mono_64x96 '64*96' 1 "$mono" "$white$black" 2x1+0+0
# Palette entries 9, 10 and 12 of the shipped 16.dat: red, green, blue.
check palette_2x2 '2*2' 4 '\x9a\x00' "$red$green$black$black"
check palette_odd_3x1 '3*1' 4 '\x9a\xc0' "$red$green$blue"
check rgb332_2x1 '2*1' 8 '\x03\xe0' "$red$blue"
check rgb444_odd_3x1 '3*1' 12 '\xf0\x0f\x0f\x00\xf0' "$red$magenta$blue"
check rgb565_2x2 '2*2' 16 '\x00\xf8\xe0\x07\x1f\x00\xff\xff' "$red$green$blue$white"
check bgr_2x2 '2*2' 24 '\x00\x00\xff\xff\x00\x00\x00\xff\x00\xff\xff\xff' "$red$blue$green$white"

[[ $failures -eq 0 ]]
