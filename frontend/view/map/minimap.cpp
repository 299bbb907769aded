#include "frontend/view/map/minimap.h"

#include <algorithm>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/primitives.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"

namespace {

uint8_t picture_pixel(const typspr* p, int32_t i, int32_t j) {
  if (!p || !p->pixels || i >= p->width || j >= p->height) return 0;
  return p->pixels[i + j * p->width];
}

}  // namespace

void draw_minimap() {
  if (!minimap_dirty) return;
  minimap_dirty = 0;
  if (!minimap_canvas.pixels) {
    minimap_canvas.pixels = sprite_pixels_new(minimap_side, minimap_side);
    minimap_canvas.width = minimap_canvas.height = minimap_side;
    minimap_canvas.loaded = 1;
  }
  const int32_t mw = pgame->map_width, mh = pgame->map_height;
  if (mw <= 0 || mh <= 0) return;
  const double s = std::min({112.0 / mw, 112.0 / mh, 1.0});
  const int32_t ox = round_even32(112 - mw * s) / 2, oy = round_even32(112 - mh * s) / 2;
  const int32_t me = pgame->current_player;
  for (int32_t j = 0; j < minimap_side; ++j) {
    for (int32_t i = 0; i < minimap_side; ++i) {
      const bool seen = core_is_visible(round_even32((i - ox) / s), round_even32((j - oy) / s), me, -1);
      minimap_canvas.pixels[i + j * minimap_side] = picture_pixel(map_gfx[seen ? 1 : 2], i, j);
    }
  }
  const std::vector<int32_t>& sel = pgame->players[static_cast<size_t>(me)].selection;
  const int32_t selected = sel.empty() ? -1 : sel[0];
  for (int32_t u = 0; u < pgame->unit_slot_count; ++u) {
    const typunits* unit = OnMapRecord(u);
    if (!unit || !core_is_visible(unit->x, unit->y, me, unit->id)) continue;
    if (TestUnitProp(*unit, flag_explosive) || TestUnitProp(*unit, code_ground_cover)) continue;
    const uint8_t colour = u == selected ? 255 : PlayerColorIndex(unit->owner);
    const int32_t n = unit->size == 2 ? 2 : 1;
    for (int32_t dy = 0; dy < n; ++dy)
      for (int32_t dx = 0; dx < n; ++dx)
        PutPixel(&minimap_canvas, ox + round_even32((unit->x + dx) * s), oy + round_even32((unit->y + dy) * s), colour);
  }
}
