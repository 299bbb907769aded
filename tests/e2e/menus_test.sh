#!/usr/bin/env bash
# The menus in the window: a key on the main menu quits; Esc leads back
# through the menu levels (options, new game, map list) and quits from the
# main menu; Alt+C writes a screenshot; Alt+F4 quits. Every start is a fresh
# copy of the program folder; every end is a normal one.
# Usage: menus_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb

step "a key quits from the main menu"
fresh_program
start_program
on_main_menu
key e
expect_normal_exit "the key E on the main menu"

step "Esc through the menu levels"
fresh_program
start_program
on_main_menu
key o
wait_widget 30 "the options page" 18 0 $((P_X + 434)) $((P_Y + 130))
key Escape
on_main_menu
key n
wait_widget 30 "the new game page" 18 0 $((P_X + 225)) $((P_Y + 440))
key m
# The map list's arrows stand at their ends with three maps: both pressed.
wait_widget 30 "the map list" 29 2 $((P_X + 600)) $((P_Y + 50)) 0
key Escape
wait_widget 30 "the new game page after Esc" 18 0 $((P_X + 225)) $((P_Y + 440))
key Escape
on_main_menu
prog_running || fail "the program ended before the last Esc"
key Escape
expect_normal_exit "Esc on the main menu"

step "Alt+C writes a screenshot, Alt+F4 quits"
fresh_program
start_program
on_main_menu
chord alt c
# Written whole: the picture reads at the screen's size.
shot_written() {
  local f
  f=$(compgen -G "$prog/screenshot-*.bmp" | head -n1) &&
    [ "$(identify -format '%wx%h' "$f" 2>/dev/null)" = "${screen_w}x${screen_h}" ]
}
poll 10 shot_written || fail "Alt+C wrote no screenshot-*.bmp"
shot=$(compgen -G "$prog/screenshot-*.bmp" | head -n1)
[ "$(identify -format '%wx%h' "$shot")" = "${screen_w}x${screen_h}" ] || fail "the screenshot is not of the screen's size"
# The main menu's corner holds its buttons: never one flat colour.
not_blank "$shot" "300x250+$M_X+$M_Y" || fail "the main menu in the screenshot is blank"
chord alt F4
expect_normal_exit "Alt+F4 on the main menu"
echo "menus test passed"
