/*
 * Turns pointer motion and wheel steps into view changes, hover marks and minimap actions. In
 * play, a move goes first to the right-drag scroll, then to the command menu hover, the screen
 * edge flags and last the minimap and zoom slider. Only the slider ends the move early; otherwise
 * the saved-games hover is tried next. The drag state is shared with the release code, which reads
 * drag_scrolled to tell a drag from a click and then clears it. The wheel picks its one target
 * from the game state, the open dialog and the page.
 */
#include "frontend/ui/input/mouse_move.h"

#include <algorithm>
#include <cstdlib>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "foundation/text/compare.h"
#include "foundation/text/rounding.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/cmd_menu_hit.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/platform/shared/screen_anchoring.h"
#include "frontend/platform/shared/widgets.h"

namespace {

// In pixels. A right press that strays 3 across and 3 down is still a click; 4 on either axis
// makes it a drag.
constexpr int32_t drag_threshold = 4;
constexpr int32_t edge_width = 5;

struct pointer_cfg {
  uint8_t edge_scroll = 0, minimap_orders = 0;
  float zoom_speed = 1;
};

// Read afresh on each call, so a changed setting counts from the next move or wheel step.
pointer_cfg settings() {
  pointer_cfg c;
  c.edge_scroll = grpcfg.edge_scrolling, c.minimap_orders = grpcfg.minimap_control, c.zoom_speed = zoom_speed;
  return c;
}

// The map takes the pointer: no dialog, or the unit palette while it places.
bool map_takes_pointer() {
  const int32_t dialog = open_dialog();
  return dialog == dlg_none || (dialog == dlg_unitpalette && palette_placing);
}

// The move that crosses the threshold only sets a new anchor and the flag, so the view does not
// jump by the distance already travelled. Later moves shift the view against the pointer, scaled
// by the zoom: at zoom 2, 10 pixels to the right take 20 off view_x.
void right_drag(int32_t x, int32_t y) {
  if (!drag_scrolled) {
    if (std::abs(x - drag_x) < drag_threshold && std::abs(y - drag_y) < drag_threshold) return;
    drag_x = x, drag_y = y;
    drag_scrolled = 1;
    return;
  }
  const plrtyp* p = player_to_move();
  if (!p) return;
  const float z = p->zoom;
  center_view(static_cast<float>(p->view_x) - static_cast<float>(x - drag_x) * z,
              static_cast<float>(p->view_y) - static_cast<float>(y - drag_y) * z);
  // The anchor follows the pointer, so the next move adds only its own distance.
  drag_x = x, drag_y = y;
}

void hover_cmd_menu(int32_t x, int32_t y) {
  // Cleared first, so a menu that cannot be placed or a pointer off its entries leaves no hover
  // behind.
  cmd_menu_hover = 0;
  int32_t mx = 0, my = 0;
  if (place_cmd_menu(mx, my) && cmd_menu_entry_at(x, y, mx, my) >= 0) cmd_menu_hover = 1;
}

// All four flags are written on each call. With active false they become 0, which ends edge
// scrolling once a dialog is open or the setting is off. The strips overlap, so the top right
// corner sets both up and right.
void touch_edges(int32_t x, int32_t y, bool active) {
  int32_t w = 0, h = 0;
  w = screen_width, h = screen_height;
  const uint8_t left = active && in_box(x, y, 0, 0, edge_width, h - edge_width);
  const uint8_t up = active && in_box(x, y, 0, 0, w, edge_width);
  const uint8_t right = active && in_box(x, y, w - edge_width, 0, w, h);
  const uint8_t down = active && in_box(x, y, 0, h - edge_width, w, h);
  edge_scroll_left = left, edge_scroll_up = up, edge_scroll_right = right, edge_scroll_down = down;
  menusrec* menus = pmenus;
  if ((left | up | right | down) && menus) menus->rmnu_open = 0;
}

// The zoom slider's knob box around the element's anchored position.
bool in_slider_knob(int32_t x, int32_t y, double& pos) {
  const int_elem_rec& e = int_elems[ie_zoom_slider];
  int32_t ax = 0, ay = 0;
  anchor_pos(e, ax, ay);
  const int32_t half = slider_knob_height() / 2;
  if (e.sx <= 0 || !in_box(x, y, ax, ay - half, ax + e.sx, ay + half)) return false;
  pos = static_cast<double>(x - ax) / e.sx;
  return true;
}

// The frame while a button is held: true when the zoom slider took the move.
bool frame_drag(uint32_t flags, int32_t x, int32_t y) {
  if (frame_hidden) return false;
  double pos = 0;
  if (flags & kf_lbutton) {
    if (in_elem(x, y, ie_minimap)) {
      // The view follows a left drag on the minimap, but the move is not reported as taken; only
      // the slider does that.
      minimap_control(x, y, 0);
      press_left = 0;
    } else if (in_slider_knob(x, y, pos)) {
      // The slider passes -1, -1 where wheel_zoom passes the pointer position to zoom around.
      set_zoom_slider(pos, -1, -1);
      press_left = 0;
      return true;
    }
  }
  // frame_release clears drag_box again when the button comes up over the minimap.
  if ((flags & kf_rbutton) && settings().minimap_orders && in_elem(x, y, ie_minimap)) drag_box = 1;
  return false;
}

// True when the move ended in the frame's zoom slider.
bool play_move(uint32_t flags, int32_t x, int32_t y) {
  if (map_takes_pointer() && (flags & kf_rbutton) && in_field_box(x, y)) right_drag(x, y);
  const bool no_dialog = open_dialog() == dlg_none;
  if (no_dialog) hover_cmd_menu(x, y);
  // Called with a dialog open as well, since that call is what resets the edge flags.
  touch_edges(x, y, no_dialog && settings().edge_scroll);
  return no_dialog && frame_drag(flags, x, y);
}

// Saves run down the columns: with 10 rows, column 1 row 2 is entry 12. save_hover is counted from
// the top of the visible page, so save_list_pos enters only the test that a save exists there.
void hover_saves(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  save_hover = -1;
  const dialog_grid& g = save_list_layout;
  for (int32_t c = 0; c < g.columns; ++c)
    for (int32_t r = 0; r < g.rows; ++r) {
      if (!in_cell(g, c, r, x - ox, y - oy)) continue;
      if (save_list_pos + r + g.rows * c < filtered_save_count()) {
        save_hover = r + g.rows * c;
        PrepareScreen(gs_none, fm_loadgame, 0);
      }
      return;
    }
}

// The step becomes a factor, so one notch up undoes one notch down: speed 1 gives 1.1, taking zoom
// 2 to 2.2 and back. Shift gives 1.03 and Ctrl 1.3; with both held Ctrl wins, as it is tested
// last.
void wheel_zoom(int32_t direction, uint32_t flags) {
  const plrtyp* p = player_to_move();
  if (!p) return;
  double step = settings().zoom_speed;
  if (flags & kf_shift) step = 0.3;
  if (flags & kf_ctrl) step = 3.0;
  const double factor = 1 + step / 10;
  const double zoom = direction < 0 ? p->zoom / factor : p->zoom * factor;
  int32_t x = 0, y = 0;
  x = mouse_x, y = mouse_y;
  set_zoom_slider(zoom_to_slider(zoom), x, y);
}

void wheel_cargo() {
  const menusrec* menus = pmenus;
  int32_t ox = 0, oy = 0, page = 0, x = 0, y = 0;
  page_origin(ox, oy, page);
  x = mouse_x, y = mouse_y;
  if (!menus || !in_cell(shop_layout.cargo_bar, 0, 0, x - ox, y - oy)) return;
  core_do_command(cmd_cargo, menus->zm3.cargo + 5, 0, 0, 0);
  PrepareScreen(gs_setup, fm_shop, 0);
}

void wheel_palette(int32_t direction) {
  if (direction < 0 && palette_page > 0) --palette_page;
  // Steps on only if the next page holds at least one type: with 50 types and 24 entries a page,
  // page 1 may go to 2 (48 < 50), but page 2 stays (72 > 50).
  if (direction > 0 && (palette_page + 1) * palette_entries < static_cast<int32_t>(gallery_types().size()))
    ++palette_page;
}

}  // namespace

void mouse_move_stage(uint32_t flags, int32_t x, int32_t y) {
  const int32_t state = current_game_state();
  if (state == gs_play && play_move(flags, x, y)) return;
  int32_t ox = 0, oy = 0, page = 0;
  page_origin(ox, oy, page);
  // The same list is a dialog during play and a page of its own outside it. play_move returns true
  // only without a dialog, so it cannot keep a move from the dialog's list.
  if ((state == gs_play && open_dialog() == dlg_saveload) || (state == gs_none && page == fm_loadgame))
    hover_saves(x, y, ox, oy);
}

void wheel_stage(int32_t direction, uint32_t flags) {
  const int32_t state = current_game_state();
  const int32_t dialog = open_dialog();
  int32_t ox = 0, oy = 0, page = 0;
  page_origin(ox, oy, page);
  // At most one of the three handlers runs. The unit palette is split between two of them: while
  // placing, the wheel zooms the map, otherwise it turns the palette's pages.
  if (state == gs_play && map_takes_pointer()) wheel_zoom(direction, flags);
  if ((state == gs_play && dialog == dlg_upgrades) || (state == gs_setup && page == fm_shop)) wheel_cargo();
  if (state == gs_play && dialog == dlg_unitpalette && !palette_placing) wheel_palette(direction);
}

// With size 200, margin 20 and scale 0.5, pixel 110 gives 90 / 0.5 = 180, pixel 10 gives 0 and
// pixel 190 is held at 180, giving 320.
double minimap_axis(double p, double size, double margin, double scale) {
  return std::max(0.0, std::min(p, size - margin) - margin) / scale;
}

void minimap_control(int32_t x, int32_t y, int32_t mode) {
  menusrec* menus = pmenus;
  const gametyp* game = pgame;
  // The orders setting does not limit mode 0, so centring works with it off.
  if ((mode != 0 && !settings().minimap_orders) || !menus || !game) return;
  menus->rmnu_open = 0;
  const int_elem_rec& e = int_elems[ie_minimap];
  // An empty map or element would make the divisions below fail.
  if (game->map_width <= 0 || game->map_height <= 0 || e.sx <= 0 || e.sy <= 0) return;
  int32_t ax = 0, ay = 0;
  anchor_pos(e, ax, ay);
  // One scale for both axes keeps the cells square, and the cap of 1 keeps small maps from being
  // enlarged. A 400 by 100 map in a 200 by 200 element gets scale 0.5, a picture of 200 by 50 and
  // margins of 0 and 75.
  const double scale = std::min({static_cast<double>(e.sx) / game->map_width,
                                 static_cast<double>(e.sy) / game->map_height, 1.0});
  const double mx_margin = static_cast<double>(round_even(e.sx - game->map_width * scale) / 2);
  const double my_margin = static_cast<double>(round_even(e.sy - game->map_height * scale) / 2);
  const auto cx = [&](int32_t px) { return minimap_axis(px - ax, e.sx, mx_margin, scale); };
  const auto cy = [&](int32_t py) { return minimap_axis(py - ay, e.sy, my_margin, scale); };
  if (mode == 0) {
    const int32_t tile = tile_size;
    // The centre is passed in map pixels, hence cells times the tile size.
    center_view(cx(x) * tile, cy(y) * tile);
    return;
  }
  // The press point takes the same conversion as the release point, so both are cells of one map.
  // The last value matches map_click_flags: 1 is a left click, 5 a left click with keep.
  core_mouse_event(round_even32(cx(x)), round_even32(cy(y)), round_even32(cx(press_x)), round_even32(cy(press_y)),
                   mode == 1 ? 1 : 5);
}
