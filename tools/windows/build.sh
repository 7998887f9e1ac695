#!/usr/bin/env bash
# Cross-builds vantrix.exe, vantrix-cli.exe and the test programs for 64-bit Windows with
# mingw-w64 (preset windows of CMakePresets.json, build-windows/), the build folder's bin/ then
# holding the portable layout: the programs, the DLLs and Qt plugins they load, the language
# files, help pages, palette and demo image. The build runs the demo image generator under wine.
#
# Qt 6.4.2 and ICU 72.1 for Windows come as two archives, checked against
# tools/windows/deps/SHA256SUMS and unpacked into build-windows-deps/, taken from the first of:
#   $VANTRIX_WINDOWS_DEPS      a folder holding both archives
#   ../shared/windows          beside the repository, where the project keeps them
#   tools/windows/deps/        the copy the repository carries (made by build-deps.sh there)
#   tools/windows/build.sh     (JOBS overrides the compilations at a time)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=${JOBS:-$(nproc)}

bash tools/bootstrap.sh

archives=(qt-6.4.2-mingw.tar.xz icu-72.1-mingw.tar.xz)
source_folder=
for candidate in "${VANTRIX_WINDOWS_DEPS:-}" "$root/../shared/windows" "$root/tools/windows/deps"; do
  if [[ -n $candidate && -f $candidate/${archives[0]} && -f $candidate/${archives[1]} ]]; then
    source_folder=$candidate
    break
  fi
done
[[ -n $source_folder ]] || { echo "build.sh: no folder holds ${archives[*]}" >&2; exit 1; }

deps=$root/build-windows-deps
mkdir -p "$deps"
for archive in "${archives[@]}"; do
  sum=$(grep " $archive\$" tools/windows/deps/SHA256SUMS | cut -d' ' -f1)
  stamp=$deps/${archive%.tar.xz}.sha256
  [[ -f $stamp && $(cat "$stamp") == "$sum" ]] && continue
  echo "$sum  $source_folder/$archive" | sha256sum --check --quiet ||
    { echo "build.sh: $source_folder/$archive is not the archive of SHA256SUMS" >&2; exit 1; }
  rm -rf "$deps/${archive%.tar.xz}"
  tar -xJf "$source_folder/$archive" -C "$deps"
  echo "$sum" >"$stamp"
done

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
