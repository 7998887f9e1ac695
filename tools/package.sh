#!/usr/bin/env bash
# Builds the Release Debian package with CPack, checks it with lintian and prints the
# package's path as its last line. Install it with: sudo apt install ./vantrix_*.deb
#   tools/package.sh            (BUILD_DIR, JOBS override the build folder and its jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh dpkg-dev lintian
build=${BUILD_DIR:-$PWD/build-package}
jobs=${JOBS:-$(nproc)}

# Debian's build flags with every hardening feature (fortified functions, stack protector,
# read-only relocations bound at start); CMake has no CPPFLAGS, so they join CXXFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRIX_TESTS=OFF \
  -DVANTRIX_BENCH=OFF -DVANTRIX_SANITIZE=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/vantrix_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null)
[[ -f $deb ]] || { echo "package.sh: cpack wrote no $deb" >&2; exit 1; }

# Errors fail the build; warnings and notes are shown.
lintian --fail-on error --display-info "$deb"
echo "$deb"
