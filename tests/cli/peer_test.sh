#!/usr/bin/env bash
# Peer test: S-record files of vantrix-cli against srec_cat and objcopy, both directions.
#   peer_test.sh VANTRIX_CLI CASE
# Skips (exit 0) only when srec_cat or objcopy is not installed.
set -euo pipefail

cli=$1
case_name=$2

for tool in srec_cat objcopy; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is not installed (tools/bootstrap.sh installs it)"
    exit 0
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrix-peer.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL [$case_name, $size bytes]: $*" >&2
  exit 1
}

# Lengths: S1 range, S2 range, and past 16 MiB for S3 addresses; none a multiple of 16.
sizes=(1 1000 100003)
[[ $case_name == srec_cat_default || $case_name == objcopy_default ]] && sizes+=(16777229)

for size in "${sizes[@]}"; do
  head -c "$size" /dev/urandom > in.bin
  rm -f ours.s3 theirs.s3 back.bin

  case $case_name in
    ours_read_by_srec_cat)
      "$cli" bin2s3 in.bin -o ours.s3 || fail "bin2s3 failed"
      # srec_cat checks every checksum of Motorola input and stops on the first bad one.
      srec_cat ours.s3 -Motorola -o /dev/null || fail "srec_cat rejects our file"
      srec_cat ours.s3 -Motorola -o back.bin -binary || fail "srec_cat cannot convert our file"
      cmp in.bin back.bin || fail "srec_cat reads other bytes from our file"
      # A partial range at a high address: the data lands at that address.
      "$cli" bin2s3 in.bin --start 0x00012340 --end 0x0001247F --fill A5 -o part.s3 ||
        fail "bin2s3 partial failed"
      srec_cat part.s3 -Motorola -offset -0x12340 -o part.bin -binary || fail "srec_cat partial"
      "$cli" s32bin part.s3 --data-only -o ours_part.bin || fail "s32bin partial failed"
      cmp part.bin ours_part.bin || fail "partial range differs from srec_cat's reading"
      ;;
    ours_read_by_objcopy)
      "$cli" bin2s3 in.bin -o ours.s3 || fail "bin2s3 failed"
      objcopy -I srec -O binary ours.s3 back.bin || fail "objcopy cannot convert our file"
      cmp in.bin back.bin || fail "objcopy reads other bytes from our file"
      ;;
    srec_cat_default)
      srec_cat in.bin -binary -o theirs.s3 -Motorola
      ;;
    srec_cat_s3)
      srec_cat in.bin -binary -o theirs.s3 -Motorola -Address_Length 4
      ;;
    objcopy_default)
      objcopy -I binary -O srec in.bin theirs.s3
      ;;
    objcopy_s3)
      objcopy -I binary -O srec --srec-forceS3 in.bin theirs.s3
      ;;
    *)
      echo "unknown case $case_name" >&2
      exit 2
      ;;
  esac

  if [[ -f theirs.s3 ]]; then
    for mode in fill data-only verify; do
      case $mode in
        fill) "$cli" s32bin theirs.s3 -o back.bin ;;
        data-only) "$cli" s32bin theirs.s3 --data-only -o back.bin ;;
        verify) "$cli" s32bin theirs.s3 --verify --fill FF -o back.bin ;;
      esac || fail "s32bin ($mode) rejects the file"
      cmp in.bin back.bin || fail "s32bin ($mode) gives other bytes"
    done
  fi
done
echo "PASS: $case_name"
