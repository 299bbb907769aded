#!/usr/bin/env bash
# The installed game: cmake --install makes a folder of its own with the
# program and its data and media sets; the program starts there, plays a
# game to the first turn and keeps its settings and saves in that folder.
# Usage: installed_test.sh BUILD_DIR TOOLS_DIR
build_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

step "install into a folder of its own"
cmake --install "$build_dir" --prefix "$prog" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
[ -x "$prog/korvanormis" ] && [ -f "$prog/data/rules.cfg" ] && [ -d "$prog/kvmedia" ] ||
  fail "the installed folder lacks the program or its sets: $(ls "$prog")"
ls "$prog/data/save"/*.kvs >/dev/null 2>&1 && fail "saves of the build's runs were installed"
[ -e "$prog/korvano.cfg" ] && fail "the build's settings were installed"

step "the installed program starts and plays"
start_xvfb
start_program
start_two_player_game
pass_handover alpha1
kill -TERM "$prog_pid"
expect_normal_exit "SIGTERM in play"
[ -f "$prog/korvano.cfg" ] || fail "no settings written in the installed folder"
ls "$prog/data/save"/*.kvs >/dev/null 2>&1 || fail "no save written in the installed folder's data/save"
echo "installed test passed"
