#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer, runs the installed
# programs from a staging folder, every fuzz target for a short, bounded time, then the whole
# test suite (engine, command line, peer tools, window). Installs the Debian packages it
# needs first.
#   tools/check.sh            everything
#   FUZZ_SECONDS=0 tools/check.sh   skip the fuzz runs
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

bash tools/bootstrap.sh

build=${BUILD_DIR:-$root/build-check}
# Unoptimised: the sanitizers see as much, and the build takes a third of the time.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTRIX_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

# The build installed into a staging folder runs as the package's programs would.
bash tools/check_install.sh "$build"

seconds=${FUZZ_SECONDS:-20}
if [ "$seconds" -gt 0 ]; then
  fuzz=${FUZZ_BUILD_DIR:-$root/build-fuzz}
  CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTRIX_FUZZ=ON -DVANTRIX_SANITIZE=ON -DVANTRIX_GUI=OFF -DVANTRIX_TESTS=OFF \
    -DVANTRIX_BENCH=OFF >/dev/null
  cmake --build "$fuzz" -j "$jobs"
  for target in "$fuzz"/bin/*_fuzz; do
    name=$(basename "$target")
    corpus=$(mktemp -d)
    [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$corpus/"
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
      -print_final_stats=0 "$corpus" 2>"$corpus.log" || { tail -50 "$corpus.log"; exit 1; }
    rm -rf "$corpus" "$corpus.log"
  done
fi

# The suite runs last, so that its summary closes the output.
ctest --test-dir "$build" --output-on-failure -j "$jobs"
