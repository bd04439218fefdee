#!/usr/bin/env bash
# Builds everything and runs every test. GV_SANITIZE=1 runs them under ASan+UBSan; GV_CORE_ONLY=1
# builds and tests only the graphics-free core. With the browser build's packages installed, its
# tests follow (scripts/web-test.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$("$root/scripts/build.sh" | tail -n 1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build_dir" -j "$(nproc)" --output-on-failure --timeout 1200 "$@"
# The browser build's tests too, when its packages are installed (scripts/web-deps.sh; CI installs
# them); not in the sanitizer or core-only runs, nor with GV_NO_WEB=1.
if [ "${GV_SANITIZE:-0}" != 1 ] && [ "${GV_CORE_ONLY:-0}" != 1 ] && [ "${GV_NO_WEB:-0}" != 1 ] &&
  command -v emcc >/dev/null && [ -x /usr/bin/chromium ]; then
  "$root/scripts/web-test.sh" "$@"
fi
