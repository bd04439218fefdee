#!/usr/bin/env bash
# Builds the game and runs it: in a window on a display; without one, gridvane says so and plays a
# short scripted demo headlessly, writing its screenshots to a folder it names. Options are passed
# on (see `scripts/run.sh --help`). `scripts/run.sh --web [PORT]` builds the browser build instead
# and serves its page on http://127.0.0.1:PORT/ (default 8080) until interrupted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --web ]; then
  port=${2:-8080}
  build_dir=$(GV_TARGET=gridvane_web "$root/scripts/web.sh" | tail -n 1)
  exec node "$root/web/serve.mjs" "$build_dir/page" "$port"
fi
# Only the game itself is built: the tests are not needed to run it (or to print its --help).
build_dir=$(GV_TARGET=gridvane "$root/scripts/build.sh" | tail -n 1)
exec "$build_dir/gridvane" "$@"
