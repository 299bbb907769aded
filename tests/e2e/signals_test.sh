#!/usr/bin/env bash
# SIGTERM and SIGHUP at any moment from the program's start on end it
# normally (code 0, the shutdown lines, the settings written back): while
# the core starts, while the front end reads its settings, right before the
# window opens, while the graphics load and in the main menu. Each signal is
# sent as soon as the log shows that moment reached.
# Usage: signals_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

# Starts the program afresh, its log removed, without waiting for the menu.
launch() {
  run_no=$((run_no + 1))
  rm -f "$prog/kvr.log"
  (cd "$prog" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./korvanormis) >"$work/stdout" 2>"$work/stderr" &
  prog_pid=$!
  prog_rc=""
}

# Polls closely for a log line, so that the signal follows it at once.
wait_line() { # LINE
  local end=$((SECONDS + 120))
  while [ "$SECONDS" -le "$end" ]; do
    grep -qaF -- "$(iconv -f UTF-8 -t CP1251 <<<"$1")" "$prog/kvr.log" 2>/dev/null && return 0
    prog_running || fail "the program ended before the log showed: $1"
    sleep 0.01
  done
  fail "no log line after 120s: $1"
}

start_xvfb
fresh_program
moments=("KVR| КорванОрмис V" "VKE| Loading..." "VKE| Finished init" "VKE| Main graphics block"
         "VKE| Загрузка завершена")
signals=(TERM HUP)
for i in "${!moments[@]}"; do
  sig=${signals[$((i % 2))]}
  step "SIG$sig after \"${moments[$i]}\""
  launch
  wait_line "${moments[$i]}"
  kill -"$sig" "$prog_pid"
  expect_normal_exit "SIG$sig after \"${moments[$i]}\""
  # The settings were written back: both run counters count this start.
  [ "$(grep -ac "^runcnt=$run_no" "$prog/korvano.cfg")" -eq 2 ] ||
    fail "the settings of run $run_no were not written: $(grep -a runcnt "$prog/korvano.cfg" | tr '\r\n' '  ')"
done
echo "signals test passed"
