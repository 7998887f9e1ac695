#!/usr/bin/env bash
# Makes every picture the help pages show: each tab of the window on the demo image, in each
# language that has a help page, saved as data/help/TAB-LANGUAGE.png.
#   tools/help_screenshots.sh
# Run it again whenever a tab changes; the build copies data/help beside the program.
set -euo pipefail
cd "$(dirname "$0")/.."
tabs=(ringtones strings pictures srecord about)
for language in English Chinese; do
  for index in "${!tabs[@]}"; do
    # The program's own chatter (leak-check summaries) only matters when no picture came.
    if ! log=$(tools/screenshot.sh "$language" "data/help/${tabs[$index]}-$language.png" "$index" 2>&1); then
      echo "$log" >&2
      exit 1
    fi
    echo "data/help/${tabs[$index]}-$language.png"
  done
done
