#!/usr/bin/env bash
# A start without a display, from a terminal: the program ends by itself
# with exit code 1 and the reason on stderr, and writes no escape codes;
# SDL would otherwise settle on a text-mode driver that fills the terminal
# and never ends. The dummy driver named in SDL_VIDEODRIVER still starts.
# Usage: no_display_test.sh PROGRAM_DIR
app_dir=$1
source "$(dirname "$0")/e2e_lib.sh"

# A display number no server answers at.
free_display() {
  local n
  for n in $(seq 6000 6100); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo ":$n"; return; }
  done
  fail "no free display number"
}

no_display_start() { # WHAT [VAR=VALUE]...
  local what=$1 rc=0
  shift
  run_no=$((run_no + 1))
  fresh_program
  # The time limit only ends a program that would run on; a sound start
  # ends long before it. The halt leaves the core's start-up unreleased, as
  # every halt does: the sanitizers still watch, the leak check does not.
  (cd "$prog" && exec env -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY TERM=xterm SDL_AUDIODRIVER=dummy \
     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" \
     timeout -k 10 240 ./korvanormis) >"$work/stdout" 2>"$work/stderr" </dev/null || rc=$?
  [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ] || fail "$what: the program did not end by itself"
  [ "$rc" -eq 1 ] || fail "$what: exit code $rc, not 1"
  if grep -q $'\e' "$work/stdout" "$work/stderr"; then fail "$what: escape codes were written"; fi
  grep -q '^no video: .*no graphics display could be opened' "$work/stderr" || fail "$what: no reason on stderr"
  echo "   $what: exit code 1, stderr: $(grep '^no video' "$work/stderr")"
}

step "DISPLAY not set"
no_display_start "DISPLAY not set"
grep -q 'DISPLAY is not set' "$work/stderr" || fail "the reason does not say that DISPLAY is not set"

step "DISPLAY naming no server"
display=$(free_display)
no_display_start "DISPLAY=$display" "DISPLAY=$display"
grep -qF "DISPLAY=\"$display\"" "$work/stderr" || fail "the reason does not name DISPLAY=$display"

step "the dummy driver named in SDL_VIDEODRIVER starts without a display"
run_no=$((run_no + 1))
fresh_program
(cd "$prog" && exec env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./korvanormis) \
  >"$work/stdout" 2>"$work/stderr" </dev/null &
prog_pid=$!
wait_log 120 "${start_lines[@]}"
kill -TERM "$prog_pid"
expect_normal_exit "SIGTERM under the dummy driver"
echo "no display test passed"
