#!/usr/bin/env bash
# The manual pages and the completion script say what the programs' --help says: every
# command and every option, in both directions, so that neither can fall behind the other.
#   help_in_step_test.sh cli VANTRIX-CLI PAGE.1.in COMPLETION
#   help_in_step_test.sh window VANTRIX PAGE.1.in
set -euo pipefail
mode=$1 program=$2 page=$3 completion=${4:-}
failures=0

# The option names of a --help text (stdin): the left column of its option lines.
help_options() {
  awk '/^Options:$/ {on = 1; next} /^[A-Z][A-Za-z ]*:$/ {on = 0} on && /^  +-/' |
    sed -E 's/^ +//; s/  .*//; s/ (Needs|Excludes):.*//' |
    grep -oE -- '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[ ,]//' | sort -u
}

# The page's text with troff's hyphen and font escapes undone.
page_text() { sed -E 's/\\-/-/g; s/\\f[BIRP]//g' "$page"; }

# The option names a piece of page text (stdin) shows.
page_options() {
  grep -oE -- '(^|[][ (|"])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[][ (|"]//' | sort -u
}

# The lines of a section (".SH NAME") or subsection (".SS name") of the page.
page_section() {
  page_text | awk -v head="$1" '$0 == head {on = 1; next} /^\.S[SH] / {on = 0} on'
}

# Counts a failure and shows the differences when the two sorted lists are not the same.
same() {
  local what=$1 expected=$2 got=$3
  if [[ $expected != "$got" ]]; then
    echo "FAIL: $what" >&2
    diff <(lines "$expected") <(lines "$got") | sed -n 's/^</  missing:/p; s/^>/  extra:  /p' >&2 || true
    failures=$((failures + 1))
  fi
}
lines() { [[ -z $1 ]] || printf '%s\n' "$1"; }

# What the completion offers for the words of a command line, the last one being completed.
completions() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _vantrix_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort -u
}

help_text() { "$program" "$@" --help 2>/dev/null; }

top=$(help_text | help_options)
same "page options section" "$top" "$(page_section '.SH OPTIONS' | page_options)"
[[ -n $top ]] || { echo "FAIL: no options in $program --help" >&2; exit 1; }

if [[ $mode == cli ]]; then
  commands=$(help_text | awk '/^Subcommands:$/ {on = 1; next} /^[A-Z].*:$/ {on = 0}
                               on && /^  [a-z]/ {print $1}' | sort)
  same "page commands" "$commands" "$(page_text | sed -n 's/^\.SS //p' | sort)"
  all=$top
  # shellcheck source=/dev/null
  source "$completion"
  same "completion of commands" "$commands" "$(completions vantrix-cli '')"
  same "completion of options" "$top" "$(completions vantrix-cli -)"
  for command in $commands; do
    options=$(help_text "$command" | help_options)
    all=$(printf '%s\n%s\n' "$all" "$options" | sort -u)
    # Every command's -h and --help are said once, under OPTIONS.
    same "page section of $command" "$(grep -vxE -- '-h|--help' <<<"$options")" \
      "$(page_section ".SS $command" | page_options)"
    same "completion of $command's options" "$options" "$(completions vantrix-cli "$command" -)"
  done
else
  all=$top
fi
same "options anywhere on the page" "" "$(page_text | page_options | grep -vxF -f <(echo "$all") || true)"

if ((failures > 0)); then
  echo "$failures difference(s) between $program --help and $page${completion:+ or $completion}" >&2
  exit 1
fi
echo "$(basename "$page"): in step with $(basename "$program") --help"
