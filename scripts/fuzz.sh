#!/usr/bin/env bash
# Fuzzes the loaders: builds the targets of tests/fuzz/ with clang and libFuzzer (ASan + UBSan) in
# build-fuzz/ and runs each from a copy of its corpus for a bounded number of executions.
#   scripts/fuzz.sh                 every target, a bounded number of executions each (about a
#                                   minute in all; GV_FUZZ_RUNS=N sets N for every target)
#   scripts/fuzz.sh fuzz_records    one target; extra arguments go to libFuzzer, e.g.
#   scripts/fuzz.sh fuzz_records -max_total_time=3600 -jobs=8
# Without clang the corpus is replayed through the g++ build instead (the *_corpus tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(fuzz_settings_plist fuzz_records fuzz_board_files fuzz_puzzle_reader)
# Each target's corpus folder and executions; the store and records targets write (and fsync)
# files on every input, so they get fewer.
corpus_of() { case "$1" in
  fuzz_settings_plist) echo "settings_plist 1500" ;; fuzz_records) echo "records 2000" ;;
  fuzz_board_files) echo "board_files 50000" ;; fuzz_puzzle_reader) echo "puzzle_reader 50000" ;;
  *) echo "fuzz: unknown target $1" >&2; exit 2 ;; esac; }
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then targets=("$1"); shift; fi

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found; replaying the corpus with the g++ build instead"
  build_dir=$("$root/scripts/build.sh" | tail -n 1)
  exec ctest --test-dir "$build_dir" --output-on-failure -R '^fuzz_'
fi

"$root/scripts/deps.sh"
build_dir=${BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DGV_FUZZ=ON -DGV_CORE_ONLY=ON >&2
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}" >&2

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
findings="$build_dir/findings"
mkdir -p "$findings"
for t in "${targets[@]}"; do
  read -r corpus runs < <(corpus_of "$t")
  runs=${GV_FUZZ_RUNS:-$runs}
  work=$(mktemp -d)
  cp "$root/tests/fuzz/corpus/$corpus"/* "$work"/
  echo "== $t: $runs executions"
  status=0
  "$build_dir/tests/fuzz/$t" -runs="$runs" -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$findings/$t-" "$@" "$work" >"$findings/$t.log" 2>&1 || status=$?
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$findings/$t.log" || true
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$findings/$t.log" >&2
    echo "fuzz: $t found a fault (status $status); the input is in $findings/" >&2
    exit 1
  fi
done
