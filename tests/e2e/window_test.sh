#!/usr/bin/env bash
# The built program in a fresh copy of its folder under Xvfb: the log shows
# both halves starting and nothing missing, the window is not blank, SIGTERM
# ends it as a normal quit (exit code 0) with the shutdown lines.
# Usage: window_test.sh PROGRAM_DIR SCREENSHOT_PNG
set -euo pipefail
prog_dir=$1
shot=$2
work=$(mktemp -d)
xvfb_pid=""
prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill -KILL "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/prog/kvr.log" ] && iconv -f CP1251 -t UTF-8 "$work/prog/kvr.log" >&2
  for f in stderr xvfb.err; do [ -s "$work/$f" ] && { echo "--- $f" >&2; cat "$work/$f" >&2; }; done
  exit 1
}

mkdir "$work/prog"
cp "$prog_dir/korvanormis" "$work/prog/"
for d in data kvmedia korvan; do
  [ -d "$prog_dir/$d" ] && cp -r "$prog_dir/$d" "$work/prog/"
done

# Xvfb picks a free display and writes its number; without -noreset it
# refuses connections while it resets after each client that leaves.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=":$(head -n1 "$work/display")"

log_text() { [ -f "$work/prog/kvr.log" ] && iconv -f CP1251 -t UTF-8 "$work/prog/kvr.log" || true; }
# The wanted lines appear in the log in this order (each a fixed substring).
in_order() {
  local text
  text=$(log_text)
  for want in "$@"; do
    case "$text" in *"$want"*) text=${text#*"$want"} ;; *) return 1 ;; esac
  done
  return 0
}
wait_for() {
  for _ in $(seq 600); do in_order "$@" && return 0; sleep 0.1; done
  return 1
}

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$work/prog/korvanormis" >"$work/stdout" 2>"$work/stderr" &
prog_pid=$!

# A log line is "time|tag right-aligned in 11| text".
start_lines=("KVR| КорванОрмис V" "VKE| VKE Korvan Ormis graphics V2012.03.23 started" "VKE| Loading..."
             "VKE| Finished init" "VKE| Main graphics block" "VKE| Загрузка завершена")
wait_for "${start_lines[@]}" || fail "start lines missing"

blank=1
for _ in $(seq 50); do
  xwd -root -display "$DISPLAY" | convert xwd:- png:"$shot"
  sd=$(convert "$shot" -format '%[fx:standard_deviation]' info:)
  colours=$(convert "$shot" -format '%k' info:)
  if awk -v s="$sd" 'BEGIN { exit !(s > 0) }' && [ "$colours" -gt 1 ]; then blank=0; break; fi
  sleep 0.2
done
[ "$blank" -eq 0 ] || fail "the screen stayed blank"
echo "screenshot $shot: standard deviation $sd, $colours colours"

kill -TERM "$prog_pid"
rc=0
wait "$prog_pid" || rc=$?
prog_pid=""
[ "$rc" -eq 0 ] || { cat "$work/stderr" >&2; fail "exit code $rc after SIGTERM"; }
in_order "${start_lines[@]}" "VKE| Graphics closed." "KVR| ------------- Завершение -------------" \
  "KVR| ------------- Ок -------------" || fail "shutdown lines missing"
# Everything the loaders ask for at start-up is in the generated sets.
if missing=$(log_text | grep -E 'Cannot load|Bad font|Нет |missing|Ошибка|Failed'); then
  fail "the start-up reported missing files: $missing"
fi
echo "window test passed"
