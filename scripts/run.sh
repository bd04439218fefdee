#!/usr/bin/env bash
# Builds the game and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$("$root/scripts/build.sh" | tail -n 1)
if [ -x "$build_dir/gridvane" ]; then
  exec "$build_dir/gridvane" "$@"
fi
exec "$build_dir/tools/gridvane-cli" solve "$root/assets/samples/puzzles.txt"
