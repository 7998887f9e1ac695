#!/usr/bin/env bash
# Runs every vantrix-cli command on the demo image with the Linux build and with the Windows
# build under wine, each in a folder of its own whose name holds a space, and compares what
# they wrote (files, standard output and error, exit codes) byte for byte. The image may be
# given another name (a Chinese one: 演示.bin); one run names it by its whole Windows path,
# drive letter and backslashes.
#   tools/windows/compare_outputs.sh LINUX_CLI WINDOWS_CLI.exe DEMO_FOLDER [IMAGE_NAME]
# WINEPREFIX is the prefix the Windows program runs in (tools/windows/wine.sh's by default).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
demo=$(realpath "$3")
image=${4:-demo.bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# wine reads the arguments in the locale's encoding: UTF-8, as the engine takes them.
export LC_ALL=C.UTF-8

# The commands, one a line, in a folder holding the demo files: IMAGE stands for the image's
# name; each command's exit code and output go to files of its number.
commands=(
  "scan IMAGE --table scanned.txt"
  "find IMAGE 534D4146"
  "tones demo.tones.txt"
  "export IMAGE tone.mmf --table demo.tones.txt"
  "replace IMAGE 001=doorbell.mmf 002=melody.mmf --table demo.tones.txt -o tones.s3"
  "find-text IMAGE 中文 --single-byte"
  "replace-text IMAGE 0001102B=汉字 --single-byte -o text.s3"
  "pictures demo.pictures.txt IMAGE -o pictures"
  "pictures demo.pictures.txt IMAGE --s3 pictures.s3"
  "replace-picture IMAGE demo.pictures.txt 1=pictures/house_mono-01.bmp 2=pictures/target_4bit-01.bmp -o picture.s3"
  "bin2s3 IMAGE -o image.s3"
  "bin2s3 IMAGE --start 100000 --end 1008FF -o range.s3"
  "s32bin image.s3 -o back.bin"
  "s32bin range.s3 --data-only -o range.bin"
  "fill2s3 --start 0 --end FF --fill 5A -o fill.s3"
  # The image again under an ARM image's name, patched into a changed copy for the change sets.
  "s32bin image.s3 -o copy.axf"
  "replace-text copy.axf 0001102B=汉字 --single-byte -o changed.axf"
  "diff IMAGE changed.axf -o changes.txt --table demo.tones.txt --pictures demo.pictures.txt"
  "changes changes.txt"
  "apply changes.txt IMAGE --s3 -o applied.s3"
  "apply changes.txt copy.axf -o applied.axf"
  "revert changes.txt changed.axf -o reverted.axf"
  "replace IMAGE 001=IMAGE --table demo.tones.txt -o IMAGE"
)

run_all() { # SIDE PROGRAM...: every command in WORK/SIDE/demo folder/
  local side=$1 folder
  shift
  folder="$work/$side/demo folder"
  mkdir -p "$folder/pictures"
  cp "$demo"/* "$folder/"
  [[ $image == demo.bin ]] || mv "$folder/demo.bin" "$folder/$image"
  local i=0 command
  for command in "${commands[@]}"; do
    i=$((i + 1))
    read -r -a args <<<"${command//IMAGE/$image}"
    (cd "$folder" && "$@" "${args[@]}" >"$work/$side/$i.out" 2>"$work/$side/$i.err" &&
      echo 0 >"$work/$side/$i.code" || echo $? >"$work/$side/$i.code")
  done
}

run_all linux "$linux_cli"
run_all windows "$here/wine.sh" "$windows_cli"
# The same image named as a Windows user types it: drive letter, backslashes.
windows_name=$("$here/wine.sh" winepath -w "$work/windows/demo folder/$image" 2>/dev/null | tr -d '\r')
"$here/wine.sh" "$windows_cli" find "$windows_name" 534D4146 >"$work/windows/typed.out"
cp "$work/windows/2.out" "$work/linux/typed.out"

# A comparison of two failures would prove nothing: every command but the last (an output onto
# its input, refused as bad usage) must have done its work.
expected="$(printf '0 %.0s' $(seq $((${#commands[@]} - 1))))2"
codes=$(for i in $(seq ${#commands[@]}); do cat "$work/linux/$i.code"; done | tr '\n' ' ')
if [[ ${codes% } != "$expected" ]]; then
  echo "compare_outputs.sh: the Linux build's exit codes are $codes, not $expected" >&2
  exit 1
fi

if ! diff -r "$work/linux" "$work/windows" >"$work/differences" 2>&1; then
  echo "compare_outputs.sh: the Windows build's outputs differ from the Linux build's:" >&2
  head -40 "$work/differences" >&2
  exit 1
fi
files=$(find "$work/linux" -type f | wc -l)
echo "vantrix-cli on Windows wrote what it wrote on Linux: ${#commands[@]} commands, $files files (image $image)"
