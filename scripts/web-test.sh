#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh) and runs its tests: the graphics-free core's tests as
# WebAssembly under node, and the browser journey in headless chromium (web/tests/journey.mjs, its
# driver installed here with npm). Arguments go to ctest. Prints how long it took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
start=$(date +%s)
"$root/scripts/web-deps.sh" >/dev/null
if [ ! -d "$root/web/tests/node_modules/puppeteer-core" ]; then
  (cd "$root/web/tests" && npm ci --no-audit --no-fund --loglevel=error >&2)
fi
build_dir=$("$root/scripts/web.sh" | tail -n 1)
# web.sh configured before node_modules may have existed: configure again so the journey is there.
cmake "$build_dir" >/dev/null
skips=()
while read -r name reason; do
  echo "not run under node: $name (needs $reason)"
  skips+=("$name")
done < <(grep -E '^[^# ]' "$root/web/tests/node-skips.txt")
# CTest's own ignore list (CTestCustom.cmake) misses value-parameterised tests, whose CTest names
# carry their parameter after the listed name: they are left out by that prefix as well.
skip_re="^($(printf '%s|' "${skips[@]}" | sed -e 's/[][().*+?{}^$\\]/\\&/g' -e 's/|$//'))"
status=0
ctest --test-dir "$build_dir" -j "${GV_WEB_JOBS:-$(nproc)}" --output-on-failure --timeout 900 -E "$skip_re" "$@" ||
  status=$?
echo "browser build and tests: $(($(date +%s) - start)) s"
exit $status
