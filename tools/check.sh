#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and as the Release
# build users run, a warning failing either (the presets sanitize and check-release of
# CMakePresets.json), runs the installed programs from a staging folder, every fuzz target for
# a short, bounded time (preset fuzz), the Windows cross build's tests and packages under wine
# (tools/windows/check.sh), then the whole test suite (engine, command line, peer tools,
# window) in both builds. Installs the Debian packages it needs first.
#   tools/check.sh                  everything
#   FUZZ_SECONDS=0 tools/check.sh   skip the fuzz runs
#   WINDOWS=0 tools/check.sh        skip the Windows cross build and its runs under wine
#   JOBS=N tools/check.sh           N compilations, tests and fuzz runs at a time (default: cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}

bash tools/bootstrap.sh

build() { # PRESET: configured and built
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}
# Unoptimised: the sanitizers see as much, and the build takes a third of the time.
build sanitize
build check-release

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

# The build installed into a staging folder runs as the package's programs would.
bash tools/check_install.sh "$root/build-sanitize"

seconds=${FUZZ_SECONDS:-20}
fuzz() { # TARGET: a run from its corpus; the tail of its log when it finds a fault
  local target=$1 name corpus
  name=$(basename "$target")
  corpus=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$corpus/"
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    -print_final_stats=0 "$corpus" 2>"$corpus.log"; then
    tail -50 "$corpus.log"
    return 1
  fi
  rm -rf "$corpus" "$corpus.log"
}
if [ "$seconds" -gt 0 ]; then
  build fuzz
  # Each run keeps one core busy: as many at a time as there are jobs.
  running=0 failed=0
  for target in "$root"/build-fuzz/bin/*_fuzz; do
    if ((running == jobs)); then
      wait -n || failed=1
      running=$((running - 1))
    fi
    fuzz "$target" &
    running=$((running + 1))
  done
  while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
  done
  ((failed == 0)) || exit 1
fi

# Windows: the cross build's tests under wine, and its packages as a user gets them, the
# outputs of vantrix-cli compared with the Release build's.
if [ "${WINDOWS:-1}" != 0 ]; then
  started=$SECONDS
  JOBS=$jobs bash tools/windows/check.sh "$root/build-release/bin/vantrix-cli"
  echo "the Windows step took $((SECONDS - started)) s"
fi

# The suites run last, the sanitizer build's summary closing the output.
ctest --preset check-release -j "$jobs"
ctest --preset sanitize -j "$jobs"
