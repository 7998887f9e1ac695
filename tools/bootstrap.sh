#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and
# showing the workbench need, and the ones named as arguments (tools/package.sh names its
# own). Safe to run again; does nothing when all are present.
#   tools/bootstrap.sh [PACKAGE...]
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libicu-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  xvfb xauth fonts-wqy-microhei
  clang libclang-rt-14-dev
  srecord binutils hyperfine time jq imagemagick
  ffmpeg
  desktop-file-utils appstream shared-mime-info groff-base
  g++-mingw-w64-x86-64-posix wine wine64 nsis zip unzip
  # What wine draws the window tests with, which it only recommends (fonts, X extensions).
  fonts-wine fonts-liberation libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1
  libxinerama1 libxfixes3 libxxf86vm1 libgl1
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
