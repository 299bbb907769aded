/*
 * Draws the open command menu by turning the first selected unit into a screen corner, asking the
 * shared geometry helpers for a place beside it, and painting one button per entry. The captions
 * and ids come from pmenus, while cmd_menu_pressed holds the pressed state of each row and is
 * partly rewritten here during drawing.
 */
#include "frontend/view/frame/command_menu.h"

#include <algorithm>

#include "core/model/unit_checks.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/text_trace.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/frame/frame_fixed.h"

namespace {

// The pressed style must follow directly after this one, because the caption style is this number
// plus 0 or 1.
constexpr int32_t style_entry_up = 15;

// Entries whose button mirrors a state: drawn pressed while it holds.
bool mirrored_state(uint8_t command, const typunits& u, uint8_t& pressed) {
  // For other commands pressed is left untouched and the result is false, so the caller keeps the
  // row's existing state.
  switch (command) {
    case 14: pressed = u.laying_mines; return true;
    case 17: pressed = u.auto_survey; return true;
    case 21: pressed = u.clearing_mines; return true;
    case 22: pressed = u.armed; return true;
    case 23: pressed = pmenus->mode_steal; return true;
    case 24: pressed = pmenus->mode_disable; return true;
    default: return false;
  }
}

}  // namespace

void unit_screen_corner(const typunits& u, int32_t& px0, int32_t& py0) {
  const float z = view_player().zoom;
  px0 = field_cell_corner(gamefield_x, tile_size, u.x, z, mapview.left);
  py0 = field_cell_corner(gamefield_y, tile_size, u.y, z, mapview.top);
}

bool box_beside_unit(const typunits& u, int32_t px0, int32_t& x) {
  return box_beside_unit_x(px0, tile_size, unit_cells(u), view_player().zoom, x);
}

bool cmd_menu_position(const typunits& u, int32_t n, int32_t& px, int32_t& py) {
  int32_t px0 = 0, py0 = 0;
  unit_screen_corner(u, px0, py0);
  return cmd_menu_corner(px0, py0, tile_size, unit_cells(u), view_player().zoom, n, px, py);
}

void draw_cmd_menu(ptypspr ctx, int32_t, int32_t) {
  const plrtyp* p = frame_player();
  if (!p || p->selection.empty()) return;
  const typunits* u = OnMapRecord(p->selection[0]);
  if (!u || !pmenus->rmnu_open) return;
  // Bounded by the size of both tables as well as the reported count, since the loop indexes rmnu
  // and cmd_menu_pressed with the same i.
  const int32_t n = std::min({pmenus->rmnu_count, rmnu_max, static_cast<int32_t>(cmd_menu_pressed.size())});
  int32_t px = 0, py = 0;
  if (n <= 0 || !cmd_menu_position(*u, n, px, py)) return;
  for (int32_t i = 0; i < n; ++i) {
    const rmnutyp& entry = pmenus->rmnu[static_cast<size_t>(i)];
    uint8_t& pressed = cmd_menu_pressed[static_cast<size_t>(i)];
    uint8_t state = 0;
    // Overwrites whatever a press left in the row, so these buttons follow the unit or the menu
    // mode at each draw.
    if (mirrored_state(entry.id, *u, state)) pressed = state ? 1 : 0;
    const int32_t down = pressed ? 1 : 0;
    const int32_t ey = py + cmd_menu_pitch * i;
    if (ptypspr f = strip_frame(strip_cmd_menu, down)) PutSpriteMasked(ctx, f, px, ey);
    const text_box_hold caption(text_rect{px, ey, px + cmd_menu_width - 1, ey + cmd_menu_fit_pitch - 1});
    DrawTextStyle(ctx, px + 8, ey + 5, kv_view(entry.caption), style_entry_up + down);
  }
}
