#!/usr/bin/env bash
# Writes three screenshots of the classic game headlessly: the board during play with pencil
# marks and the shield, the pause menu, and the result. A saved game (tools/screenshots/) is
# resumed on a fresh data directory and played by tools/screenshots.script. Then one picture of
# each menu screen on a fresh store (menu-main.png, menu-chapters.png, ...).
# Usage: tools/screenshots.sh [OUTPUT_DIR] (default: screenshots/); needs a built build/gridvane.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-screenshots}" && cd "${1:-screenshots}" && pwd)
game=${GRIDVANE:-$root/build/gridvane}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cp "$root"/tools/screenshots/OldGameDataKey "$root"/tools/screenshots/OldGameAnswerKey \
   "$root"/tools/screenshots/settings.plist "$data"/
cd "$out"
"$game" --headless --size 720x1280 --data-dir "$data" --resume --script "$root/tools/screenshots.script" >/dev/null
for f in 1-board.png 2-pause.png 3-result.png; do
  [ -s "$out/$f" ] || { echo "screenshots: $f was not written" >&2; exit 1; }
done
for screen in main chapters levels:0 statistics chapter-statistics:0 achievements; do
  fresh=$(mktemp -d "$data/menu.XXXX")
  file="menu-${screen%%:*}.png"
  "$game" --headless --size 720x1280 --data-dir "$fresh" --screen "$screen" --screenshot "$out/$file" \
    --after 2 >/dev/null 2>&1
  [ -s "$out/$file" ] || { echo "screenshots: $file was not written" >&2; exit 1; }
done
echo "screenshots: $out/1-board.png $out/2-pause.png $out/3-result.png and $out/menu-*.png"
