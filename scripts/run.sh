#!/usr/bin/env bash
# Builds the game and runs it: in a window on a display; without one, gridvane says so and plays a
# short scripted demo headlessly, writing its screenshots to a folder it names. Options are passed
# on (see `scripts/run.sh --help`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Only the game itself is built: the tests are not needed to run it (or to print its --help).
build_dir=$(GV_TARGET=gridvane "$root/scripts/build.sh" | tail -n 1)
exec "$build_dir/gridvane" "$@"
