#!/usr/bin/env bash
# Installs a build into a staging folder and runs the installed programs there as a user of
# the package would: vantrix-cli on the installed demo image and palette, the window offscreen
# with a fresh home (settings under $XDG_CONFIG_HOME/vantrix, its language files found, the
# user's own one too, nothing written into the installed tree), the desktop entry's Exec line,
# and the validators of the desktop entry, the metainfo, the MIME package and the manual pages.
#   tools/check_install.sh BUILD
set -euo pipefail
build=$(realpath "${1:?usage: tools/check_install.sh BUILD}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check_install: $*" >&2
  exit 1
}
quietly() { # COMMAND...: its output only when it fails
  local out
  out=$("$@" 2>&1) || { echo "$out" >&2; fail "$1 failed"; }
}

stage=$work/stage
cmake --install "$build" --prefix "$stage" >/dev/null
bin=$stage/bin
share=$stage/share
demo=$share/vantrix/demo
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# Every file of the tree with its size, time and mode: the same before and after the runs.
listing() { find "$stage" -printf '%P %s %T@ %m\n' | sort; }
installed=$(listing)

# The two programs of the package, and no tool of the build beside them.
programs=$(cd "$bin" && echo *)
[[ $programs == "vantrix vantrix-cli" ]] || fail "installed programs: $programs"
[[ $("$bin/vantrix-cli" --version) == "vantrix-cli $version" ]] || fail "vantrix-cli --version"
[[ $("$bin/vantrix-cli" scan "$demo/demo.bin" | wc -l) -gt 0 ]] || fail "no ringtones in the demo"
# The 4-bit pictures take the palette's colours: the installed one must be found.
mkdir "$work/pictures" "$work/built"
"$bin/vantrix-cli" pictures "$demo/demo.pictures.txt" "$demo/demo.bin" -o "$work/pictures" >/dev/null
"$build/bin/vantrix-cli" pictures "$demo/demo.pictures.txt" "$demo/demo.bin" -o "$work/built" \
  >/dev/null
diff -r "$work/built" "$work/pictures" >/dev/null || fail "installed vantrix-cli lacks the palette"

export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_DATA_HOME/vantrix/language" && install -d -m 700 "$XDG_RUNTIME_DIR"
mine=$XDG_DATA_HOME/vantrix/language/Mine.ini
printf '[Menu]\r\nmenufile=Mine\r\n' >"$mine"
shot() { # LANGUAGE: a picture of the window in that language
  "$bin/vantrix" --language "$1" --screenshot "$work/$1.png" "$demo/demo.bin" 2>/dev/null &&
    [[ -s $work/$1.png ]] || fail "the window did not start in $1"
}
shot Chinese
shot English
shot Mine
[[ -s $XDG_CONFIG_HOME/vantrix/vantrix.ini ]] || fail "no settings in $XDG_CONFIG_HOME/vantrix"
grep -q '^HelpStr=' "$mine" || fail "the user's language file was not applied"
# Menu bar and tab captions: Chinese and English differ only when both files were found.
differing=$(compare -metric AE -extract 600x60+0+0 "$work/Chinese.png" "$work/English.png" \
  null: 2>&1 || true)
[[ $differing =~ ^[0-9]+$ && $differing -gt 0 ]] || fail "the shipped language files were not applied"
for language in "$share"/vantrix/language/*.ini; do
  help=$(sed -n 's/^HelpStr=//p' "$language" | tr -d '\r')
  [[ -f $share/vantrix/$help ]] || fail "$(basename "$language") names no installed help page"
done

# The menu entry starts the window.
exec_line=$(sed -n 's/^Exec=//p' "$share"/applications/*.desktop)
read -ra command <<<"${exec_line//%f/$demo/demo.bin}"
PATH=$bin:$PATH "${command[@]}" --screenshot "$work/menu.png" 2>/dev/null ||
  fail "the desktop entry's Exec line failed: $exec_line"
[[ -s $work/menu.png ]] || fail "the desktop entry's Exec line showed no window"

[[ $(listing) == "$installed" ]] || {
  diff <(echo "$installed") <(listing) >&2 || true
  fail "the programs wrote into the installed tree"
}

quietly desktop-file-validate "$share"/applications/*.desktop
quietly appstreamcli validate --no-net --no-color "$share"/metainfo/*.metainfo.xml
quietly update-mime-database "$share/mime"
for page in "$share"/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
done
echo "check_install: the installed programs run as installed"
