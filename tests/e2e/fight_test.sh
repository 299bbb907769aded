#!/usr/bin/env bash
# A fight shows in the window: a saved game (written by make_factory_save)
# holds a tank of red's beside an infantry of blue's; the tank, chosen, fires
# on the infantry until it is destroyed. The frames grabbed after each shot
# show the muzzle flash on the tank's cell and the explosion on the target's
# cell, at zoom 1 where a cell is 64 pixels.
# Usage: fight_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
fresh_program
first_base_save fight
[ -n "${target_y:-}" ] || fail "make_factory_save staged no fight: $(cat "$work/saves.txt")"
start_program

step "the save loads from the saved-games page"
load_newest_save fight
pass_handover
set_landing_view "$land_x" "$land_y" "$map_w" "$map_h"

# The most fire (red, orange and yellow, little blue: grass, rubble, smoke and
# the units' paint have none) a cell shows over SECONDS, watched by
# screen_probe in the background into FILE.
watch_fire() { # SECONDS CELL_X CELL_Y FILE
  "$tools_dir/screen_probe" fire "$1" $(($(cell_x "$2") - 32)) $(($(cell_y "$3") - 32)) 64 64 >"$4" &
  watchers+=($!)
}

step "the tank is chosen; no fire yet"
click "$(cell_x "$tank_x")" "$(cell_y "$tank_y")"
rest_pointer
sleep 1
watchers=()
watch_fire 0.5 "$tank_x" "$tank_y" "$work/flash0.txt"
watch_fire 0.5 "$target_x" "$target_y" "$work/blast0.txt"
wait "${watchers[@]}"
[ "$(cat "$work/flash0.txt")" = 0 ] || fail "fire on the tank before a shot"
[ "$(cat "$work/blast0.txt")" = 0 ] || fail "fire on the target before a shot"

step "shots until the target explodes"
flash=0 blast=0 frames=0
for shot in 1 2 3 4; do
  xdotool mousemove "$(cell_x "$target_x")" "$(cell_y "$target_y")"
  sleep 0.3
  watchers=()
  watch_fire 5 "$tank_x" "$tank_y" "$work/flash$shot.txt"
  watch_fire 5 "$target_x" "$target_y" "$work/blast$shot.txt"
  # Away at once, so that the aiming pointer covers nothing of the frames.
  xdotool click 1 mousemove $((screen_w - 60)) $((screen_h / 2))
  for i in 0 1 2 3; do
    grab "$work/shot$shot-$i.png"
    frames=$((frames + 1))
  done
  wait "${watchers[@]}"
  n=$(cat "$work/flash$shot.txt")
  [ "${n:-0}" -gt "$flash" ] && flash=$n
  n=$(cat "$work/blast$shot.txt")
  [ "${n:-0}" -gt "$blast" ] && blast=$n
  # A fireball fills a good part of the cell (the cell had no fire before).
  [ "$blast" -ge 150 ] && break
  sleep 1
done
echo "   $frames frames: most fire on the tank $flash pixels, on the target $blast"
[ "$flash" -ge 20 ] || fail "no muzzle flash on the tank (see $work/shot1-*.png)"
[ "$blast" -ge 150 ] || fail "no explosion on the target (see $work/shot*-*.png)"

step "a normal exit by Alt+F4"
chord alt F4
expect_normal_exit "Alt+F4 in the game"
echo "fight test passed"
