#!/usr/bin/env bash
# A fight in the window: a saved game (written by make_factory_save) holds a
# tank of red's beside an infantry of blue's; the tank, chosen, fires on the
# infantry until it is destroyed. Every wait is on the game's own state: the
# chosen unit's statistics, which change only when a shot lands, and the
# saved game, which tells which units are left. The flash and the explosions
# last a fraction of a second, so no screen grab is sure to meet them on a
# busy machine; their pictures are held by the media set's tests.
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

# The frame's statistics of the chosen unit (Stats_box of the layout).
stats=($((screen_w - 186)) 276 174 144)

step "the tank is chosen: its statistics show"
wait_change 60 "the tank's statistics" "${stats[@]}" -- click "$(cell_x "$tank_x")" "$(cell_y "$tank_y")"
rest_pointer

# One shot at the target: the tank's shots and ammunition drop when it lands.
# The pointer leaves at once, so that it covers nothing of the map.
fire_once() { # SHOT
  xdotool mousemove "$(cell_x "$target_x")" "$(cell_y "$target_y")"
  sleep 0.3
  wait_change 60 "shot $1 landing" "${stats[@]}" -- xdotool click 1 mousemove $((screen_w - 60)) $((screen_h / 2))
  grab "$work/shot$1.png"
}

# The game saved from the game menu, and what the save holds.
probe_save() { # NAME
  key Escape
  wait_widget 20 "the game menu" 21 0 $((G_X + 210)) $((G_Y + 75))
  click $((G_X + 90)) $((G_Y + 85))
  retype "$1"
  click $((G_X + 247)) $((G_Y + 88))
  wait_log 60 "Игра сохранена"
  # The box that tells it goes with a click, then Escape closes the game
  # menu: the program takes the two in the order they came.
  click $((screen_w / 2)) 10
  key Escape
  wait_widget_gone 20 "the game menu closing" 21 0 $((G_X + 210)) $((G_Y + 75))
  on_map
  "$tools_dir/save_probe" "$prog/data" "$prog/data/save/$1.kvs" "$work/probe" >"$work/$1.txt" ||
    fail "save_probe: the save $1 does not load"
}
unit_at() { grep -q "type $1 at $2 $3 " "$work/$4.txt"; }

step "the first shot hits: the infantry stands with hits lost"
fire_once 1
probe_save fight1
unit_at infantry "$target_x" "$target_y" fight1 || fail "one shot destroyed the infantry: $(cat "$work/fight1.txt")"

step "the second shot destroys it"
fire_once 2
gone=""
for try in 1 2 3 4 5 6; do
  probe_save "fight2_$try"
  if ! unit_at infantry "$target_x" "$target_y" "fight2_$try"; then gone=$try; break; fi
done
[ -n "$gone" ] || fail "the infantry still stands after two shots: $(cat "$work/fight2_6.txt")"
unit_at tank "$tank_x" "$tank_y" "fight2_$gone" || fail "the tank is gone: $(cat "$work/fight2_$gone.txt")"
grab "$work/after.png"

step "a normal exit by Alt+F4"
chord alt F4
expect_normal_exit "Alt+F4 in the game"
echo "fight test passed"
