#!/usr/bin/env bash
# Builds the workbench and starts it: on the given image, or on the bundled demo image.
#   tools/run.sh [IMAGE]
set -euo pipefail
image=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
# The preset release of CMakePresets.json, in build/.
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec "$PWD/build/bin/vantrix" "${image:-$PWD/build/bin/demo/demo.bin}"
