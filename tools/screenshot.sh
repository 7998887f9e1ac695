#!/usr/bin/env bash
# Builds the workbench if needed and saves a picture of its window, opened on the demo image,
# under a virtual X display (no desktop needed).
#   tools/screenshot.sh [LANGUAGE] [OUT.png] [TAB] [--message NUMBER] [--scene]
# LANGUAGE is a Language menu entry (a file name in data/language without ".ini"), English
# by default; OUT.png defaults to vantrix-LANGUAGE.png in the current folder; TAB is the index
# of the tab shown (0 ringtones ... 4 about), the first by default. --message shows a catalogue
# message over the window (35: the exit question); --scene first does what the tab is for (a
# scan, a search, the demo picture table). The window is vantrix's, run by vantrix-screenshot
# (tools/screenshot/), which the build makes but does not install.
set -euo pipefail
language=${1:-English}
out=$(realpath -m "${2:-vantrix-$language.png}")
tab=${3:-0}
shift $(($# < 3 ? $# : 3))
cd "$(dirname "$0")/.."
# Any build folder with the window (BUILD_DIR), else the one of the preset release.
build=${BUILD_DIR:-$PWD/build}
[[ -n ${BUILD_DIR:-} || -f $build/build.ninja ]] || cmake --preset release >/dev/null
if ! log=$(cmake --build "$build" -j "$(nproc)" --target vantrix-screenshot 2>&1); then
  echo "$log" >&2
  exit 1
fi
rm -f "$out"
# A sanitizer build's leak report on system libraries must not hide a good picture.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/vantrix-screenshot" --language "$language" --screenshot "$out" --tab "$tab" "$@" \
  "$build/bin/demo/demo.bin" || true
if [[ ! -s $out ]]; then
  echo "screenshot.sh: no picture written (is another instance running?)" >&2
  exit 1
fi
echo "$out"
