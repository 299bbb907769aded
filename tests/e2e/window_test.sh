#!/usr/bin/env bash
# The built program in a fresh copy of its folder under Xvfb: the log shows
# both halves starting and nothing missing, the window is not blank, SIGTERM
# and SIGHUP each end it as a normal quit (exit code 0) with the shutdown
# lines and the settings written.
# Usage: window_test.sh PROGRAM_DIR SCREENSHOT_PNG
app_dir=$1
shot=$2
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
fresh_program
start_program

blank=1
for _ in $(seq 50); do
  grab "$shot"
  sd=$(convert "$shot" -format '%[fx:standard_deviation]' info:)
  colours=$(convert "$shot" -format '%k' info:)
  if awk -v s="$sd" 'BEGIN { exit !(s > 0) }' && [ "$colours" -gt 1 ]; then blank=0; break; fi
  sleep 0.2
done
[ "$blank" -eq 0 ] || fail "the screen stayed blank"
echo "screenshot $shot: standard deviation $sd, $colours colours"

kill -TERM "$prog_pid"
expect_normal_exit "SIGTERM"
# The settings file dated long ago: the shutdown writes it anew.
touch -d 2000-01-01 "$prog/korvano.cfg"
start_program
kill -HUP "$prog_pid"
expect_normal_exit "SIGHUP"
[ -n "$(find "$prog/korvano.cfg" -newermt 2001-01-01)" ] || fail "the settings were not written after SIGHUP"
# Everything the loaders ask for at start-up is in the generated sets.
if missing=$(log_text | grep -E 'Cannot load|Bad font|Нет |missing|Ошибка|Failed'); then
  fail "the start-up reported missing files: $missing"
fi
echo "window test passed"
