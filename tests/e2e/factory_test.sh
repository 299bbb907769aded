#!/usr/bin/env bash
# A factory delivers a unit in the window: a saved game of a first base
# (written by make_factory_save through the core's commands) whose light
# vehicle works has one turn left on a scout loads from the saved-games
# page; turns end by Enter until the works' job is done; a click on the
# works and one on the cell beside it bring the scout out, and the next
# autosave holds it.
# Usage: factory_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
fresh_program
first_base_save factory
start_program

probe_save() { "$tools_dir/save_probe" "$app_dir/data" "$1" "$work/probe" || fail "save_probe cannot read $1"; }
works_line() { probe_save "$1" | awk -v id="$works" '$1 == "unit" && $2 == id'; }
autosave() { compgen -G "$prog/data/save/autosave-*.kvs" | head -n1 || true; }

step "the save loads from the saved-games page"
load_newest_save factory
pass_handover

step "turns end by Enter until the works has finished the scout"
done_job=""
for _ in 1 2 3; do
  key Return
  pass_handover  # blue's turn
  key Return
  pass_handover  # red's again
  save=$(autosave)
  [ -n "$save" ] || fail "no autosave in data/save: $(ls "$prog/data/save")"
  line=$(works_line "$save")
  echo "   $line"
  case "$line" in *" done 1") done_job=1; break ;; esac
done
[ -n "$done_job" ] || fail "the works did not finish its scout: $line"

step "the scout comes out beside the works"
set_landing_view "$land_x" "$land_y" "$map_w" "$map_h"
read -r wx wy < <(awk '{ print $8, $9 }' <<<"$line")
click "$(cell_x "$wx")" "$(cell_y "$wy")"
rest_pointer
sleep 1
click "$(cell_x "$exit_x")" "$(cell_y "$exit_y")"
rest_pointer
sleep 1
key Return
pass_handover
probe_save "$(autosave)" >"$work/delivered.txt"
grep -q "^unit [0-9]* owner 0 type scout at $exit_x $exit_y " "$work/delivered.txt" ||
  fail "no scout of red at $exit_x $exit_y: $(grep -e scout -e "^unit $works " "$work/delivered.txt")"
works_line "$(autosave)" | grep -q " done 0$" || fail "the works still holds a finished job"

step "a normal exit by Alt+F4"
chord alt F4
expect_normal_exit "Alt+F4 in the game"
echo "factory test passed"
