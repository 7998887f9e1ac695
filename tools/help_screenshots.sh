#!/usr/bin/env bash
# Makes every picture the help pages and the README show: each tab of the window on the demo
# image in each language that has a help page (data/help/TAB-LANGUAGE.png), with what the tab
# is for already done (a scan, a search, the demo picture table), and the README's pictures in
# docs/.
#   tools/help_screenshots.sh
# Run it again whenever a tab changes; the build copies data/help beside the program.
set -euo pipefail
cd "$(dirname "$0")/.."
shot() { # OUT LANGUAGE TAB [OPTION...]
  local out=$1 language=$2 tab=$3
  shift 3
  # The program's own chatter (leak-check summaries) only matters when no picture came.
  if ! log=$(tools/screenshot.sh "$language" "$out" "$tab" --scene "$@" 2>&1); then
    echo "$log" >&2
    exit 1
  fi
  echo "$out"
}
tabs=(ringtones strings pictures srecord about)
for language in English Chinese; do
  for index in "${!tabs[@]}"; do
    shot "data/help/${tabs[$index]}-$language.png" "$language" "$index"
  done
done
shot docs/window-english.png English 0
shot docs/window-chinese.png Chinese 0 --message 35
shot docs/window-ringtones.png English 0
shot docs/window-strings.png English 1
shot docs/window-pictures.png English 2
