/*
 * Takes a mouse button press and finds the control under it by testing regions in a fixed order.
 * In play, panel_press tries the zoom controls, option buttons and stored slots first, and what it
 * leaves goes to dialog_press, which serves either the open dialog or the plain map's buttons and
 * command menu. Outside play the page number picks a handler from a table. The handlers share
 * press_left: clearing it marks the left press as used up. Group and view slots live in the record
 * of the player to move.
 */
#include "frontend/ui/input/mouse_down.h"

#include <algorithm>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "foundation/text/compare.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/cmd_menu_hit.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/mouse_down_dialogs.h"
#include "frontend/ui/input/mouse_move.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/platform/shared/screen_anchoring.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/services/sound.h"
#include "frontend/platform/shared/widgets.h"

namespace {

using region_press = void (*)(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);

// Ties a page or dialog number to its handler. An id without a row is ignored by dispatch, so a
// new page with regions needs only a row here.
struct region_row {
  int32_t id;
  region_press press;
};

void new_game_press(uint32_t, int32_t, int32_t, int32_t, int32_t) { PrepareScreen(gs_none, fm_newgame, 0); }

// Frame menus of game states 0, 2 and 3 with regions of their own.
constexpr region_row page_presses[] = {
    {0, new_game_press}, {2, clan_press}, {4, colour_grid_press}, {15, savelist_press}, {16, shop_press},
};

constexpr region_row dialog_presses[] = {
    {dlg_unitpalette, palette_press}, {dlg_build, build_press},     {dlg_storage, storage_press},
    {dlg_colours, colours_press},     {dlg_saveload, savelist_press}, {dlg_upgrades, shop_press},
};

template <size_t N>
void dispatch(const region_row (&rows)[N], int32_t id, uint32_t flags, int32_t x, int32_t y, int32_t ox,
              int32_t oy) {
  for (const region_row& row : rows)
    if (row.id == id) row.press(flags, x, y, ox, oy);
}

// The step is in zoom units, not slider units: the plus button passes -1, so a lower value is the
// closer view.
void zoom_by(float step) {
  const plrtyp* p = player_to_move();
  if (p) set_zoom_slider(zoom_to_slider(p->zoom + step), -1, -1);
}

bool zoom_slider_press(int32_t x, int32_t y) {
  const int_elem_rec& e = int_elems[ie_zoom_slider];
  int32_t ax = 0, ay = 0;
  anchor_pos(e, ax, ay);
  // The hit box reaches half a knob above and below the slider's line, so the whole knob can be
  // grabbed.
  const int32_t half = slider_knob_height() / 2;
  // The width test also protects the division below. The position is a fraction of the width: with
  // ax = 100 and sx = 200, a press at x = 150 sets 0.25.
  if (e.sx <= 0 || !in_box(x, y, ax, ay - half, ax + e.sx, ay + half)) return false;
  set_zoom_slider(static_cast<double>(x - ax) / e.sx, -1, -1);
  return true;
}

bool toggle_button_press(int32_t x, int32_t y) {
  plrtyp* p = player_to_move();
  for (int32_t i = 0; i < display_option_count; ++i) {
    // Relies on the button elements following ie_ut0 in the same order as the entries of
    // display_options.
    if (!p || !in_elem(x, y, ie_ut0 + i)) continue;
    uint8_t& on = p->display_options[static_cast<size_t>(i)];
    // Leaves exactly 0 or 1 whatever nonzero value was stored before.
    on = 1 - (on != 0);
    utinfo_dirty = map_dirty = 1;
    request_redraw();
    ui_hooks.play_sound(snd_checkbox);
    return true;
  }
  return false;
}

// The left-button controls of the frame; true when one took the press.
bool frame_left_press(int32_t x, int32_t y) {
  bool hit = true;
  if (in_elem(x, y, ie_zoom_plus_btn)) zoom_by(-1.0f);
  else if (in_elem(x, y, ie_zoom_minus_btn)) zoom_by(1.0f);
  else hit = zoom_slider_press(x, y) || toggle_button_press(x, y);
  // The press is used up here, so code that later looks at press_left does not act on it again.
  if (hit) press_left = 0;
  return hit;
}

// The cell (0 .. cells - 1) of a stored-slot box under the point, -1 none:
// the box is cut into ten along its longer side, the lowest cell winning.
int32_t slot_cell(int32_t x, int32_t y, int32_t element, int32_t cells) {
  if (!in_elem(x, y, element)) return -1;
  const int_elem_rec& e = int_elems[element];
  int32_t ax = 0, ay = 0;
  anchor_pos(e, ax, ay);
  const bool across = e.sx > e.sy;
  // The step is a tenth of the box even when fewer cells are asked for. With 4 cells in a box 300
  // wide, only the first 120 pixels answer and the rest gives -1.
  const float step = static_cast<float>(across ? e.sx : e.sy) / 10.0f;
  const float start = static_cast<float>(across ? ax : ay);
  const float at = static_cast<float>(across ? x : y);
  for (int32_t i = 0; i < cells; ++i)
    if (start + static_cast<float>(i) * step <= at && at <= start + static_cast<float>(i + 1) * step) return i;
  return -1;
}

bool stored_slot_press(uint32_t flags, int32_t x, int32_t y) {
  const bool right = flags & kf_rbutton;
  const int32_t group = slot_cell(x, y, ie_stored_selections_box, group_count);
  // The view box is tested only when no group was hit, so one press never acts on both.
  const int32_t view = group < 0 ? slot_cell(x, y, ie_stored_positions_box, bookmark_count) : -1;
  if (group < 0 && view < 0) return false;
  if (group >= 0 && right) recall_store_group(group, true);
  if (group >= 0 && !right) {
    // The first call selects the group; the second finds it already selected and centres on its
    // first unit, so one click does both. If the group was selected before, both calls just
    // centre.
    recall_store_group(group, false);
    recall_store_group(group, false);
  }
  if (view >= 0) recall_store_view(view, right);
  ui_hooks.play_sound(right ? snd_checkbox : snd_arrow);
  if (!right) press_left = 0;
  return true;
}

void center_on(const typunits& u) { center_view(-(u.x + 1.0), -(u.y + 1.0)); }

// The group's entries that still name a living unit of the current player.
std::vector<int32_t> own_live_units(const std::vector<int32_t>& ids, int32_t player) {
  // The stored order is kept, because the caller compares the result with the selection as a whole
  // and centres on its first unit.
  std::vector<int32_t> out;
  for (int32_t id : ids) {
    const typunits* u = live_unit(id);
    if (u && u->owner == player) out.push_back(id);
  }
  return out;
}

void open_screen(int32_t screen) {
  ui_hooks.play_sound(snd_arrow);
  core_do_command(cmd_screen, screen, 0, 0, 0);
  request_redraw();
}

// The end-turn, centre and lock buttons show their state on the frame.
void mark_pressed(uint8_t& mark, uint8_t value) {
  mark = value;
  request_redraw();
  units_dirty = 1;
}

// The frame's plain-map controls: first hit wins.
void frame_button_press(int32_t x, int32_t y) {
  plrtyp* p = player_to_move();
  // The minimap uses up the press at once; the button branches below leave press_left set. A
  // button whose player condition fails counts as not hit, and the later tests still run.
  if (in_elem(x, y, ie_minimap)) {
    minimap_control(x, y, 0);
    press_left = 0;
  } else if (in_elem(x, y, ie_file_btn)) {
    open_screen(dlg_gamemenu);
  } else if (in_elem(x, y, ie_options_btn) && p && p->landed) {
    open_screen(dlg_reports);
  } else if (in_elem(x, y, ie_end_turn_box)) {
    mark_pressed(busy, 1);
  } else if (in_elem(x, y, ie_center_btn)) {
    mark_pressed(centre_pressed, 1);
  } else if (in_elem(x, y, ie_lock_btn) && p) {
    // The button's state is the player's lock mode: the frame shows it and
    // the lock key and the outlines of locked units follow it.
    mark_pressed(p->marking, !p->marking);
  }
}

void cmd_menu_press(int32_t x, int32_t y) {
  int32_t mx = 0, my = 0;
  const menusrec* menus = pmenus;
  // No menu on screen means no placement, and the press is ignored.
  if (!menus || !place_cmd_menu(mx, my)) return;
  const int32_t k = cmd_menu_entry_at(x, y, mx, my);
  if (k < 0) return;
  // The mark list grows on demand: entry 3 with an empty list makes it 4 long. Marks already there
  // are kept.
  if (cmd_menu_pressed.size() <= static_cast<size_t>(k)) cmd_menu_pressed.resize(static_cast<size_t>(k) + 1);
  cmd_menu_pressed[static_cast<size_t>(k)] = 1;
}

}  // namespace

void mouse_down_stage(uint32_t flags, int32_t x, int32_t y) {
  int32_t ox = 0, oy = 0, page = 0;
  page_origin(ox, oy, page);
  if (current_game_state() == gs_play) {
    // The panel goes first; dialog_press sees just the presses it refused, including all of them
    // while a dialog is open.
    if (!panel_press(flags, x, y)) dialog_press(flags, x, y, ox, oy);
    return;
  }
  dispatch(page_presses, page, flags, x, y, ox, oy);
}

bool panel_press(uint32_t flags, int32_t x, int32_t y) {
  if (open_dialog() != dlg_none || frame_hidden) return false;
  if (flags & kf_rbutton) minimap_dirty = 1;
  // The sound does not end the handling: a press on the field still goes through the tests below.
  if (in_field_box(x, y)) ui_hooks.play_sound(snd_pick);
  if ((flags & kf_lbutton) && frame_left_press(x, y)) return true;
  return (flags & (kf_lbutton | kf_rbutton)) && stored_slot_press(flags, x, y);
}

void dialog_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  if (!(flags & kf_lbutton)) return;
  const int32_t dialog = open_dialog();
  // An open dialog swallows the press even if it has no row in the table, so nothing behind it can
  // be hit.
  if (dialog != dlg_none) {
    dispatch(dialog_presses, dialog, flags, x, y, ox, oy);
    return;
  }
  if (!frame_hidden) frame_button_press(x, y);
  // The command menu is tested also when the frame is hidden, and after a frame button was hit.
  cmd_menu_press(x, y);
}

void recall_store_group(int32_t group, bool store) {
  const gametyp* game = pgame;
  plrtyp* p = player_to_move();
  if (!game || !p || group < 0 || group >= group_count) return;
  std::vector<int32_t>& stored = p->groups[static_cast<size_t>(group)];
  // A selection holding the single id -1 counts as empty, just like an empty list.
  const bool nothing_selected = p->selection.empty() || (p->selection.size() == 1 && p->selection[0] == -1);
  if (store) {
    // Storing with nothing selected empties the group; the -1 marker is never stored as a unit.
    stored = nothing_selected ? std::vector<int32_t>{} : p->selection;
    return;
  }
  const std::vector<int32_t> live = own_live_units(stored, game->current_player);
  // The empty test must come first, since front() needs at least one unit.
  if (!live.empty() && p->selection == live) {
    center_on(*live_unit(live.front()));
    return;
  }
  // Lost units are left out: stored 4, 7, 9 with 7 dead selects 4 and 9, count 2, and the stored
  // list keeps all three. With none left the selection becomes the -1 marker, count 1, and the
  // group is cleared.
  p->selection = live.empty() ? std::vector<int32_t>{-1} : live;
  p->selection_count = static_cast<int32_t>(p->selection.size());
  if (live.empty()) stored.clear();
  units_dirty = 1;
}

void recall_store_view(int32_t slot, bool store) {
  plrtyp* p = player_to_move();
  if (!p || slot < 0 || slot >= bookmark_count) return;
  bookmarktyp& view = p->bookmarks[static_cast<size_t>(slot)];
  if (store) {
    view = {p->view_x, p->view_y, p->zoom};
    return;
  }
  // An x of -1 marks a slot with no view in it, so recalling it changes nothing.
  if (view.x == -1) return;
  // The zoom is set first and the centre last, so the stored position has the final say.
  set_zoom_slider(zoom_to_slider(view.zoom), -1, -1);
  center_view(view.x, view.y);
}
