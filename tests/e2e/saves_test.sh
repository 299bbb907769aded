#!/usr/bin/env bash
# Saves and loads that fail leave the game playing and say so: a damaged
# save chosen over a running game is refused and the game goes on; with the
# save folder made unwritable (a file where the folder was, which root
# cannot write into either) the game menu's save shows the error and no
# "saved" box, "save and exit" stays in the game, and the autosave at the
# change of turn is told on screen; the game goes on to the next player.
# Usage: saves_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
fresh_program
start_program

step "a game in play"
start_two_player_game
click $((H_X + 300)) $((H_Y + 56))
type_text alpha1
click $((H_X + 120)) $((H_Y + 45))
on_map
autosave=$(compgen -G "$prog/data/save/autosave-*.kvs" | head -n1 || true)
[ -n "$autosave" ] || fail "no autosave in data/save: $(ls "$prog/data/save")"

game_menu() {
  key Escape
  wait_widget 20 "the game menu" 21 0 $((G_X + 210)) $((G_Y + 75))
}
save_from_menu() { # NAME
  click $((G_X + 90)) $((G_Y + 85))
  retype "$1"
  click $((G_X + 247)) $((G_Y + 88))
}
# Any press takes an error box away.
dismiss_box() { click $((screen_w / 2)) 10; sleep 0.5; }

step "a damaged save chosen over the running game is refused"
game_menu
# A save rescans the list, which then holds it first, the newest; then one
# Base64 character of its second block changes.
save_from_menu e2e_ok
wait_log 30 "Игра сохранена"
PYENV_VERSION=system python3 - "$prog/data/save/e2e_ok.kvs" <<'PY'
import sys
f = bytearray(open(sys.argv[1], 'rb').read())
p = f.index(b'KSVX') + (len(f) - f.index(b'KSVX')) // 2
f[p] = ord('B') if f[p] == ord('A') else ord('A')
open(sys.argv[1], 'wb').write(f)
PY
dismiss_box
click $((G_X + 80)) $((G_Y + 209))
wait_widget 20 "the saved-games dialog" 21 0 $((P_X + 535)) $((P_Y + 443))
key Home
# The first OK over a game asks again, the second loads.
click $((P_X + 572)) $((P_Y + 456))
wait_log 10 "Нажмите ещё раз"
dismiss_box
click $((P_X + 572)) $((P_Y + 456))
wait_log 60 "Не удаётся загрузить /kvrruntime/data/save/e2e_ok.kvs"
sleep 2
prog_running || fail "the program ended on the damaged save"
log_has "Игра завершена" && fail "the damaged save ended the running game"
grab "$work/refused.png"
dismiss_box
on_map

step "saves into an unwritable save folder"
mv "$prog/data/save" "$work/save.kept"
printf 'not a folder' >"$prog/data/save"
game_menu
save_from_menu e2e_fail
wait_log 30 "Игра не сохранена: e2e_fail"
[ "$(log_count "Игра сохранена")" = 1 ] || fail "a failed save said the game was saved"
grab "$work/not_saved.png"
dismiss_box
# "mm-cexit": the exit save fails, so the program stays.
click $((G_X + 135)) $((G_Y + 209))
wait_log 30 "Игра не сохранена: Last_before_exit"
sleep 2
prog_running || fail "save and exit quit after a failed save"
dismiss_box
key Escape
on_map

step "the failed autosave is told, the game goes on to the next player"
key Return
on_handover
click $((H_X + 300)) $((H_Y + 56))
retype beta2
click $((H_X + 120)) $((H_Y + 45))
wait_log 30 "Автосохранение не записано: data/save/Autosave-"
grab "$work/autosave_failed.png"
dismiss_box
on_map
rm "$prog/data/save"
mv "$work/save.kept" "$prog/data/save"

step "a normal exit by Alt+F4"
chord alt F4
expect_normal_exit "Alt+F4 in the game"
echo "saves test passed"
