#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-19 (ASan + UBSan) and runs each for
# the given seconds (default 600), JOBS at a time (default 3), starting from
# its committed corpus; new inputs go to build/fuzz/corpus/<target>, findings
# to build/fuzz/findings/<target>/, a summary line per target to the log.
# Usage: fuzz/run_all.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
jobs=${JOBS:-3}
out=build/fuzz
CC=clang-19 CXX=clang++-19 cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKO_SANITIZE=ON -DKO_FUZZ=ON -DKO_TESTS=OFF >/dev/null
cmake --build "$out" -j"$jobs" --target fuzz_all >/dev/null
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=($(ls fuzz/corpus))
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
run_one() {
  local t=$1
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=2 -max_len=65536 \
    -artifact_prefix="$out/findings/$t/" -print_final_stats=1 \
    "$out/corpus/$t" "fuzz/corpus/$t" >"$out/findings/$t.log" 2>&1 || true
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/findings/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "$t: ${runs:-?} executions, $(ls "$out/findings/$t" | wc -l) findings"
}
export -f run_one
export out seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' | tee "$out/summary.txt"
