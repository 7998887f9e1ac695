#!/usr/bin/env bash
# Renders the icon's PNG sizes from packaging/icons/vantrix.svg (run after editing the SVG;
# the PNGs are committed, so building the package needs no image tools).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
command -v rsvg-convert >/dev/null || bash ../../tools/bootstrap.sh librsvg2-bin
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" vantrix.svg -o "vantrix-$size.png"
done
ls "$PWD"/vantrix-*.png
