#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-19 (ASan + UBSan) and runs each for
# the given seconds (default 600), JOBS at a time (default 2, the machine is
# shared), starting from its committed corpus, under a memory cap (RSS_MB,
# default 1024, per process) and a time cap per input (TIMEOUT seconds,
# default 5). New inputs go to build/fuzz/corpus/<target>, findings to
# build/fuzz/findings/<target>/, each run's output to
# build/fuzz/findings/<target>.log; at the end a table of the targets run:
# runs, executions a second, corpus size, peak RSS and the result (clean, or
# the kinds of the findings: crash, leak, oom, timeout, slow-unit).
# Usage: fuzz/run_all.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
jobs=${JOBS:-2}
rss_mb=${RSS_MB:-1024}
timeout=${TIMEOUT:-5}
out=build/fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang-19 CXX=clang++-19 cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKO_SANITIZE=ON -DKO_FUZZ=ON -DKO_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$out" -j"${BUILD_JOBS:-3}" --target fuzz_all >/dev/null
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=($(ls fuzz/corpus))
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
run_one() {
  local t=$1 log="$out/findings/$1.log"
  rm -rf "$out/findings/$t"
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb="$rss_mb" \
    -timeout="$timeout" -max_len=65536 -artifact_prefix="$out/findings/$t/" -print_final_stats=1 \
    "$out/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1 || true
}
stat_of() {
  grep -o "stat::$1: *[0-9]*" "$2" | grep -o '[0-9]*$' | tail -1 || true
}
result_of() {
  local kinds
  kinds=$(ls "$out/findings/$1" | sed 's/-[0-9a-f]*$//' | sort -u | paste -sd, -)
  if [ -n "$kinds" ]; then echo "$kinds"
  elif grep -q 'stat::number_of_executed_units' "$out/findings/$1.log"; then echo clean
  else echo "stopped (see log)"; fi
}
export -f run_one
export out seconds rss_mb timeout
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
{
  printf '%-20s %12s %8s %8s %9s  %s\n' target runs execs/s corpus "peak MB" result
  for t in "${targets[@]}"; do
    log="$out/findings/$t.log"
    runs=$(stat_of number_of_executed_units "$log")
    rate=$(stat_of average_exec_per_sec "$log")
    peak=$(stat_of peak_rss_mb "$log")
    printf '%-20s %12s %8s %8s %9s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "$(ls "$out/corpus/$t" | wc -l)" \
      "${peak:-?}" "$(result_of "$t")"
  done
} | tee "$out/summary.txt"
