/*
 * Turns a key press made in play into a core command, a state flag or a view change, picking a key
 * table by the open dialog. play_keys reads dialog_id from the shared menu record and passes the
 * key to run_key_table, whose rows hold a first key, a last key, a modifier rule and a handler. A
 * handler for a key range works out the exact key itself, so a row and its handler must change
 * together. The menu record is used without a null check, so pmenus must be set before the first
 * key arrives.
 */
#include "frontend/ui/input/keyboard_play.h"

#include <algorithm>
#include <string>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/unit_flags.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_options.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/key_tables.h"
#include "frontend/ui/input/keyboard.h"
#include "frontend/ui/input/keyboard_menus.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/services/sound.h"

namespace {

// Compared with an entry's id, not its place in the menu, so 'a' finds the attack wherever it is
// listed.
constexpr int32_t item_attack = 12;

void sound(uint8_t id) { ui_hooks.play_sound(id); }
void command(int32_t code, int32_t a = 0, int32_t b = 0) { core_do_command(code, a, b, 0, 0); }
menusrec& shared_menus() { return *pmenus; }

// Runs the command-menu entry of the first selected unit that the key names:
// a digit its entry's key, 'a' the attack.
void menu_entry_key(int32_t key, uint32_t) {
  const plrtyp* p = player_to_move();
  if (!p || !p->landed) return;
  // The menu command for the first selected unit has to come before the entries are read below.
  command(cmd_unit_menu, first_selected());
  const menusrec& m = shared_menus();
  // The count bounds an index into rmnu, so it is held to the array's size; a negative count
  // becomes 0 and no entry is tried.
  const int32_t count = std::clamp(m.rmnu_count, 0, rmnu_max);
  for (int32_t i = 0; i < count; ++i) {
    const rmnutyp& e = m.rmnu[static_cast<size_t>(i)];
    // A digit is matched with the entry's style, so '3' runs the first entry whose style is 3,
    // which need not be the third. The command counts from 1: a match at i = 2 sends 3.
    if (key == 'a' ? e.id == item_attack : e.style == key - '0') {
      command(cmd_menu_entry, i + 1);
      break;
    }
  }
  // This and the closing of the menu run with or without a match, so a digit that names no entry
  // still leaves the menu closed.
  core_do_command(cmd_cursor_cell, cursor_cell_x, cursor_cell_y, 0, 0);
  shared_menus().rmnu_open = 0;
}

void fullmap(int32_t, uint32_t) { toggle_fullmap(); }
void end_turn(int32_t, uint32_t) { end_turn_from_map(); }

// Half a tile is added to aim at the middle of the unit's cell: x = 4 gives 4.5 tiles. Without
// such a unit the view stays.
void centre_on_selected(int32_t, uint32_t) {
  const typunits* u = unit_on_map(first_selected());
  if (u) center_view((u->x + 0.5) * tile_size, (u->y + 0.5) * tile_size);
}

// The option is kept in the record of the player to move, so a change for one player leaves the
// others' frames alone.
void toggle_frame_button(size_t button) {
  plrtyp* p = player_to_move();
  if (!p) return;
  p->display_options[button] = !p->display_options[button];
  utinfo_dirty = map_dirty = 1;
  request_redraw();
  sound(snd_checkbox);
}
void grid_key(int32_t, uint32_t) { toggle_frame_button(option_grid); }
void button7_key(int32_t, uint32_t) { toggle_frame_button(option_status_icons); }
void reports_key(int32_t, uint32_t) { command(cmd_screen, dlg_reports); }

// Raises a flag for the arrow and moves nothing itself. The arrows share one table row, so they
// are told apart here.
void scroll_start(int32_t key, uint32_t) {
  shared_menus().rmnu_open = 0;
  if (key == key_up) key_scroll_up = 1;
  if (key == key_down) key_scroll_down = 1;
  if (key == key_right) key_scroll_right = 1;
  if (key == key_left) key_scroll_left = 1;
}

// One whole zoom step per press.
void zoom_step(int32_t key, uint32_t) {
  shared_menus().rmnu_open = 0;
  const plrtyp* p = player_to_move();
  if (!p) return;
  // Page Up lowers the zoom value by 1, the same direction as the frame's plus button.
  // set_zoom_slider takes a slider position, hence the conversion.
  const double zoom = p->zoom + (key == key_pageup ? -1.0 : 1.0);
  set_zoom_slider(zoom_to_slider(zoom), -1, -1);
}

void zoom_hold(int32_t key, uint32_t) {
  shared_menus().rmnu_open = 0;
  if (key == key_pageup) key_zoom_in = 1;
  if (key == key_pagedown) key_zoom_out = 1;
}

// The page keys have two rows split by Shift: a single step without it, the hold flags with it.
// The two rules must stay exclusive, or one press could match both.
constexpr key_row map_keys[] = {
    {'0', '9', key_mods::bare, menu_entry_key},
    {'a', 'a', key_mods::bare, menu_entry_key},
    {key_tab, key_tab, key_mods::any, fullmap},
    {key_enter, key_enter, key_mods::any, end_turn},
    {key_kp_enter, key_kp_enter, key_mods::any, end_turn},
    {'f', 'f', key_mods::any, centre_on_selected},
    {'g', 'g', key_mods::any, grid_key},
    {'s', 's', key_mods::any, button7_key},
    {'r', 'r', key_mods::no_alt, reports_key},
    {key_up, key_left, key_mods::any, scroll_start},
    {key_pageup, key_pagedown, key_mods::no_shift, zoom_step},
    {key_pageup, key_pagedown, key_mods::shift, zoom_hold},
};

// Debug presses on the map.

void debug_palette(int32_t, uint32_t) {
  log_debug_key("Alt+Z");
  toolbar_toggle(5);
}

// Needs a living selected unit, and only marks it doomed; the unit is not removed here.
void debug_destroy(int32_t, uint32_t) {
  typunits* u = live_unit(first_selected());
  if (!u) return;
  log_debug_key("Alt+D");
  const std::string text = "<" + UnitDisplayName(*u) + "> in " + std::to_string(u->x) + ":" + std::to_string(u->y) +
                           " " + LangStr("dest") + "!";
  core_status_message(text.c_str(), 2);
  u->doomed = 1;
}

void debug_realtime(int32_t, uint32_t) {
  log_debug_key("Alt+K");
  psysrec->realtime_debug = !psysrec->realtime_debug;
}

void debug_see_all(int32_t, uint32_t) {
  log_debug_key("Alt+O");
  see_all = !see_all;
  units_dirty = 1;
}

constexpr key_row debug_map_keys[] = {
    {'z', 'z', key_mods::alt, debug_palette},
    {'d', 'd', key_mods::alt, debug_destroy},
    {'k', 'k', key_mods::alt, debug_realtime},
    {'o', 'o', key_mods::alt, debug_see_all},
};

// Closes in two stages: while a unit is being placed the first press ends the placing and keeps
// the palette open, and the next one closes the dialog.
void palette_close(int32_t, uint32_t) {
  if (palette_placing)
    palette_placing = 0;
  else
    command(cmd_screen, dlg_none);
}
constexpr key_row palette_keys[] = {{'z', 'z', key_mods::alt, palette_close}};

// Build dialog.
void set_build_speed(int32_t speed, uint32_t flags) {
  // The speed already set sends no command and makes no sound, which also absorbs a step up from 4
  // or down from 1.
  if (speed == shared_menus().bm_speed) return;
  command(cmd_build_speed, speed, static_cast<int32_t>(flags & kf_shift));
  sound(snd_arrow);
}
void speed_digit(int32_t key, uint32_t flags) {
  // Indexed from '1', so the table row must stay '1' to '4'. Keys '3' and '4' both give speed 4,
  // as there is no speed 3.
  static constexpr int32_t speeds[] = {1, 2, 4, 4};
  set_build_speed(speeds[key - '1'], flags);
}
void speed_up(int32_t, uint32_t flags) { set_build_speed(shared_menus().bm_speed == 1 ? 2 : 4, flags); }
void speed_down(int32_t, uint32_t flags) { set_build_speed(shared_menus().bm_speed == 4 ? 2 : 1, flags); }

void build_add(int32_t, uint32_t) {
  command(cmd_build_confirm);
  sound(snd_button);
}

// The builder is a structure with a queue of its own.
const typunits* factory() {
  const typunits* u = live_unit(first_selected());
  // The null result is what makes the queue keys do nothing for a builder that is not a structure.
  return u && TestUnitProp(*u, flag_structure) ? u : nullptr;
}

void queue_remove(int32_t, uint32_t) {
  if (!factory()) return;
  command(cmd_queue_remove);
  sound(snd_button);
}

// Moves a choice one row within 0..count - 1 by the given command.
void move_choice(int32_t code, int32_t now, int32_t count, int32_t key) {
  const int32_t next = now + (key == key_up ? -1 : 1);
  // The ends do not wrap: Up on row 0 gives -1 and is dropped. With a count of 0 every move is
  // dropped.
  if (next < 0 || next >= count) return;
  command(code, next);
  sound(snd_pick);
}
void type_move(int32_t key, uint32_t) { move_choice(cmd_build_choose, shared_menus().bm_sel, shared_menus().bm_count, key); }
void queue_move(int32_t key, uint32_t) {
  const typunits* u = factory();
  if (u) move_choice(cmd_queue_choose, shared_menus().bq_sel, u->queue_length, key);
}

// Up and Down serve two lists, the build types without Shift and the builder's queue with it.
constexpr key_row build_keys[] = {
    {'1', '4', key_mods::any, speed_digit},
    {key_right, key_right, key_mods::any, speed_up},
    {key_left, key_left, key_mods::any, speed_down},
    {key_space, key_space, key_mods::any, build_add},
    {key_delete, key_delete, key_mods::any, queue_remove},
    {key_up, key_down, key_mods::no_shift, type_move},
    {key_up, key_down, key_mods::shift, queue_move},
};

void report_jump(int32_t, uint32_t) { report_selected = 1; }
void report_close(int32_t, uint32_t) { command(cmd_screen, dlg_none); }
constexpr key_row report_keys[] = {
    {'f', 'f', key_mods::any, report_jump},
    {'r', 'r', key_mods::any, report_close},
};

// The serial number stays within 0..999.
void serial_step(int32_t key, uint32_t flags) {
  // A step that would leave the range is refused, not cut short: Shift and Up at 995 leaves 995,
  // while Up alone gives 996.
  const bool ten = flags & kf_shift;
  if (key == key_up && rename_serial < (ten ? 989 : 999)) rename_serial += ten ? 10 : 1;
  if (key == key_down && rename_serial > (ten ? 10 : 0)) rename_serial -= ten ? 10 : 1;
}
constexpr key_row rename_keys[] = {{key_up, key_down, key_mods::any, serial_step}};

}  // namespace

void play_keys(int32_t key, uint32_t flags) {
  switch (shared_menus().dialog_id) {
    case dlg_none:
      // Both tables see the same press when the debug rule is on. The debug letters z, d, k and o
      // have no row in map_keys, and a new map key should keep clear of them.
      if (debug_rule_on()) run_key_table(debug_map_keys, key, flags);
      run_key_table(map_keys, key, flags);
      return;
    case dlg_unitpalette: run_key_table(palette_keys, key, flags); return;
    case dlg_build: run_key_table(build_keys, key, flags); return;
    case dlg_reports: run_key_table(report_keys, key, flags); return;
    case dlg_rename:
      run_key_table(rename_keys, key, flags);
      // Runs after any key in this dialog, not just after Up and Down.
      ButtonAction(80, 0, nullptr);
      return;
    case dlg_saveload: savelist_keys(key, flags); return;
    default: return;
  }
}
