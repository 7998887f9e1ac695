#!/usr/bin/env bash
# Builds the workbench and starts it: on the given image, or on the bundled demo image.
#   tools/run.sh [IMAGE]
set -euo pipefail
image=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
build=${BUILD_DIR:-$PWD/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRIX_TESTS=OFF -DVANTRIX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/bin/vantrix" "${image:-$build/bin/demo/demo.bin}"
