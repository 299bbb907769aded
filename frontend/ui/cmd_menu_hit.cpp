#include "frontend/ui/cmd_menu_hit.h"

#include <span>

#include "core/model/game_records.h"
#include "foundation/text/compare.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/game_field.h"
#include "frontend/ui/play_lookups.h"
#include "frontend/ui/play_state.h"
#include "frontend/ui/ui_hooks.h"

namespace {

constexpr int32_t menu_width = 65;

// Screen position of the unit's cell corner at zoom z (single precision).
int32_t screen_of(int32_t field, int32_t tile, int32_t cell, float z, int32_t scroll) {
  return round_even32(static_cast<float>(field) + static_cast<float>(tile) * static_cast<float>(cell) / z -
                      static_cast<float>(scroll));
}

// The first of a and b that keeps [v, v + extent] inside [low, low + span]; false when neither does.
bool fit(int32_t a, int32_t b, int32_t low, int32_t span, int32_t extent, int32_t& out) {
  const auto inside = [&](int32_t v) { return v >= low && v <= low + span - extent; };
  out = inside(a) ? a : b;
  return inside(out);
}

}  // namespace

bool place_cmd_menu(int32_t& mx, int32_t& my) {
  mx = my = 0;
  const menusrec* menus = ui_hooks.menus();
  const plrtyp* p = player_to_move();
  const typunits* u = unit_on_map(first_selected());
  std::span<const int32_t> cols, rows;
  int32_t left = 0, top = 0;
  if (!menus || !menus->rmnu_open || !p || !u || !(p->zoom > 0) || !ui_hooks.cell_tables(cols, rows, left, top))
    return false;
  const float z = p->zoom;
  const int32_t tile = ui_hooks.tile_size();
  const int32_t sx = screen_of(gamefield_x, tile, u->x, z, left);
  const int32_t sy = screen_of(gamefield_y, tile, u->y, z, top);
  const bool big = u->size == 2 || u->footprint_size == 2;
  const int32_t beside = sx + round_even32(static_cast<float>((big ? 2 * tile : tile) + 2) / z);
  const int32_t height = 21 * menus->rmnu_count + 1;
  return fit(beside, sx - menu_width, gamefield_x, gamefield_w, menu_width, mx) &&
         fit(sy, sy - height, gamefield_y, gamefield_h, height, my);
}

int32_t cmd_menu_entry_at(int32_t x, int32_t y, int32_t mx, int32_t my) {
  const menusrec* menus = ui_hooks.menus();
  const ptypspr entry = ui_hooks.strip_frame(16, 0);
  if (!menus || !entry) return -1;
  for (int32_t k = 0; k < menus->rmnu_count; ++k) {
    const int32_t top = my + cmd_menu_entry_step * k;
    if (in_box(x, y, mx, top, mx + entry->width, top + entry->height)) return k;
  }
  return -1;
}
