#!/usr/bin/env bash
# The Windows step of tools/check.sh: cross-builds both programs and the test programs
# (tools/windows/build.sh), runs the engine, command-line and window tests under wine (the
# window's with Qt's windows platform on a virtual X display), makes both packages and checks
# them as a user gets them (tools/windows/check_packages.sh), vantrix-cli's outputs compared
# byte for byte with those of the Linux build's LINUX_CLI. All runs share one wine prefix
# (build-windows/wine) and one wine server.
#   tools/windows/check.sh LINUX_CLI       (JOBS: compilations and test programs at a time)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
linux_cli=$(realpath "$1")
export JOBS=${JOBS:-$(nproc)}

bash tools/windows/build.sh

if [[ -z ${VANTRIX_WINDOWS_DISPLAY:-} ]]; then
  # Once more inside a virtual X display of its own.
  exec env VANTRIX_WINDOWS_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
export WINEPREFIX=$root/build-windows/wine
tools/windows/wine.sh cmd /c exit >/dev/null 2>&1 # the prefix, made before the runs share it
# One server for every run: it keeps the prefix's state instead of loading it per program.
wineserver -p
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

ctest --preset windows -j "$JOBS"
packages=$(bash tools/windows/package.sh | tail -2)
bash tools/windows/check_packages.sh $packages "$linux_cli"
