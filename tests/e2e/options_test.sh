#!/usr/bin/env bash
# The options page in the window: a new screen size through "apply" (which
# ends the program) and a check box; both are in the settings file, and the
# next start opens the window at that size with the box as it was left. The
# first window fits inside the desktop with room for a window manager's
# frame; the desktop's own size chosen for a window opens as that first
# window, so that the frame stays on the screen.
# Usage: options_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

setting() { iconv -f CP1251 -t UTF-8 "$prog/korvano.cfg" | sed -n "s/^$1=\([0-9]*\).*/\1/p" | head -n1; }
# The unit shadows check box ("op-shadows", setting "Тени") and its frame:
# 1 checked, 0 clear.
shadows_box() { echo $((P_X + 230)) $((P_Y + 200)); }
shadows_frame() {
  local x y
  read -r x y < <(shadows_box)
  if widget_shown 28 1 "$x" "$y" 0; then echo 1; elif widget_shown 28 0 "$x" "$y" 0; then echo 0; else echo none; fi
}

apply_size() { # W H: typed into the size boxes of the open options page, then "apply"
  click $((P_X + 525)) $((P_Y + 113))
  retype "$1"
  click $((P_X + 590)) $((P_Y + 113))
  retype "$2"
  click $((P_X + 529)) $((P_Y + 143))
}

start_xvfb
fresh_program
start_program
desk_w=${E2E_SCREEN%x*} desk_h=${E2E_SCREEN#*x}
[ "$screen_w" -lt "$desk_w" ] && [ "$screen_h" -lt "$desk_h" ] && [ "$screen_w" -ge 640 ] && [ "$screen_h" -ge 480 ] ||
  fail "the first window is ${screen_w}x${screen_h}: it does not fit inside the ${E2E_SCREEN} desktop with room for a frame"
first_w=$screen_w first_h=$screen_h
on_main_menu
key o
wait_widget 30 "the options page" 18 0 $((P_X + 434)) $((P_Y + 130))

step "the shadows box changes"
before=$(shadows_frame)
[ "$before" != none ] || fail "no shadows check box on the options page"
read -r bx by < <(shadows_box)
click $((bx + 8)) $((by + 8))
rest() { xdotool mousemove $((screen_w - 20)) 10; }
rest
after=$((1 - before))
wait_widget 10 "the shadows box turned to $after" 28 "$after" "$bx" "$by" 0

step "a new screen size through apply"
apply_size 800 600
expect_normal_exit "apply"
[ "$(setting "РазпоX")" = 800 ] && [ "$(setting "РазпоY")" = 600 ] ||
  fail "the settings hold $(setting "РазпоX") x $(setting "РазпоY"), not 800 x 600"
[ "$(setting "Тени")" = "$after" ] || fail "the settings hold Тени=$(setting "Тени"), not $after"

step "the next start keeps them"
start_program
[ "$screen_w" -eq 800 ] && [ "$screen_h" -eq 600 ] || fail "the window is ${screen_w}x${screen_h}, not 800x600"
on_main_menu
key o
wait_widget 30 "the options page at 800 x 600" 18 0 $((P_X + 434)) $((P_Y + 130))
rest
[ "$(shadows_frame)" = "$after" ] || fail "the shadows box shows $(shadows_frame) at the next start, not $after"

step "the desktop's own size, chosen for a window, opens inside the room for a frame"
apply_size "$desk_w" "$desk_h"
expect_normal_exit "apply of the desktop's size"
[ "$(setting "РазпоX")" = "$desk_w" ] && [ "$(setting "РазпоY")" = "$desk_h" ] ||
  fail "the settings hold $(setting "РазпоX") x $(setting "РазпоY"), not $E2E_SCREEN"
start_program
[ "$screen_w" -eq "$first_w" ] && [ "$screen_h" -eq "$first_h" ] ||
  fail "the window is ${screen_w}x${screen_h}, not the first window's ${first_w}x${first_h}"
on_main_menu
key Escape
expect_normal_exit "Esc on the main menu"
[ "$(setting "РазпоX")" = "$first_w" ] && [ "$(setting "РазпоY")" = "$first_h" ] && [ "$(setting "Тени")" = "$after" ] ||
  fail "the settings hold $(setting "РазпоX") x $(setting "РазпоY"), Тени=$(setting "Тени") at the last end"
echo "options test passed"
