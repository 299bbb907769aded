#!/usr/bin/env bash
# A whole hot-seat game in the window: a new game of two players with
# passwords through the lobby, set-up, clan and shop pages; both land; turns
# pass through the handover with a wrong and a right password; the autosave
# appears; a unit moves; a dialog closes by a right click; a screenshot by
# key; a save from the game menu; a normal exit; at the next start that save
# loads back from the saved-games page behind its player's password.
# Usage: game_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
fresh_program
start_program

step "the lobby, set-up, clan and shop of both players, both landings"
start_two_player_game
step "handover to the first player: a wrong password, then the right one"
click $((H_X + 300)) $((H_Y + 56))
type_text wrong9
click $((H_X + 120)) $((H_Y + 45))
wait_log 20 "Неверный пароль"
key Return
pass_handover alpha1
log_has "Неверный пароль" || fail "the wrong password was not refused"

step "the autosave of the turn"
autosave=$(compgen -G "$prog/data/save/autosave-*.kvs" | head -n1 || true)
[ -n "$autosave" ] || fail "no autosave in data/save: $(ls "$prog/data/save")"
probe_save() { "$tools_dir/save_probe" "$app_dir/data" "$1" "$work/probe" || fail "save_probe cannot read $1"; }
probe_save "$autosave" >"$work/autosave.txt"
grep -q "^game .* state 1 turn 1 current 0 players 2" "$work/autosave.txt" || fail "autosave: $(cat "$work/autosave.txt")"
grep -q "^player 0 Anna landed 1" "$work/autosave.txt" || fail "autosave: $(cat "$work/autosave.txt")"
grep -q "^player 1 Boris landed 1" "$work/autosave.txt" || fail "autosave: $(cat "$work/autosave.txt")"

step "a unit moves"
# The view is centred on the corner of the landing cell at zoom 1, one cell
# a tile of 64 pixels; the field's margins come from the theme's layout.
field_l=$(layout GameField-Left) field_t=$(layout GameField-Top)
field_r=$(layout GameField-Right) field_b=$(layout GameField-Bottom)
centre_x=$((field_l + (screen_w - field_l - field_r) / 2))
centre_y=$((field_t + (screen_h - field_t - field_b) / 2))
read -r land_x land_y < <(sed -n 's/^player 0 Anna landed 1 at \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$work/autosave.txt")
cell_x() { echo $((centre_x + ($1 - land_x) * 64 + 32)); }
cell_y() { echo $((centre_y + ($1 - land_y) * 64 + 32)); }
# The leftmost constructor of the first player alone on its cell.
read -r unit ux uy < <(awk '$1 == "unit" && $4 == 0 && $6 == "constructor" { n[$8 " " $9]++; u[$8 " " $9] = $2 }
                       END { for (c in n) if (n[c] == 1) print u[c], c }' "$work/autosave.txt" | sort -k2n | head -n1)
[ -n "${unit:-}" ] || fail "no constructor of the first player stands alone: $(cat "$work/autosave.txt")"
click "$(cell_x "$ux")" "$(cell_y "$uy")"
rest_pointer
sleep 1
# A cell two away, one after the other until the unit leaves its cell (the
# map may hold rock there).
unit_box=($(($(cell_x "$ux") - 24)) $(($(cell_y "$uy") - 24)) 48 48)
for to in "-2 0" "-2 -2" "0 -2" "-2 2" "0 2" "2 0"; do
  read -r dx dy <<<"$to"
  watch_change 6 "${unit_box[@]}"
  leave=$change_pid
  click "$(cell_x $((ux + dx)))" "$(cell_y $((uy + dy)))"
  rest_pointer
  wait "$leave" && break
done
sleep 2
# Alt+I opens the unit information only for a selected unit; a right click
# closes it.
key alt+i
D_X=$(page_x 640) D_Y=$(page_y 480)
wait_widget 20 "the unit information" 23 0 $((D_X + 484)) $((D_Y + 453))
right_click $((screen_w / 2)) $((screen_h / 2))
wait_widget_gone 20 "the right click on the unit information" 23 0 $((D_X + 484)) $((D_Y + 453))

step "a screenshot by key"
chord alt c
# Written whole: the picture reads at the screen's size.
shot_written() {
  local f
  f=$(compgen -G "$prog/screenshot-*.bmp" | head -n1) &&
    [ "$(identify -format '%wx%h' "$f" 2>/dev/null)" = "${screen_w}x${screen_h}" ]
}
poll 10 shot_written || { grab "$work/no-shot.png"; fail "Alt+C wrote no screenshot-*.bmp"; }
shot=$(compgen -G "$prog/screenshot-*.bmp" | head -n1)
not_blank "$shot" || fail "the screenshot $shot is blank"
[ "$(identify -format '%wx%h' "$shot")" = "${screen_w}x${screen_h}" ] || fail "the screenshot is not of the screen's size"

step "the end of the turn: handover to the second player, the right password"
key Return
on_handover
click $((H_X + 300)) $((H_Y + 56))
retype beta2
click $((H_X + 120)) $((H_Y + 45))
on_map
probe_save "$autosave" >"$work/autosave2.txt"
grep -q "^game .* state 1 turn 1 current 1 players 2" "$work/autosave2.txt" ||
  fail "the autosave is not the second player's turn: $(head -n1 "$work/autosave2.txt")"
moved=$(awk -v id="$unit" '$1 == "unit" && $2 == id { print $8, $9 }' "$work/autosave2.txt")
[ -n "$moved" ] && [ "$moved" != "$ux $uy" ] || fail "unit $unit did not move from $ux $uy (now: ${moved:-gone})"
echo "   unit $unit moved from $ux $uy to $moved"

step "a save from the game menu"
key Escape
wait_widget 20 "the game menu" 21 0 $((G_X + 210)) $((G_Y + 75))
click $((G_X + 90)) $((G_Y + 85))
retype e2e_save
click $((G_X + 247)) $((G_Y + 88))
wait_log 30 "Игра сохранена"
key Return
[ -f "$prog/data/save/e2e_save.kvs" ] || fail "no data/save/e2e_save.kvs: $(ls "$prog/data/save")"
probe_save "$prog/data/save/e2e_save.kvs" >"$work/saved.txt"
grep -q "^game .* current 1 players 2" "$work/saved.txt" || fail "e2e_save: $(head -n1 "$work/saved.txt")"

step "a normal exit by Alt+F4"
chord alt F4
expect_normal_exit "Alt+F4 in the game"
[ ! -e "$prog/data/save/last_before_exit.kvs" ] || fail "Alt+F4 wrote the exit save"
if log_text | grep -q "state: "; then fail "the state check found faults: $(log_text | grep "state: " | head -n5)"; fi

step "the next start loads the save from the saved-games page"
start_program
load_newest_save e2e_save
# The save was made in Boris's turn: his password opens it, as at a handover.
on_handover
click $((H_X + 300)) $((H_Y + 56))
retype beta2
click $((H_X + 120)) $((H_Y + 45))
on_map 120
key Escape
wait_widget 20 "the game menu" 21 0 $((G_X + 210)) $((G_Y + 75))
# "mm-cexit" saves the game as the exit save and ends the program.
click $((G_X + 135)) $((G_Y + 209))
expect_normal_exit "the game menu's exit"
probe_save "$prog/data/save/last_before_exit.kvs" >"$work/exit.txt"
diff <(grep -v "^game" "$work/saved.txt") <(grep -v "^game" "$work/exit.txt") >&2 ||
  fail "the loaded game differs from the save"
echo "game test passed"
