#!/usr/bin/env bash
# Makes every picture the help pages and the README show: each tab of the window on the demo
# image in each language that has a help page (data/help/TAB-LANGUAGE.png), with what the tab
# is for already done (a scan, a search, the demo picture table), and the README's pictures in
# docs/.
#   tools/help_screenshots.sh
# Run it again whenever a tab changes; the build copies data/help beside the program.
#
# The pictures must show no folder of the machine that made them: the window runs from a
# program folder at /home/user/firmware, in a root of the usual system folders only, made in a
# private user and mount namespace (unshare), so the file browser shows the same tree anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
screen=1280x1024x24

if [[ ${1:-} != --inside ]]; then
  # Any build folder with the window (BUILD_DIR), else the one of the preset release.
  build=${BUILD_DIR:-$PWD/build}
  [[ -n ${BUILD_DIR:-} || -f $build/build.ninja ]] || cmake --preset release >/dev/null
  if ! log=$(cmake --build "$build" -j "$(nproc)" --target vantrix-screenshot 2>&1); then
    echo "$log" >&2
    exit 1
  fi
  exec unshare --user --map-root-user --mount "$0" --inside "$build"
fi
build=$2

# A root of the system's own folders, mounted through, with an empty /home and /root.
root=$(mktemp -d /tmp/vantrix-shots.XXXXXX)
mount -t tmpfs tmpfs "$root"
for folder in bin boot dev etc home lib lib32 lib64 media mnt opt proc root run sbin srv sys tmp \
  usr var; do
  [[ -e /$folder ]] || continue
  if [[ -L /$folder ]]; then
    ln -s "$(readlink "/$folder")" "$root/$folder"
    continue
  fi
  mkdir -p "$root/$folder"
  case $folder in
    home | root | run | mnt | media | srv | opt | boot) ;;
    *) mount --rbind "/$folder" "$root/$folder" ;;
  esac
done
program=/home/user/firmware
mkdir -p "$root$program"
cp "$build/bin/vantrix-screenshot" "$build/bin/16.dat" "$root$program/"
cp -r "$build/bin/language" "$build/bin/help" "$build/bin/demo" "$root$program/"
# The pictures are made in the root's own memory, read from here through it.
out=/shots
mkdir "$root$out"
# The mounts end with the namespace; the root's folder on the real /tmp goes with the script.
trap 'umount -l "$root" 2>/dev/null || true; rmdir "$root" 2>/dev/null || true' EXIT

shot() { # OUT LANGUAGE TAB [OPTION...]
  local target=$1 language=$2 tab=$3
  shift 3
  local name=${target//\//-}
  rm -f "$root$program/vantrix.ini"
  # The program's own chatter only matters when no picture came.
  chroot "$root" /usr/bin/env -i HOME=/home/user PATH=/usr/bin:/bin LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 $screen" "$program/vantrix-screenshot" --language "$language" \
    --screenshot "$out/$name" --tab "$tab" --scene "$@" "$program/demo/demo.bin" \
    >"$root$out/log" 2>&1 || true
  if [[ ! -s $root$out/$name ]]; then
    cat "$root$out/log" >&2
    echo "help_screenshots.sh: no picture written for $target" >&2
    exit 1
  fi
  cp "$root$out/$name" "$repo/$target"
  echo "$target"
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
