#!/usr/bin/env bash
# Plays the built program under Xvfb to a game in progress (two players
# through the lobby, set-up, clan and shop pages, both landed, the first
# player's turn, in English) and writes the window as the README's picture.
# Usage: bash tools/readme_screenshot.sh [BUILD_DIR] [OUT_PNG]
# BUILD_DIR is a build with the tests on (default build/test): the program
# folder app/ and tests/screen_probe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
out=${2:-$root/docs/screenshot.png}
app_dir="$build/app"
tools_dir="$build/tests"
[ -x "$app_dir/korvanormis" ] && [ -x "$tools_dir/screen_probe" ] ||
  { echo "build $build first (with -DKO_TESTS=ON)" >&2; exit 1; }
source "$root/tests/e2e/e2e_lib.sh"

start_xvfb
fresh_program
start_program
# The picture shows the game in English: the options page's "Eng".
on_main_menu
key o
wait_widget 30 "the options page" 18 0 $((P_X + 434)) $((P_Y + 130))
click $((P_X + 128)) $((P_Y + 132))
key Escape
start_two_player_game
pass_handover alpha1
# The pointer on the map beside the base; the frame settles.
xdotool mousemove $((screen_w / 2 - 120)) $((screen_h / 2 - 60))
sleep 3
mkdir -p "$(dirname "$out")"
grab "$out"
not_blank "$out" || fail "the picture is blank"
chord alt F4
expect_normal_exit "Alt+F4"
echo "wrote $out"
