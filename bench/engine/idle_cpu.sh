#!/usr/bin/env bash
# CPU and memory of the game sitting idle in a real window under Xvfb.
#   bench/engine/idle_cpu.sh [GRIDVANE] [-- gridvane options...]
# Starts gridvane in a window on a fresh data directory, lets it settle for 3 s, then reports the
# CPU time it used over the next 10 s as a share of one core, its resident memory, and the peak.
# GV_IDLE_SCREEN=WxH sets the virtual screen's size (default 1280x1400): on a screen large enough
# for the frame the window shows it at one pixel per point, on a smaller one scaled down.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build/gridvane}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
if [ -z "${DISPLAY:-}" ] && [ -z "${GV_IDLE_INNER:-}" ]; then
  exec env GV_IDLE_INNER=1 xvfb-run -a -s "-screen 0 ${GV_IDLE_SCREEN:-1280x1400}x24" "$0" "$bin" -- "$@"
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --data-dir "$data" "$@" >/dev/null 2>&1 &
pid=$!
sleep 3
t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 10
t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v t="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v rss="$rss" -v peak="$peak" \
  'BEGIN { printf "cpu %.1f %% of a core, resident %d MB, peak %d MB\n", t * 100 / hz / 10, rss / 1024, peak / 1024 }'
