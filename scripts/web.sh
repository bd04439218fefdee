#!/usr/bin/env bash
# Builds the browser build into build-web/ (BUILD_DIR overrides): the web libraries
# (scripts/web-deps.sh), the native resources it packs (build/'s gv_resources), then the page
# (build-web/page/) and the core's tests as WebAssembly. Prints the build folder as its last line.
# GV_TARGET names one target to build instead of everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$("$root/scripts/web-deps.sh" | tail -n 1)
native=$(GV_TARGET=gv_resources "$root/scripts/build.sh" | tail -n 1)

build_dir=${BUILD_DIR:-$root/build-web}
# emcc's JavaScript tools need the node modules Debian installs, where node does not look.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
args=(-DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
      -DGV_WEB_RESOURCES="$native/resources" -DGV_JNI_TESTS=OFF)
if [ "${CI:-}" = true ]; then args+=(-DGV_WERROR=ON); fi
emcmake cmake -S "$root" -B "$build_dir" -G Ninja "${args[@]}" >&2
targets=()
if [ -n "${GV_TARGET:-}" ]; then targets=(--target "$GV_TARGET"); fi
cmake --build "$build_dir" -j "${GV_WEB_JOBS:-$(nproc)}" "${targets[@]}" >&2
echo "$build_dir"
