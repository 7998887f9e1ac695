#!/usr/bin/env bash
# Times vantrix-cli side by side with objcopy, srec_cat, dd, cmp and a memmem reference in one
# run, and prints each ratio (other / ours) next to its target, plus peak memory: s32bin on two
# input sizes, scan, find and find-text on 256 MiB, replace of 30,000 ringtone slots; and the
# time of replace-picture on 1,000 pictures. Times are medians of several runs: the machine may
# be shared, and a median shrugs off the runs another job slowed down.
#
#   bench/compare.sh
#   VANTRIX_CLI=build/bin/vantrix-cli BENCH_DIR=/tmp/bench bench/compare.sh
#
# Without VANTRIX_CLI it builds vantrix-cli in Release inside the work folder. The inputs
# (64 MiB random binary, 256 MiB image with about 2,000 SMAF headers, two 256 MiB images of
# 30,000 ringtone slots, a copy of the first with 30,000 changes) are generated once per work
# folder and reused; a temporary work folder is removed at the end.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

for tool in hyperfine objcopy srec_cat jq cc python3 cmake cmp; do
  command -v "$tool" > /dev/null || { echo "compare.sh: $tool is not installed" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "compare.sh: /usr/bin/time (GNU time) is not installed" >&2; exit 1; }

if [[ -n ${BENCH_DIR:-} ]]; then
  work=$BENCH_DIR
  mkdir -p "$work"
else
  work=$(mktemp -d /tmp/vantrix-bench.XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi
cd "$work"

if [[ -z ${VANTRIX_CLI:-} ]]; then
  echo "Building vantrix-cli (Release) in $work/build ..."
  cmake -S "$root" -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRIX_GUI=OFF \
    -DVANTRIX_TESTS=OFF -DVANTRIX_BENCH=OFF > build.log 2>&1 &&
    cmake --build build --target vantrix-cli >> build.log 2>&1 ||
    { cat build.log >&2; exit 1; }
  VANTRIX_CLI=$work/build/bin/vantrix-cli
fi
cli=$(realpath "$VANTRIX_CLI")
cc -O2 -o memmem_count "$root/bench/memmem_count.c"

# --- inputs ----------------------------------------------------------------------------------
[[ -f rand64.bin ]] || head -c 64M /dev/urandom > rand64.bin
if [[ ! -f image256.bin ]]; then
  # Random bytes; about 2,000 SMAF headers (magic + big-endian length, sizes 101 to 99999),
  # one per slot of 128 KiB so that no two tones overlap.
  python3 - << 'PY'
import random
size, slots = 256 << 20, 2000
rng = random.Random(20261218)
image = bytearray(b"".join(rng.randbytes(1 << 20) for _ in range(size >> 20)))
slot = size // slots
for i in range(slots):
    at = i * slot + rng.randrange(8, slot - 100000)
    tone = rng.randint(101, 99999)
    image[at:at + 8] = b"MMMD" + (tone - 8).to_bytes(4, "big")
open("image256.bin", "wb").write(image)
PY
fi
if [[ ! -f tones4000.bin || ! -f tones1000.bin || ! -f pairs.txt ]]; then
  # Erased flash (FF) with 30,000 ringtones at the same offsets, slots of 4000 bytes in one
  # image and of 1000 in the other; 16 replacement files of 500 to 995 bytes, which fit both;
  # one NUMBER=FILE pair per slot.
  python3 - << 'PY'
import random
size, tones = 256 << 20, 30000
step = size // tones
for slot in (4000, 1000):
    image = bytearray(b"\xff" * size)
    header = b"MMMD" + (slot - 8).to_bytes(4, "big")
    for i in range(tones):
        image[16 + i * step:16 + i * step + 8] = header
    open(f"tones{slot}.bin", "wb").write(image)
rng = random.Random(20261218)
for k in range(16):
    open(f"ring{k:02}.mmf", "wb").write(rng.randbytes(500 + 33 * k))
with open("pairs.txt", "w") as pairs:
    for i in range(1, tones + 1):
        pairs.write(f"{i:03}=ring{i % 16:02}.mmf\n")
PY
fi
# replace with the 30,000 pairs, which one command line holds (about 360 KB).
cat > replace30000.sh << 'SH'
mapfile -t pairs < pairs.txt
exec "$1" replace "$2" "${pairs[@]}" -o "$3"
SH

median_of() { # JSON FILE, command name -> median seconds (the machine may be shared: a median
  # shrugs off the runs another job slowed down)
  jq -r --arg name "$2" '.results[] | select(.command == $name) | .median' "$1"
}
ratio() { # JSON FILE, other, target [, ours] -> line with the ratio other/ours
  local ours other name=${4:-vantrix-cli}
  ours=$(median_of "$1" "$name")
  other=$(median_of "$1" "$2")
  awk -v o="$other" -v u="$ours" -v other="$2" -v ours="$name" -v target="$3" 'BEGIN {
    r = o / u
    line = sprintf("  %-10s / %-11s = %6.2f", other, ours, r)
    if (target != "") line = line sprintf("   (target >= %s: %s)", target, r >= target ? "met" : "NOT MET")
    print line
  }'
}
q() { printf '%q' "$1"; }
# race TITLE JSON  NAME OUTPUT COMMAND  [NAME OUTPUT COMMAND ...]: one hyperfine run of them all.
# Each output is removed before every timed run (untimed), so that no run waits for the disk
# to write back and drop the previous run's file of the same name; "-" is no output file.
race() {
  local title=$1 json=$2 named=()
  shift 2
  while (($#)); do
    named+=(-n "$1" --prepare "$([[ $2 == - ]] && echo true || echo "rm -f $2")" "$3")
    shift 3
  done
  echo
  echo "== $title"
  hyperfine --warmup 1 --runs 5 --style basic -N --export-json "$json" "${named[@]}"
}

# dd copying a file of the output's size is the floor: what writing those bytes costs alone.
# Every output of ours reaches the disk before it takes its name (fsync of the file, then of
# its folder); dd with conv=fsync pays the same, dd without it only fills the page cache.
[[ -f dd_source.s3 ]] || "$cli" bin2s3 rand64.bin -o dd_source.s3
race "bin2s3: 64 MiB random binary to S3 records of 16 bytes" bin2s3.json \
  vantrix-cli ours.s3 "$(q "$cli") bin2s3 rand64.bin -o ours.s3" \
  dd-fsync dd.s3 "dd if=dd_source.s3 of=dd.s3 bs=1M conv=fsync status=none" \
  dd dd.s3 "dd if=dd_source.s3 of=dd.s3 bs=1M status=none" \
  objcopy objcopy.s3 "objcopy -I binary -O srec --srec-len=16 --srec-forceS3 rand64.bin objcopy.s3" \
  srec_cat srec_cat.s3 "srec_cat rand64.bin -binary -o srec_cat.s3 -Motorola -Address_Length 4 -Output_Block_Size 16 -CRLF"

# dd reading the S3 file and writing a file of the binary's size is the floor here: the bytes
# moved without a look at them.
race "s32bin: the same S3 file ($(($(stat -c %s ours.s3) >> 20)) MiB) back to binary" s32bin.json \
  vantrix-cli ours.bin "$(q "$cli") s32bin ours.s3 -o ours.bin" \
  dd-fsync dd.bin "bash -c 'dd if=ours.s3 of=/dev/null bs=1M status=none && dd if=rand64.bin of=dd.bin bs=1M conv=fsync status=none'" \
  dd dd.bin "bash -c 'dd if=ours.s3 of=/dev/null bs=1M status=none && dd if=rand64.bin of=dd.bin bs=1M status=none'" \
  objcopy objcopy.bin "objcopy -I srec -O binary ours.s3 objcopy.bin" \
  srec_cat srec_cat.bin "srec_cat ours.s3 -Motorola -o srec_cat.bin -binary"

# The three searches read the image in pieces; the reference reads it whole, then counts the
# SMAF magic with memmem. find-text looks for the magic read as single-byte text: the same hits
# as the byte pattern, each then taken up to its zero byte (the first byte of the length field),
# so it must take about the time of find.
race "scan, find and find-text: the 256 MiB image, beside reading it whole and memmem" search.json \
  scan - "$(q "$cli") scan image256.bin" \
  find - "$(q "$cli") find image256.bin 4D4D4D44" \
  find-text - "$(q "$cli") find-text image256.bin MMMD --single-byte" \
  memmem - "./memmem_count image256.bin"
echo "  strings listed by find-text: $("$cli" find-text image256.bin MMMD --single-byte | wc -l);" \
  "matches listed by find: $("$cli" find image256.bin 4D4D4D44 | wc -l)"

# dd writing a file of the output's size, flushed, is the floor of replace (its output is as
# large as 30,000 slots of S-records are).
bash replace30000.sh "$cli" tones4000.bin dd_source_replace.s3
race "replace: 30,000 slots of 4000 bytes in the 256 MiB image (S-record output of $(($(stat -c %s dd_source_replace.s3) >> 20)) MiB)" replace.json \
  vantrix-cli replaced.s3 "bash replace30000.sh $(q "$cli") tones4000.bin replaced.s3" \
  dd-fsync dd_replace.s3 "dd if=dd_source_replace.s3 of=dd_replace.s3 bs=1M conv=fsync status=none"

# --- replace-picture -------------------------------------------------------------------------
# 1,000 pictures of 128 x 160 in depth 16, each from its own file (the BMPs the export writes,
# and PNGs made from them when ImageMagick is installed), into a raw image (S-records of the
# 40 MiB of frames) and an ARM image (a patched copy). Target: under a second each. The pictures
# are drawn like handset pictures (gradients and a disc), which PNG compresses as it does real
# ones; PNGs of random pixels, which do not compress, take 0.3 to 0.4 s more to decode.
if [[ ! -f pictures/table.txt ]]; then
  mkdir -p pictures/bmp
  python3 - << 'PY'
import random
rng = random.Random(20261219)
frame = 128 * 160 * 2
with open("pictures/image.bin", "wb") as image, open("pictures/table.txt", "w") as table:
    for i in range(1000):
        cx, cy, radius = rng.randrange(128), rng.randrange(160), rng.randrange(10, 60)
        words = bytearray()
        for y in range(160):
            for x in range(128):
                inside = (x - cx) ** 2 + (y - cy) ** 2 < radius * radius
                red = x * 31 // 127
                blue = 31 if inside else (i + x // 16) % 32
                word = (31 - red if inside else red) << 11 | (y * 63 // 159) << 5 | blue
                words += word.to_bytes(2, "little")
        image.write(words)
        table.write(f"{i + 1:03d} p{i + 1:04d} 0X{i * frame:08X} f 1 b {frame} s 128*160 d 16\r\n")
PY
  "$cli" pictures pictures/table.txt pictures/image.bin -o pictures/bmp > /dev/null
  cp pictures/image.bin pictures/image.axf
fi
pairs() { for i in $(seq 1 1000); do printf ' %d=pictures/%s/p%04d-01.%s' "$i" "$1" "$i" "$1"; done; }
replace_runs=(raw pictures/out.s3 "$(q "$cli") replace-picture pictures/image.bin pictures/table.txt$(pairs bmp) -o pictures/out.s3"
  arm pictures/out.axf "$(q "$cli") replace-picture pictures/image.axf pictures/table.txt$(pairs bmp) -o pictures/out.axf")
if mogrify=$(command -v mogrify); then
  if [[ ! -d pictures/png ]]; then
    mkdir -p pictures/png
    "$mogrify" -path pictures/png -format png pictures/bmp/*.bmp
  fi
  replace_runs+=(raw-png pictures/out.s3 "$(q "$cli") replace-picture pictures/image.bin pictures/table.txt$(pairs png) -o pictures/out.s3"
    arm-png pictures/out.axf "$(q "$cli") replace-picture pictures/image.axf pictures/table.txt$(pairs png) -o pictures/out.axf")
fi
race "replace-picture: 1,000 pictures of 128 x 160 in depth 16 from as many files" replace-picture.json "${replace_runs[@]}"

# --- change sets -----------------------------------------------------------------------------
# The image with 30,000 runs of 1 to 32 bytes inverted, one in each of as many slots; cmp of two
# equal copies is the floor (both files read and compared), cmp -l of the pair lists every
# differing byte, as diff must find them all.
[[ -f copy256.bin ]] || cp image256.bin copy256.bin
if [[ ! -f changed256.bin ]]; then
  python3 - << 'PY'
import random
image = bytearray(open("image256.bin", "rb").read())
changes, rng = 30000, random.Random(7)
slot = len(image) // changes
for i in range(changes):
    at = i * slot + rng.randrange(0, slot - 64)
    run = rng.randint(1, 32)
    image[at:at + run] = bytes(b ^ 0xFF for b in image[at:at + run])
open("changed256.bin", "wb").write(image)
PY
fi
race "diff: two 256 MiB images differing in 30,000 places, beside cmp" diff.json \
  vantrix-cli work.changes.txt "$(q "$cli") diff image256.bin changed256.bin -o work.changes.txt" \
  cmp - "cmp image256.bin copy256.bin" \
  cmp-l - "sh -c 'cmp -l image256.bin changed256.bin | cat > /dev/null'"
echo "  changes in the set: $("$cli" changes work.changes.txt | wc -l)"

# The patched copy is flushed to the drive: dd-fsync writing as many bytes is its floor.
race "apply: the 30,000 changes to the 256 MiB image" apply.json \
  vantrix-cli applied.bin "$(q "$cli") apply work.changes.txt image256.bin -o applied.bin" \
  apply-s3 applied.s3 "$(q "$cli") apply work.changes.txt image256.bin --s3 -o applied.s3" \
  dd-fsync dd.bin "dd if=image256.bin of=dd.bin bs=1M conv=fsync status=none"

echo
echo "== checks"
same() { cmp -s "$1" "$2" && echo "same" || echo "DIFFERENT"; }
echo "  s32bin output vs the 64 MiB input: $(same ours.bin rand64.bin);" \
  "objcopy's: $(same objcopy.bin rand64.bin); srec_cat's: $(same srec_cat.bin rand64.bin)"
echo "  S3 data records, vantrix-cli vs objcopy: $(same <(grep '^S3' ours.s3) <(grep '^S3' objcopy.s3));" \
  "vs srec_cat: $(same <(grep '^S3' ours.s3) <(grep '^S3' srec_cat.s3))"
echo "  tone rows listed: $("$cli" scan image256.bin | wc -l); magics counted by memmem: $(./memmem_count image256.bin)"
echo "  replace-picture's patched ARM image vs the image its BMPs were exported from:" \
  "$(same pictures/out.axf pictures/image.axf)"
"$cli" revert work.changes.txt changed256.bin -o reverted.bin
echo "  apply of the diff vs the changed image: $(same applied.bin changed256.bin);" \
  "revert vs the original: $(same reverted.bin image256.bin)"

echo
echo "== s32bin peak memory (GNU time, maximum resident set size)"
"$cli" bin2s3 image256.bin -o image256.s3
peak() { # command and arguments -> its maximum resident set size in KiB
  /usr/bin/time -v "$@" 2>&1 > /dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}
rss_small=$(peak "$cli" s32bin ours.s3 -o rss.bin)
rss_large=$(peak "$cli" s32bin image256.s3 -o rss.bin)
echo "  $(($(stat -c %s ours.s3) >> 20)) MiB S3 file: ${rss_small} KiB"
echo "  $(($(stat -c %s image256.s3) >> 20)) MiB S3 file: ${rss_large} KiB"
awk -v s="$rss_small" -v l="$rss_large" 'BEGIN {
  printf "  (target: does not grow with the input: %s)\n", (l <= s * 1.25 + 1024) ? "met" : "NOT MET" }'

echo
echo "== peak memory of the searches of the 256 MiB image (target below 32 MiB)"
for search in "scan image256.bin" "find image256.bin 4D4D4D44" "find-text image256.bin MMMD --single-byte"; do
  # shellcheck disable=SC2086 # the words of the command
  kib=$(peak "$cli" $search)
  awk -v k="$kib" -v name="${search%% *}" 'BEGIN {
    printf "  %-10s %7d KiB   (%s)\n", name, k, k < 32768 ? "met" : "NOT MET" }'
done
echo "  memmem     $(peak ./memmem_count image256.bin) KiB   (the reference: the image read whole)"

echo
echo "== peak memory of replace, 30,000 slots"
rss_4000=$(peak bash replace30000.sh "$cli" tones4000.bin rss.s3)
rss_1000=$(peak bash replace30000.sh "$cli" tones1000.bin rss.s3)
echo "  slots of 4000 bytes: ${rss_4000} KiB; all their replacements together: $((30000 * 4000 >> 10)) KiB"
echo "  slots of 1000 bytes: ${rss_1000} KiB; all their replacements together: $((30000 * 1000 >> 10)) KiB"
echo "  the scan of the image alone: $(peak "$cli" scan tones4000.bin) KiB; the image: $((256 << 10)) KiB"
awk -v a="$rss_4000" -v b="$rss_1000" 'BEGIN {
  printf "  (target: one replacement held at a time, so no growth with the bytes replaced: %s)\n",
    (a <= b + 2048) ? "met" : "NOT MET" }'

echo
echo "== ratios (median times; other / vantrix-cli, above 1 means vantrix-cli is faster)"
echo "bin2s3 (ours flushed to disk; dd-fsync flushed too, dd, objcopy and srec_cat not):"
ratio bin2s3.json dd-fsync 0.83
ratio bin2s3.json dd ""
ratio bin2s3.json objcopy 3
ratio bin2s3.json srec_cat ""
echo "s32bin (ours flushed to disk; dd-fsync flushed too):"
ratio s32bin.json dd-fsync 0.5
ratio s32bin.json dd ""
ratio s32bin.json objcopy 8
ratio s32bin.json srec_cat ""
echo "scan, find and find-text (reading the image in pieces) against reading it whole and memmem:"
ratio search.json memmem 2.5 scan
ratio search.json memmem 2.5 find
ratio search.json memmem 2.5 find-text
awk -v t="$(median_of search.json find-text)" -v f="$(median_of search.json find)" 'BEGIN {
  printf "  find-text / find        = %6.2f   (target about 1, at most 1.2: %s)\n", t / f, t / f <= 1.2 ? "met" : "NOT MET" }'
echo "replace of 30,000 slots (ours flushed to disk; dd-fsync flushed too):"
ratio replace.json dd-fsync ""
echo "replace-picture (seconds, target under 1):"
jq -r '.results[] | "  \(.command): \(.median | . * 1000 | round / 1000) s   (target < 1: \(if .median < 1 then "met" else "NOT MET" end))"' replace-picture.json
echo "diff (ours flushed to disk; within 2x of cmp reading and comparing both images):"
ratio diff.json cmp 0.5
ratio diff.json cmp-l ""
echo "apply:"
awk -v t="$(median_of apply.json vantrix-cli)" -v s="$(median_of apply.json apply-s3)" 'BEGIN {
  printf "  apply of 30,000 changes: %.2f s, with --s3 %.2f s   (target < 1 s: %s)\n", t, s,
    t < 1 ? "met" : "NOT MET" }'
