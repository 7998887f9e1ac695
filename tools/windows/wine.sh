#!/usr/bin/env bash
# Runs a program of the Windows cross build under wine: the test runner's emulator
# (CMAKE_CROSSCOMPILING_EMULATOR of the preset windows) and the check's. One wine prefix serves
# every run (WINEPREFIX, default build-windows/wine); it is made on the first run. Window
# programs need a display: DISPLAY of an X server (Xvfb in the check).
#   tools/windows/wine.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$(dirname "$(dirname "$here")")/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or HTML engine to offer to install: nothing of ours needs them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Made once, then marked: a server kept running (wineserver -p) writes the prefix's registry
# files only when it ends, so they cannot tell whether the prefix is made.
if [[ ! -f $WINEPREFIX/.vantrix-made ]]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  touch "$WINEPREFIX/.vantrix-made"
fi
exec wine "$@"
