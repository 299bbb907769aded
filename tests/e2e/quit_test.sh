#!/usr/bin/env bash
# The ways out of a running game and the exit save: closing the window and
# SIGTERM end the program normally without writing "Last_before_exit.kvs";
# the game menu's Exit writes it.
# Usage: quit_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

exit_save="$prog/data/save/last_before_exit.kvs"
no_exit_save() { [ ! -e "$exit_save" ] || fail "$1 wrote the exit save"; }
# A game in play: both players landed, the first one's turn.
into_play() {
  start_program
  start_two_player_game
  pass_handover alpha1
}

start_xvfb
fresh_program

step "closing the window in play"
into_play
"$tools_dir/close_window" || fail "the window could not be asked to close"
expect_normal_exit "closing the window"
no_exit_save "closing the window"

step "SIGTERM in play"
into_play
kill -TERM "$prog_pid"
expect_normal_exit "SIGTERM"
no_exit_save "SIGTERM"

step "the game menu's Exit in play"
into_play
key Escape
wait_widget 20 "the game menu" 21 0 $((G_X + 210)) $((G_Y + 75))
click $((G_X + 135)) $((G_Y + 209))
expect_normal_exit "the game menu's exit"
[ -f "$exit_save" ] || fail "the game menu's exit wrote no exit save: $(ls "$prog/data/save")"
echo "quit test passed"
