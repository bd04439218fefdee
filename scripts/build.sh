#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). GV_SANITIZE=1 builds with ASan+UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

build_dir=${BUILD_DIR:-$root/build}
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${GV_SANITIZE:-0}" = 1 ]; then
  build_dir=${BUILD_DIR:-$root/build-asan}
  args=(-DCMAKE_BUILD_TYPE=Debug -DGV_SANITIZE=ON -DGV_BUILD_BENCH=OFF)
fi
if [ "${CI:-}" = true ]; then args+=(-DGV_WERROR=ON); fi

cmake -S "$root" -B "$build_dir" -G Ninja "${args[@]}" >&2
cmake --build "$build_dir" -j "$(nproc)" >&2
echo "$build_dir"
