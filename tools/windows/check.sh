#!/usr/bin/env bash
# The Windows step of tools/check.sh: cross-builds both programs and the test programs
# (tools/windows/build.sh), runs the engine, command-line and window tests under wine (the
# window's with Qt's windows platform on a virtual X display), makes both packages and checks
# them as a user gets them (tools/windows/check_packages.sh), vantrix-cli's outputs compared
# byte for byte with those of the Linux build's LINUX_CLI. The test runs share one fresh wine
# prefix in a temporary folder and one wine server.
#   tools/windows/check.sh LINUX_CLI       (JOBS: compilations and test programs at a time)
set -euo pipefail
cd "$(dirname "$0")/../.."
linux_cli=$(realpath "$1")
export JOBS=${JOBS:-$(nproc)}

if [[ -z ${VANTRIX_WINDOWS_DISPLAY:-} ]]; then
  bash tools/windows/build.sh
  # The runs, inside a virtual X display of their own.
  exec env VANTRIX_WINDOWS_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
# A fresh prefix, so that nothing of an earlier run or of this machine's wine counts.
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
# One server for every run, started before the first: it keeps the prefix's state instead of
# loading it per program (a second server would refuse to start beside a lingering one).
wineserver -p
tools/windows/wine.sh cmd /c exit >/dev/null 2>&1 # the prefix, made before the runs share it

ctest --preset windows -j "$JOBS"
packages=$(bash tools/windows/package.sh | tail -2)
bash tools/windows/check_packages.sh $packages "$linux_cli"
