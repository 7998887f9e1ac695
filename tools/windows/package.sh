#!/usr/bin/env bash
# Makes the two Windows packages from the cross build (tools/windows/build.sh) and prints
# their paths as its last two lines:
#   build-windows/package/vantrix-VERSION-windows-x64.zip        the portable layout: unpack
#       anywhere and start vantrix.exe; the settings stay beside it
#   build-windows/package/vantrix-VERSION-windows-x64-setup.exe  the installer (NSIS): Program
#       Files, a Start-menu entry, an uninstaller that keeps the user's settings; /S is silent
#   tools/windows/package.sh        (JOBS overrides the build's compilations at a time)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
bash tools/windows/build.sh >/dev/null

bin=$root/build-windows/bin
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=vantrix-$version-windows-x64
out=$root/build-windows/package
stage=$out/$name
rm -rf "$out"
mkdir -p "$stage"/{platforms,styles,imageformats}

# What the two programs load, and nothing of the tests.
cp "$bin"/{vantrix,vantrix-cli}.exe "$stage/"
x86_64-w64-mingw32-strip "$stage"/*.exe
cp "$bin"/{Qt6Core,Qt6Gui,Qt6Widgets,icuuc72,icudt72,libstdc++-6,libgcc_s_seh-1,libwinpthread-1}.dll \
  "$stage/"
cp "$bin/platforms/qwindows.dll" "$stage/platforms/"
cp "$bin/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$bin/imageformats/qgif.dll" "$stage/imageformats/"
cp -r "$root/data/." "$stage/"
cp -r "$bin/demo" "$stage/"

# The zip beside the installer's compression: each keeps one core busy.
(cd "$out" && rm -f "$name.zip" && zip -qr -X "$name.zip" "$name") &
zipping=$!

# The uninstaller removes the installed files by name, folders deepest first.
{
  (cd "$stage" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|^|  Delete "$INSTDIR\\|; s|$|"|'
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) |
    sed 's|^\./||; s|/|\\|g; s|^|  RMDir "$INSTDIR\\|; s|$|"|'
} >"$stage.uninstall.nsh"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$out/$name-setup.exe" \
  "$root/packaging/windows/vantrix.nsi" >/dev/null
wait "$zipping"

echo "$out/$name.zip"
echo "$out/$name-setup.exe"
