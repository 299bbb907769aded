/*
 * Turns a button release into one action, offering it to the possible takers in a fixed order.
 * Outside play the frame menus get it; in play come the right click that closes a dialog, the open
 * dialog, the frame elements, the command menu and last the plain map. The handlers rely on what
 * the press and the moves left behind: the press point and cell, and drag_scrolled. right_release
 * has to run before the other play handlers, because it removes the right button from the flags
 * after a drag.
 */
#include "frontend/ui/input/mouse_up.h"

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
#include "frontend/ui/input/cmd_menu_hit.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/keyboard.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/input/mouse_move.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/shared/widgets.h"

namespace {


// Sent after the menu entry's command or the map event, with Shift as the only modifier passed on.
void cursor_command(uint32_t flags) {
  core_do_command(cmd_cursor_cell, cursor_cell_x, cursor_cell_y, static_cast<int32_t>(flags & kf_shift), 0);
}

// The dialogs a right click closes; the palette only while it does not place.
bool right_click_closes(int32_t dialog) {
  switch (dialog) {
    case dlg_transfer: case dlg_selfdestruct: case dlg_allocation: case dlg_unitinfo: case dlg_reports:
    case dlg_rename: case dlg_claninfo: case dlg_colours: case dlg_diplomacy: return true;
    case dlg_unitpalette: return !palette_placing;
    default: return false;
  }
}

// A right release: a drag is no right click; true when it closed the dialog.
bool right_release(uint32_t& flags) {
  if (!(flags & kf_rbutton)) return false;
  if (drag_scrolled) flags &= ~kf_rbutton;
  drag_scrolled = 0;
  if (!(flags & kf_rbutton) || !right_click_closes(open_dialog())) return false;
  close_game_dialog(-1);
  return true;
}

void dialog_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  // Read once, so a dialog that the placing command might open does not receive the same release.
  const int32_t dialog = open_dialog();
  if (dialog == dlg_unitpalette && palette_placing && (flags & (kf_lbutton | kf_rbutton))) {
    // The left button places the chosen type and the right sends -1 for the same cell; with both
    // in the flags the left one decides.
    const int32_t type = (flags & kf_lbutton) ? palette_type : -1;
    core_do_command(cmd_place_unit, cursor_cell_x, cursor_cell_y, type, static_cast<int32_t>(flags & kf_shift));
  }
  if (dialog == dlg_storage) storage_release(flags, x, y, ox, oy);
  if (dialog == dlg_reports) reports_release(flags, x, y, ox, oy);
}

void centre_release() {
  const typunits* u = unit_on_map(first_selected());
  // Cells are passed negated and shifted by one, so cell 0 becomes -1 and stays apart from the
  // pixel positions of zero and up that the minimap passes.
  if (u) center_view(-(u->x + 1.0), -(u->y + 1.0));
  units_dirty = 1;
}

// Without a live selected unit, any button opens the clan information. With one, left renames it
// and right shows its details, while the middle button does nothing.
void unit_view_release(uint32_t flags) {
  if (!live_unit(first_selected())) core_do_command(cmd_screen, dlg_claninfo, 0, 0, 0);
  else if (flags & kf_lbutton) open_rename();
  else if (flags & kf_rbutton) core_do_command(cmd_screen, dlg_unitinfo, 0, 0, 0);
}

// The frame's release targets, first hit wins; true when one took the release.
bool frame_release(uint32_t flags, int32_t x, int32_t y) {
  // Boxes other than the minimap need the release within 2 pixels of the press. The minimap is
  // tested before this counts, so a drag that ends on it is still taken.
  const bool moved = !in_box(x, y, press_x - 2, press_y - 2, press_x + 2, press_y + 2);
  if (in_elem(x, y, ie_minimap)) {
    // Right and middle become map clicks, left centres the view. With minimap orders off the first
    // two have no effect, yet the release still ends here and does not reach the map.
    minimap_control(x, y, (flags & kf_rbutton) ? 1 : (flags & kf_mbutton) ? 2 : 0);
    drag_box = 0;
    return true;
  }
  if (moved) return false;
  if (in_elem(x, y, ie_end_turn_box)) {
    end_turn_from_map();
    units_dirty = 1;
  } else if (in_elem(x, y, ie_center_btn)) {
    centre_release();
  } else if (in_elem(x, y, ie_unit_view_box)) {
    unit_view_release(flags);
  } else if (in_elem(x, y, ie_stats_box)) {
    // The release counts as taken even when there is no live unit to show.
    if (live_unit(first_selected()) && (flags & kf_lbutton))
      core_do_command(cmd_screen, dlg_unitinfo, 0, 0, 0);
  } else {
    return false;
  }
  return true;
}

// The command menu's share of a map release; true when the release ends there.
bool cmd_menu_release(uint32_t flags, int32_t x, int32_t y) {
  const gametyp* game = pgame;
  menusrec* menus = pmenus;
  const plrtyp* p = player_to_move();
  if (!game || !menus || !p || game->current_player >= max_players || !p->landed || drag_scrolled ||
      open_dialog() != dlg_none || !menus->rmnu_open || !unit_on_map(first_selected()))
    return false;
  int32_t mx = 0, my = 0;
  // An open menu that has no place on the screen swallows the release.
  if (!place_cmd_menu(mx, my)) return true;
  if (menus->rmnu_count <= 0) menus->rmnu_open = 0;
  map_dirty = 1;
  cmd_menu_hover = 0;
  std::fill(cmd_menu_pressed.begin(), cmd_menu_pressed.end(), 0);
  const int32_t k = cmd_menu_entry_at(x, y, mx, my);
  // Entries count from 0 here and from 1 in the command: the third entry has k = 2 and is sent as
  // 3.
  if (k >= 0) core_do_command(cmd_menu_entry, k + 1, 0, 0, 0);
  cursor_command(flags);
  return k >= 0;
}

}  // namespace

// The middle button alone gives 1 + 4 = 5, the same as a left click with Shift; a right click with
// Shift gives 6.
uint8_t map_click_flags(uint32_t flags) {
  uint8_t byte = 0;
  if (flags & (kf_lbutton | kf_mbutton)) byte |= 1;
  if (flags & kf_rbutton) byte |= 2;
  if (flags & (kf_shift | kf_mbutton)) byte |= 4;
  if (flags & kf_alt) byte |= 8;
  if (flags & kf_ctrl) byte |= 16;
  return byte;
}

void mouse_up_stage(uint32_t flags, int32_t x, int32_t y) {
  // Asked for before the text entry test, so a release that typing swallows still repaints.
  request_redraw();
  map_dirty = 1;
  if (text_entry_on) return;
  int32_t ox = 0, oy = 0, page = 0;
  page_origin(ox, oy, page);
  const int32_t state = current_game_state();
  if (state == gs_none || state == gs_setup) {
    menu_release(flags, x, y, ox, oy, page);
    return;
  }
  if (state != gs_play) return;
  // The end-turn button shows pressed only until the release of its press.
  busy = 0;
  if (right_release(flags)) return;
  if (open_dialog() != dlg_none) {
    dialog_release(flags, x, y, ox, oy);
    return;
  }
  // With the frame hidden, its elements take nothing and the whole field belongs to the map.
  if (!frame_hidden && frame_release(flags, x, y)) return;
  map_release(flags, x, y, ox, oy);
}

void map_release(uint32_t flags, int32_t x, int32_t y, int32_t, int32_t) {
  if (cmd_menu_release(flags, x, y)) return;
  // A left release in the middle of a right drag stops here, as drag_scrolled is still set then.
  if (open_dialog() != dlg_none || !in_field_box(x, y) || drag_scrolled) return;
  request_redraw();
  minimap_dirty = 1;
  core_mouse_event(cursor_cell_x, cursor_cell_y, press_cell_x, press_cell_y, map_click_flags(flags));
  cursor_command(flags);
}
