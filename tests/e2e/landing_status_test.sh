#!/usr/bin/env bash
# The status line in the window: the first player's landing turn shows its
# two lines ("Turn 0." and the landing request) in a darkened box across the
# top of the map; a landing off the map's edge is refused and the box then
# holds the one line that says why.
# Usage: landing_status_test.sh PROGRAM_DIR TOOLS_DIR
app_dir=$1
tools_dir=$2
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
fresh_program
start_program

step "the lobby and the first player's set-up"
start_new_game
set_up_player Anna alpha1 3

field_l=$(layout GameField-Left) field_t=$(layout GameField-Top)
# The box starts 22 rows below the field's top, 11 rows a line and 14 more.
# Rows 18..23 of it lie below the first line's text (in a box of one line),
# rows 30..35 below the second's; rows 48..58 are never in a box of two lines.
row_mean() { # FILE FIRST_ROW ROWS
  convert "$1" -crop "300x$3+$((field_l + 20))+$((field_t + 22 + $2))" +repage -colorspace Gray \
    -format "%[fx:mean]" info:
}
darker() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(b > 0.02 && a < 0.8 * b) }'; }
# LINES: the box holds that many lines (1 or 2).
box_lines() { # FILE LINES
  local first second below
  first=$(row_mean "$1" 18 6) second=$(row_mean "$1" 30 6) below=$(row_mean "$1" 48 10)
  echo "   rows below line 1: $first, line 2: $second, outside: $below"
  if [ "$2" = 2 ]; then darker "$second" "$below"; else darker "$first" "$below" && ! darker "$second" "$below"; fi
}

# The box stays until the next click: the screen is grabbed until it shows.
box_shows() { # FILE LINES
  grab "$1"
  box_lines "$1" "$2"
}

step "the landing request in the status line"
rest_pointer
poll 30 box_shows "$work/landing.png" 2 || fail "no status box of two lines over the map (see $work/landing.png)"

step "a landing off the map's edge is refused and the status line says so"
# The whole map shows in the field at the landing's zoom: a click on the
# field's left column picks a cell of the map's first column, whose landing
# block reaches past the edge.
click $((field_l + 3)) $((field_t + (screen_h - field_t) / 2))
rest_pointer
poll 30 box_shows "$work/refused.png" 1 || fail "the refused landing left no status box of one line (see $work/refused.png)"
# The turn is still the landing's: no handover came.
widget_shown 19 0 $((H_X + 25)) $((H_Y + 36)) && fail "the landing at the edge was taken"

step "a normal exit by Alt+F4"
chord alt F4
expect_normal_exit "Alt+F4 on the map"
echo "landing status test passed"
