#include "frontend/ui/input/cmd_menu_hit.h"

#include <span>

#include "core/model/game_records.h"
#include "foundation/text/compare.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/play_state.h"

bool place_cmd_menu(int32_t& mx, int32_t& my) {
  mx = my = 0;
  const menusrec* menus = pmenus;
  const plrtyp* p = player_to_move();
  const typunits* u = unit_on_map(first_selected());
  std::span<const int32_t> cols, rows;
  int32_t left = 0, top = 0;
  if (!menus || !menus->rmnu_open || !p || !u || !(p->zoom > 0) || !view_cell_tables(cols, rows, left, top))
    return false;
  const float z = p->zoom;
  const int32_t tile = tile_size;
  return cmd_menu_corner(field_cell_corner(gamefield_x, tile, u->x, z, left),
                         field_cell_corner(gamefield_y, tile, u->y, z, top), tile, unit_cells(*u), z,
                         menus->rmnu_count, mx, my);
}

int32_t cmd_menu_entry_at(int32_t x, int32_t y, int32_t mx, int32_t my) {
  const menusrec* menus = pmenus;
  const ptypspr entry = strip_frame(strip_cmd_menu, 0);
  if (!menus || !entry) return -1;
  for (int32_t k = 0; k < menus->rmnu_count; ++k) {
    const int32_t top = my + cmd_menu_pitch * k;
    if (in_box(x, y, mx, top, mx + entry->width, top + entry->height)) return k;
  }
  return -1;
}
