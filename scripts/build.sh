#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). GV_SANITIZE=1 builds with ASan+UBSan
# (build-asan/); GV_CORE_ONLY=1 builds only the graphics-free core and its tests (build-core/, or
# build-core-asan/ with GV_SANITIZE=1). GV_TARGET names one target to build instead of everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

build_dir=${BUILD_DIR:-$root/build}
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${GV_SANITIZE:-0}" = 1 ]; then
  build_dir=${BUILD_DIR:-$root/build-asan}
  args=(-DCMAKE_BUILD_TYPE=Debug -DGV_SANITIZE=ON -DGV_BUILD_BENCH=OFF)
fi
if [ "${GV_CORE_ONLY:-0}" = 1 ]; then
  suffix=""
  if [ "${GV_SANITIZE:-0}" = 1 ]; then suffix="-asan"; fi
  build_dir=${BUILD_DIR:-$root/build-core$suffix}
  args+=(-DGV_CORE_ONLY=ON)
fi
if [ "${CI:-}" = true ]; then args+=(-DGV_WERROR=ON); fi

cmake -S "$root" -B "$build_dir" -G Ninja "${args[@]}" >&2
targets=()
if [ -n "${GV_TARGET:-}" ]; then targets=(--target "$GV_TARGET"); fi
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}" >&2
echo "$build_dir"
