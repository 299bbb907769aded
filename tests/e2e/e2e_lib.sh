# Shared by the end-to-end cases (sourced, not run): one Xvfb per case, the
# built program in a fresh copy of its folder with its own home, input by
# xdotool, waits that poll the log or the screen, failures that show the log
# tail.
# The case sets app_dir (the build's program folder) and tools_dir (the
# folder of save_probe and screen_probe) before sourcing.
set -euo pipefail

# Under X the x11 driver's own allocations leak inside libX11.
: "${LSAN_OPTIONS:=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp}"
export LSAN_OPTIONS
work=$(mktemp -d)
prog="$work/prog"
export HOME="$work/home"
mkdir -p "$HOME"
xvfb_pid=""
prog_pid=""
prog_rc=""
run_no=0
# The screen Xvfb offers. The first window fits inside it with room for a
# window manager's frame (16 columns, 80 rows): 1024 x 768, the size the
# cases' positions are written for.
: "${E2E_SCREEN:=1040x848}"

e2e_cleanup() {
  [ -n "$prog_pid" ] && kill -KILL "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then echo "work folder kept: $work" >&2; else rm -rf "$work"; fi
}
trap e2e_cleanup EXIT

log_text() { [ -f "$prog/kvr.log" ] && iconv -f CP1251 -t UTF-8 "$prog/kvr.log" || true; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- log tail (run $run_no)" >&2
  log_text | tail -n 25 >&2
  for f in stderr xvfb.err; do
    [ -s "$work/$f" ] && { echo "--- $f" >&2; tail -n 40 "$work/$f" >&2; }
  done
  [ -n "${E2E_SHOTS:-}" ] && grab "$E2E_SHOTS/fail-$(date +%s).png" 2>/dev/null || true
  exit 1
}

step() { echo "== $*"; }

# -noreset: a server that resets when its last client leaves refuses the
# connections made meanwhile, and the program, xdotool and the probes come
# and go all the time.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.err" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# A fresh program folder: the program and its generated data and media sets.
fresh_program() {
  rm -rf "$prog"
  mkdir -p "$prog"
  cp "$app_dir/korvanormis" "$prog/"
  for d in data kvmedia korvan; do
    [ -d "$app_dir/$d" ] && cp -r "$app_dir/$d" "$prog/"
  done
  return 0
}

# The wanted fixed substrings appear in the log in this order.
in_order() {
  local text want
  text=$(log_text)
  for want in "$@"; do
    case "$text" in *"$want"*) text=${text#*"$want"} ;; *) return 1 ;; esac
  done
  return 0
}
log_has() { log_text | grep -qF -- "$1"; }
log_count() { log_text | grep -cF -- "$1" || true; }

prog_running() { [ -n "$prog_pid" ] && kill -0 "$prog_pid" 2>/dev/null; }

# Polls the test given as a command until it succeeds, for SECONDS at most.
poll() {
  local end=$((SECONDS + $1))
  shift
  while [ "$SECONDS" -le "$end" ]; do
    "$@" && return 0
    prog_running || { "$@" && return 0; fail "the program ended (code $(prog_exit_code)) while waiting for: $*"; }
    sleep 0.2
  done
  return 1
}

wait_log() { # SECONDS LINE...
  local seconds=$1
  shift
  poll "$seconds" in_order "$@" || fail "no log line after ${seconds}s: $*"
}

start_lines=("KVR| КорванОрмис V" "VKE| VKE Korvan Ormis graphics V2012.03.23 started" "VKE| Loading..."
             "VKE| Finished init" "VKE| Main graphics block" "VKE| Загрузка завершена")
shutdown_lines=("VKE| Graphics closed." "KVR| ------------- Завершение -------------"
                "KVR| ------------- Ок -------------")

# Starts the program in its folder and waits for the main menu.
start_program() {
  run_no=$((run_no + 1))
  (cd "$prog" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./korvanormis) >"$work/stdout" 2>"$work/stderr" &
  prog_pid=$!
  prog_rc=""
  wait_log 120 "${start_lines[@]}"
  screen_w=0
  screen_h=0
  local geo
  for _ in $(seq 100); do
    # The program's window carries its title; the newest is this run's.
    geo=$(xdotool search --onlyvisible --name '^Korvan Ormis' 2>/dev/null | tail -n1 |
          xargs -r -I{} xdotool getwindowgeometry --shell {} 2>/dev/null || true)
    [ -n "$geo" ] && break
    sleep 0.1
  done
  [ -n "$geo" ] || fail "no window of the program"
  screen_w=$(sed -n 's/^WIDTH=//p' <<<"$geo" | head -n1)
  screen_h=$(sed -n 's/^HEIGHT=//p' <<<"$geo" | head -n1)
  # The pointer rests on the window so that it has the keyboard focus.
  xdotool mousemove $((screen_w / 2)) 4
  set_corners
}

prog_exit_code() {
  if [ -z "$prog_rc" ] && [ -n "$prog_pid" ] && ! kill -0 "$prog_pid" 2>/dev/null; then
    prog_rc=0
    wait "$prog_pid" || prog_rc=$?
  fi
  echo "${prog_rc:-running}"
}

# Waits for the program to end by itself; it must end with code 0 and the
# shutdown lines.
expect_normal_exit() {
  local why=$1 end=$((SECONDS + 60))
  while [ "$SECONDS" -le "$end" ] && prog_running; do sleep 0.2; done
  prog_running && fail "the program did not end after $why"
  local rc
  rc=$(prog_exit_code)
  prog_pid=""
  cp "$prog/kvr.log" "$work/kvr-run$run_no.log" 2>/dev/null || true
  [ "$rc" -eq 0 ] || fail "exit code $rc after $why"
  in_order "${shutdown_lines[@]}" || fail "shutdown lines missing after $why"
  echo "   ended with code 0 after $why"
}

# Input. Positions are window positions; the window stands at (0, 0).
key() { xdotool key --delay 80 "$@"; sleep 0.2; }
# A key with a modifier held around both its press and its release: the
# release keys (Alt+C, Alt+F4) look at the modifier when the key goes up,
# and a chord of "xdotool key" lets go of the modifier first.
chord() { # MODIFIER KEY
  xdotool keydown "$1"
  sleep 0.2
  xdotool key "$2"
  sleep 0.2
  xdotool keyup "$1"
  sleep 0.2
}
type_text() { xdotool type --delay 80 "$1"; sleep 0.2; }
click() { # X Y [BUTTON]
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool click "${3:-1}"
  sleep 0.2
}
# Clears a text box the caret stands in and types into it.
retype() {
  xdotool key Down
  xdotool key --repeat 24 --delay 20 BackSpace
  type_text "$1"
}

# Screen grabs.
# The window stands at (0, 0): the grab is cut to it once its size is known.
grab() {
  local crop=()
  [ "${screen_w:-0}" -gt 0 ] && crop=(-crop "${screen_w}x${screen_h}+0+0" +repage)
  xwd -root -silent | convert xwd:- "${crop[@]}" "png:$1"
}
# Non-blank: more than one colour and some spread.
not_blank() { # FILE [CROP]
  local f=$1 sd colours
  local crop=()
  [ $# -ge 2 ] && crop=(-crop "$2" +repage)
  sd=$(convert "$f" "${crop[@]}" -format '%[fx:standard_deviation]' info:)
  colours=$(convert "$f" "${crop[@]}" -format '%k' info:)
  awk -v s="$sd" 'BEGIN { exit !(s > 0.01) }' && [ "$colours" -gt 8 ]
}

# Widgets are found on the screen by their pictures: the theme's strip files
# hold each widget's frames one above the other, and the 8-bit screen shows
# them with the very colours of the file. Nothing here looks at what the
# pages' painters draw.
strip_file() {
  local names=(inpbox_s rmnu btn_ut btn_long btn_thinlong btn_big btn_mid btn_midsh btn_sml btn_fat
               btn_find btn_lock btn_et checkbox btn_big_vertscroll btn_horscroll btn_vertscroll checkbox_class)
  echo "$prog/kvmedia/int/default/${names[$1 - 15]}.png"
}
strip_frames() { if [ "$1" -ge 29 ] && [ "$1" -le 31 ]; then echo 4; else echo 2; fi; }
# STRIP FRAME X Y [SLICE]: the arguments of screen_probe; a slice of six
# columns stays left of a button's caption.
probe_args() { echo "$(strip_file "$1") $(strip_frames "$1") $2 $3 $4 ${5:-6}"; }
widget_shown() { # STRIP FRAME X Y [SLICE]
  # shellcheck disable=SC2046
  "$tools_dir/screen_probe" widget 0 $(probe_args "$@")
}
# Waits for a widget to show: WHAT names the page in the failure.
wait_widget() { # SECONDS WHAT STRIP FRAME X Y [SLICE]
  local seconds=$1 what=$2
  shift 2
  # shellcheck disable=SC2046
  "$tools_dir/screen_probe" widget "$seconds" $(probe_args "$@") && return 0
  grab "$work/wait-failed.png" || true
  prog_running || fail "the program ended (code $(prog_exit_code)) while waiting for $what"
  fail "$what did not show within ${seconds}s (no widget of strip $1 at $3, $4)"
}
wait_widget_gone() { # SECONDS WHAT STRIP FRAME X Y [SLICE]
  local seconds=$1 what=$2
  shift 2
  # shellcheck disable=SC2046
  "$tools_dir/screen_probe" gone "$seconds" $(probe_args "$@") && return 0
  fail "$what: the widget of strip $1 at $3, $4 still shows after ${seconds}s"
}
# Starts screen_probe watching the region for a change and returns once it
# has taken its first look; change_pid is the probe's.
watch_change() { # SECONDS X Y W H
  local out="$work/change.$BASHPID.$RANDOM"
  "$tools_dir/screen_probe" change "$@" >"$out" &
  change_pid=$!
  probe_ready() { grep -q ready "$1" || ! kill -0 "$change_pid" 2>/dev/null; }
  poll 60 probe_ready "$out" || fail "screen_probe took no first look"
}
# Waits until the region differs from how it looks now; the input that
# changes it runs between the two calls.
wait_change() { # SECONDS WHAT X Y W H -- COMMAND...
  local seconds=$1 what=$2 x=$3 y=$4 w=$5 h=$6
  shift 7
  watch_change "$seconds" "$x" "$y" "$w" "$h"
  "$@"
  wait "$change_pid" || fail "the screen did not change within ${seconds}s: $what"
}

# Page corners: pages of W x H are centred, and while the touch toolbar
# shows, one that would lie across its column (from 105 pixels left of the
# right edge) moves left to clear it where the window has room; the main
# menu stands at the bottom; the turn handover is a 600 x 400 panel. With the
# default theme the toolbar starts shown only in windows of 1024 x 768 and
# more: in smaller ones it would cover controls.
toolbar_shown() { [ "$screen_w" -ge 1024 ] && [ "$screen_h" -ge 768 ]; }
page_x() {
  local x=$((screen_w / 2 - $1 / 2)) room=$((screen_w - 105 - $1))
  toolbar_shown && [ "$room" -ge 0 ] && [ "$x" -gt "$room" ] && x=$room
  echo "$x"
}
page_y() { echo $((screen_h / 2 - $1 / 2)); }
menu_x() { echo $((screen_w / 2 - 150)); }
menu_y() { echo $((screen_h - 250)); }

# The corners of the pages at the screen size in force.
set_corners() {
  P_X=$(page_x 640) P_Y=$(page_y 480)   # the 640 x 480 pages and dialogs
  S_X=$(page_x 400) S_Y=$(page_y 422)   # the player set-up
  H_X=$(page_x 600) H_Y=$(page_y 400)   # the turn handover
  G_X=$(page_x 300) G_Y=$(page_y 230)   # the game menu
  M_X=$(menu_x) M_Y=$(menu_y)
}
# The main menu: its button "mm-new".
on_main_menu() { wait_widget 60 "the main menu" 18 0 $((M_X + 55)) $((M_Y + 60)); }

# Pages and play.
on_map() { wait_widget "${1:-30}" "the map" 20 0 $((screen_w - 452)) 0; }
on_handover() { wait_widget 60 "the turn handover" 19 0 $((H_X + 25)) $((H_Y + 36)); }
on_setup() { wait_widget 30 "the player set-up" 21 0 $((S_X + 315)) $((S_Y + 355)); }
# The touch toolbar is always on and its latched buttons stand in for the
# mouse's: a right click latches R and releases L, clicks, and latches L
# again. Toolbar button i stands 40 pixels above button i - 1.
toolbar_button() { click $((screen_w - 83)) $((screen_h - 40 - 40 * $1)); }
right_click() { # X Y
  toolbar_button 0
  toolbar_button 1
  click "$1" "$2"
  toolbar_button 1
  toolbar_button 0
  rest_pointer
}
# A neutral place for the pointer: the frame's panel right of the map.
rest_pointer() { xdotool mousemove $((screen_w - 60)) $((screen_h / 2)); }

# A game loaded from the saved-games page: the newest save comes first,
# Home chooses it, and the log names the file as it loads.
load_newest_save() { # NAME
  on_main_menu
  key l
  wait_widget 20 "the saved-games page" 21 0 $((P_X + 535)) $((P_Y + 443))
  key Home
  click $((P_X + 572)) $((P_Y + 456))
  wait_log 120 "$1"
}
# The handover to the map: the password typed in the star box first when
# one is given; without, a player without a password passes at once.
pass_handover() { # [PASSWORD]
  on_handover
  if [ $# -ge 1 ]; then
    click $((H_X + 300)) $((H_Y + 56))
    retype "$1"
  fi
  click $((H_X + 120)) $((H_Y + 45))
  on_map 120
}

# The saves of make_factory_save: the factory's (and with "fight" the
# fight's) written into the work folder, and the one the case names copied
# into the program folder's data/save. Reads what the generator tells:
# land_x land_y works exit_x exit_y map_w map_h, and with the fight tank_x
# tank_y target_x target_y.
first_base_save() { # factory|fight
  local outs=("$work/factory.kvs")
  [ "$1" = fight ] && outs+=("$work/fight.kvs")
  "$tools_dir/make_factory_save" "${outs[@]}" >"$work/saves.txt" || fail "make_factory_save wrote no save"
  mkdir -p "$prog/data/save"
  cp "$work/$1.kvs" "$prog/data/save/"
  read -r land_x land_y works exit_x exit_y map_w map_h < <(awk '$1 == "landing" { print $2, $3, $5, $7, $8, $10, $11 }' "$work/saves.txt")
  [ -n "${map_h:-}" ] || fail "make_factory_save: $(cat "$work/saves.txt")"
  read -r tank_x tank_y target_x target_y < <(awk '$1 == "fight" { print $3, $4, $6, $7 }' "$work/saves.txt") || true
  sed 's/^/   /' "$work/saves.txt"
}

# The view of a game that make_factory_save wrote: centred on the corner of
# the landing cell at zoom 1, a cell a tile of 64 pixels, and kept inside the
# map; the field's margins come from the theme's layout. cell_x and cell_y
# then give a cell's centre in the window.
layout() { sed -n "s/^$1=//p" "$prog/kvmedia/int/default/basis.rc" | tr -d '\r'; }
view_edge() { # LANDING_CELL FIELD CELLS: the first pixel of the map in the view
  local lo=$(($1 * 64 - $2 / 2)) most=$(($3 * 64 - $2))
  [ "$lo" -lt 0 ] && lo=0
  [ "$lo" -gt "$most" ] && lo=$most
  echo "$lo"
}
set_landing_view() { # LANDING_X LANDING_Y MAP_W MAP_H
  field_l=$(layout GameField-Left) field_t=$(layout GameField-Top)
  field_r=$(layout GameField-Right) field_b=$(layout GameField-Bottom)
  view_l=$(view_edge "$1" $((screen_w - field_l - field_r)) "$3")
  view_t=$(view_edge "$2" $((screen_h - field_t - field_b)) "$4")
}
cell_x() { echo $((field_l + $1 * 64 + 32 - view_l)); }
cell_y() { echo $((field_t + $1 * 64 + 32 - view_t)); }

# One player's set-up: name and password, a clan, two units of the offer.
set_up_player() { # NAME PASSWORD CLAN
  on_setup
  click $((S_X + 130)) $((S_Y + 63))
  retype "$1"
  click $((S_X + 130)) $((S_Y + 85))
  retype "$2"
  click $((S_X + 350)) $((S_Y + 367))
  wait_widget 30 "the clan page" 18 0 $((P_X + 427)) $((P_Y + 440))
  key "$3"
  click $((P_X + 520)) $((P_Y + 452))
  wait_widget 30 "the shop" 21 0 $((P_X + 452)) $((P_Y + 445))
  rest_pointer
  key space
  key space
  click $((P_X + 490)) $((P_Y + 457))
  on_map
}

# A landing: a left click on the map where the 3 x 3 block round the cell
# holds no obstacle; a landing ends the turn at once, so the handover shows.
# The map is the generated one: the case tries a few places in turn.
land() { # X Y [X Y]...
  while [ $# -ge 2 ]; do
    click "$1" "$2"
    rest_pointer
    # shellcheck disable=SC2046
    "$tools_dir/screen_probe" widget 8 $(probe_args 19 0 $((H_X + 25)) $((H_Y + 36))) && return 0
    shift 2
  done
  fail "no landing place took the landing"
}

# A new game of two players from the main menu through the lobby, up to the
# first player's set-up page.
start_new_game() {
  on_main_menu
  key n
  wait_widget 30 "the new game page" 18 0 $((P_X + 435)) $((P_Y + 440))
  # Gold for the shop: four steps of 50 on the arrows beside "mm-plrsgld".
  for _ in 1 2 3 4; do click $((P_X + 517)) $((P_Y + 145)); done
  click $((P_X + 530)) $((P_Y + 453))
  poll 120 clans_loaded || fail "no log line after 120s: the clans"
}
# The start-up's clan line, in either language.
clans_loaded() { log_has "VKEInit| Кланы" || log_has "VKEInit| Clans"; }

# A new game of Anna (password alpha1) and Boris (beta2) from the main menu
# through the lobby, set-up, clan and shop pages, up to the handover to Anna
# after both landed.
start_two_player_game() {
  start_new_game
  set_up_player Anna alpha1 3
  land 150 100 700 500 100 500 650 700
  # The second player has no password yet: the handover passes at once.
  click $((H_X + 120)) $((H_Y + 45))
  set_up_player Boris beta2 5
  land 650 700 100 500 150 100 700 500
}
