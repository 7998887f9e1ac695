#!/usr/bin/env bash
# Checks the two Windows packages as a user gets them, in a fresh wine prefix under an X
# display (DISPLAY): the zip unpacked into a folder with a space starts the window on the demo
# image and runs every vantrix-cli command as the Linux build does, also on a copy of the demo
# image named in Chinese; the installer installs and uninstalls silently (/S), the installed
# program keeps its settings in %APPDATA%\vantrix, and the uninstaller leaves them there.
#   tools/windows/check_packages.sh ZIP SETUP.exe LINUX_CLI
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip=$(realpath "$1")
setup=$(realpath "$2")
linux_cli=$(realpath "$3")
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
fail() {
  echo "check_packages.sh: $*" >&2
  exit 1
}
wine_run() { # PROGRAM ARGUMENT...: under wine, waiting until every process it started ended
  "$here/wine.sh" "$@"
  wineserver -w
}
# The window opens the image, saves a picture of itself and quits.
window_shows() { # PROGRAM IMAGE PICTURE
  rm -f "$3"
  timeout 120 "$here/wine.sh" "$1" --screenshot "$("$here/wine.sh" winepath -w "$3" | tr -d '\r')" \
    "$2" >/dev/null 2>&1 || true
  wineserver -w
  [[ -s $3 ]] || fail "$1 showed no window on $2"
}

"$here/wine.sh" cmd /c exit >/dev/null 2>&1 # the fresh prefix, made once
drive=$WINEPREFIX/drive_c
user_data=$(cd "$drive/users" && find . -maxdepth 3 -path '*/AppData/Roaming' | head -1)
[[ -n $user_data ]] || fail "the prefix has no AppData\\Roaming"
app_data=$drive/users/$user_data

# The portable zip, unpacked into a folder whose name holds a space.
portable="$drive/portable tools"
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
program=$(find "$portable" -name vantrix.exe | head -1)
folder=$(dirname "$program")
window_shows "$program" 'C:\portable tools\'"$(basename "$folder")"'\demo\demo.bin' "$WINEPREFIX/portable.png"
[[ ! -e $app_data/vantrix ]] || fail "the portable program wrote into %APPDATA%"
for name in demo.bin 演示.bin; do
  bash "$here/compare_outputs.sh" "$linux_cli" "$folder/vantrix-cli.exe" "$folder/demo" "$name"
done
echo "portable zip: the window starts on the demo image; settings beside the program"

# The installer, silent, then the installed program and the silent uninstaller.
wine_run "$setup" /S
installed="$drive/Program Files/VANTRIX"
[[ -f $installed/vantrix.exe && -f $installed/uninstall.exe ]] || fail "nothing installed"
[[ -f $drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/VANTRIX/VANTRIX.lnk ||
  -n $(find "$drive" -name VANTRIX.lnk | head -1) ]] || fail "no Start-menu entry"
window_shows "$installed/vantrix.exe" 'C:\Program Files\VANTRIX\demo\demo.bin' "$WINEPREFIX/installed.png"
[[ -d $app_data/vantrix ]] || fail "the installed program made no %APPDATA%\\vantrix"
[[ ! -e $installed/vantrix.ini ]] || fail "the installed program wrote its settings beside itself"
echo "kept" >"$app_data/vantrix/vantrix.ini"
wine_run "$installed/uninstall.exe" /S
[[ ! -e $installed ]] || fail "the uninstaller left $(ls "$installed" | head -3)"
[[ $(cat "$app_data/vantrix/vantrix.ini") == kept ]] || fail "the uninstaller took the settings"
echo "installer: installs and uninstalls silently; the settings stay in %APPDATA%\\vantrix"
