#!/usr/bin/env bash
# Every scene of the documentation's pictures plays on the demo image and gives a picture, so
# that tools/help_screenshots.sh keeps working as the tabs change. One after another: the
# window runs once per program folder.
#   scenes_test.sh VANTRIX-SCREENSHOT DEMO.bin
set -euo pipefail
tool=$1 demo=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
shot() { # NAME OPTION...
  local name=$1
  shift
  if ! "$tool" --screenshot "$out/$name.png" "$@" "$demo" 2>"$out/$name.log" ||
    [[ $(head -c 8 "$out/$name.png" 2>/dev/null | od -An -tx1 | tr -d ' ') != 89504e470d0a1a0a ]]; then
    echo "FAIL: $name ($*) gave no picture" >&2
    cat "$out/$name.log" >&2
    failures=$((failures + 1))
  fi
}
# The credits' scene only waits for them to scroll; the about tab is shown without it.
for tab in 0 1 2 3; do
  shot "scene-$tab" --tab "$tab" --scene
done
shot about --tab 4
shot exit-question --language Chinese --message 35
((failures == 0)) || exit 1
echo "every scene gave its picture"
