#include "frontend/platform/shared/page_origins.h"

#include <algorithm>

#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/screen_anchoring.h"

namespace {

// The storage dialog is taller than the smallest screen: there it keeps the
// rows from its first unit names down to its lowest buttons on the screen.
constexpr int32_t storage_shown_top = 9, storage_shown_bottom = 488;

struct corner {
  int32_t x, y;
};

// Corners as offsets from the screen centre; a page without one sits at (0, 0).
bool menu_corner(int32_t state, int32_t id, corner& c) {
  if (state == gs_none) {
    switch (id) {
      case 0: case 1: case 2: case 5: case 7: case 15: case 16: c = {-320, -240}; return true;
      default: return false;
    }
  }
  if (id == 2 || id == 16) c = {-320, -240};
  else if (id == 4) c = {-200, -211};
  else return false;
  return true;
}

bool dialog_corner(int32_t dialog, corner& c) {
  switch (dialog) {
    case dlg_unitpalette: c = {-206, -171}; return true;
    case dlg_build: case dlg_allocation: case dlg_unitinfo: case dlg_reports: case dlg_saveload:
    case dlg_upgrades: c = {-320, -240}; return true;
    case dlg_transfer: c = {-154, -137}; return true;
    case dlg_storage: c = {-320, -257}; return true;
    case dlg_selfdestruct: c = {-87, -42}; return true;
    case dlg_research: c = {-180, -165}; return true;
    case dlg_gamemenu: case dlg_rename: c = {-150, -115}; return true;
    case dlg_claninfo: case dlg_colours: case dlg_diplomacy: c = {-200, -211}; return true;
    default: return false;
  }
}

// A centred page of 2 |c.x| x 2 |c.y| pixels whose right part the touch
// toolbar would cover moves left until it clears the toolbar, when the
// screen leaves it room to.
int32_t clear_of_toolbar(int32_t x, int32_t y, const corner& c, int32_t w, int32_t h) {
  const int32_t width = -2 * c.x, height = -2 * c.y;
  const int32_t room = w - toolbar_layout.left - width;
  const bool meets = x + width > w - toolbar_layout.left && y + height > h - toolbar_layout.top &&
                     y < h - toolbar_layout.top + toolbar_layout.panel_h;
  if (!touch_toolbar || !meets || room < 0) return x;
  return std::min(x, room);
}

// The widest page or dialog, from the corners of every page id.
int32_t widest_page() {
  int32_t widest = 0;
  corner c{};
  for (int32_t id = 0; id <= 255; ++id) {
    if (dialog_corner(id, c)) widest = std::max(widest, -2 * c.x);
    for (int32_t state : {gs_none, gs_setup})
      if (menu_corner(state, id, c)) widest = std::max(widest, -2 * c.x);
  }
  return widest;
}

// Whether the frame element's rectangle (far edges included) meets the
// toolbar's panel on a screen of w x h.
bool meets_toolbar(const int_elem_rec& e, int32_t w, int32_t h) {
  if (e.sx <= 0 || e.sy <= 0) return false;
  const int32_t x = anchor_x(e), y = anchor_y(e);
  const int32_t left = w - toolbar_layout.left, top = h - toolbar_layout.top;
  return x <= left + toolbar_layout.panel_w && x + e.sx >= left && y <= top + toolbar_layout.panel_h && y + e.sy >= top;
}

}  // namespace

bool toolbar_has_room() {
  int32_t w = 0, h = 0;
  anchor_screen(w, h);
  if (w - toolbar_layout.left < widest_page()) return false;
  for (const int_elem_rec& e : int_elems)
    if (meets_toolbar(e, w, h)) return false;
  return true;
}

void page_origin_in(int32_t state, int32_t page, int32_t w, int32_t h, int32_t& x, int32_t& y) {
  x = y = 0;
  corner c{};
  bool placed = false;
  if (state == gs_play) {
    placed = dialog_corner(page, c);
  } else if (state == gs_handover) {
    c = {-300, -200};
    placed = true;
  } else if (state == gs_none && page == fm_mainmenu) {
    x = w / 2 - 150;
    y = h - 250;
    return;
  } else {
    placed = menu_corner(state, page, c);
  }
  if (!placed) return;
  y = h / 2 + c.y;
  if (state == gs_play && page == dlg_storage)
    y = std::clamp(y, -storage_shown_top, std::max(-storage_shown_top, h - storage_shown_bottom));
  x = clear_of_toolbar(w / 2 + c.x, y, c, w, h);
}

void frame_origin(int32_t& x, int32_t& y, int32_t& page) {
  int32_t w = 0, h = 0;
  w = screen_width, h = screen_height;
  const gametyp* game = pgame;
  const int32_t state = game ? game->game_state : gs_none;
  const menusrec* menus = pmenus;
  page = state != gs_play ? frame_menu_id : menus ? menus->dialog_id : 0;
  page_origin_in(state, page, w, h, x, y);
}
