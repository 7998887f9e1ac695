#!/usr/bin/env bash
# How much of a core the idle workbench window uses while the folder its ringtone browser shows,
# that folder's parent and the parent's parent change all the time (files made and removed, as
# in a busy temporary folder), against the same window beside quiet folders.
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS] [CHANGES_PER_SECOND]
# BUILD_DIR is a build folder holding bin/vantrix (default build-release, then build); the
# window runs offscreen from a copy of its program folder, so no settings of the build change.
# Every figure is the window's own CPU time over SECONDS (default 10) divided by SECONDS;
# CHANGES_PER_SECOND (default 40) is the pace in each of the three folders.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}
if [[ -z $build ]]; then
  for candidate in build-release build; do
    [[ -x $candidate/bin/vantrix ]] && build=$candidate && break
  done
fi
[[ -n $build && -x $build/bin/vantrix ]] || {
  echo "idle_cpu.sh: no bin/vantrix in ${build:-build-release or build}; build it first" >&2
  exit 2
}
seconds=${2:-10}
pace=${3:-40}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program folder: the program and the files it reads, nothing of the build's settings.
mkdir -p "$work/program"
cp "$build/bin/vantrix" "$build/bin/16.dat" "$work/program/"
cp -r "$build/bin/language" "$build/bin/help" "$work/program/"
shown=$work/busy/parent/shown
mkdir -p "$shown"
for name in doorbell melody long-song; do head -c 4096 /dev/zero >"$shown/$name.mmf"; done
printf '[Language]\r\nLanguage=English.ini\r\n[File Path]\r\nmmf File Path=%s\r\n' "$shown" \
  >"$work/program/vantrix.ini"

# Each of the three folders gets CHANGES_PER_SECOND changes: a file made, then removed.
churn() { # FOLDER; the python replaces the subshell, so its process id is the one to stop
  exec python3 - "$1" "$pace" <<'EOF'
import os, sys, time
folder, pace = sys.argv[1], float(sys.argv[2])
step, n = 2.0 / pace, 0
while True:
    name = os.path.join(folder, f"scratch-{n % 8}.tmp")
    with open(name, "w") as f:
        f.write("x" * (n % 100))
    time.sleep(step / 2)
    os.remove(name)
    time.sleep(step / 2)
    n += 1
EOF
}

# CPU seconds the process has used (user and system), from /proc.
cpu_seconds() { # PID
  local fields
  read -r -a fields <"/proc/$1/stat"
  # Fields 14 and 15 (utime, stime) count clock ticks; the name in field 2 has no spaces here.
  echo "scale=3; (${fields[13]} + ${fields[14]}) / $(getconf CLK_TCK)" | bc
}

measure() { # LABEL
  local before after
  before=$(cpu_seconds "$window")
  sleep "$seconds"
  after=$(cpu_seconds "$window")
  printf '%s: %.2f %% of a core\n' "$1" "$(echo "scale=4; 100 * ($after - $before) / $seconds" | bc)"
}

QT_QPA_PLATFORM=offscreen "$work/program/vantrix" >"$work/window.log" 2>&1 &
window=$!
pids+=("$window")
sleep 3 # start-up and the first listing
kill -0 "$window" 2>/dev/null || {
  echo "idle_cpu.sh: the window ended at once:" >&2
  cat "$work/window.log" >&2
  exit 1
}
measure "idle, quiet folders"
for folder in "$shown" "$work/busy/parent" "$work/busy"; do
  churn "$folder" &
  pids+=("$!")
done
sleep 1
measure "idle, $pace changes a second in the shown folder, its parent and theirs"
