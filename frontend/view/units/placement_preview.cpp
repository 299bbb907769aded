#include "frontend/view/units/placement_preview.h"

#include <algorithm>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/unit_texts.h"

namespace {

constexpr uint8_t colour_ghost = 4, colour_blocked = 1;
constexpr uint8_t terrain_water = 1, terrain_coast = 2, terrain_blocked = 3;

bool wet(int32_t x, int32_t y) {
  const uint8_t t = VKE_Terrain(x, y);
  return t == terrain_water || t == terrain_coast;
}

void put_ghost(ptypspr ctx, const map_window_rec& view, ptypspr f, int32_t x, int32_t y, const typunitsdb& type,
               float z, uint8_t colour) {
  const int32_t centre_x = tile_size * x + tile_half * type.size, centre_y = tile_size * y + tile_half * type.size;
  const int32_t px = gamefield_x + round_even32((centre_x - f->hot_x) / z - view.left);
  const int32_t py = gamefield_y + round_even32((centre_y - f->hot_y) / z - view.top);
  if (colour == colour_blocked || (z >= view.grid_zoom && type.layer >= 3))
    PutZoomedSilhouette(ctx, f, px, py, colour);
  else
    PutZoomedMapped(ctx, f, px, py, PlayerColorTable(-1));
}

bool blinked_off() { return round_even(frame_time * 100) % 50 > 25; }

// A square spiral of cells around the landing site.
struct spiral {
  int32_t x, y;
  int32_t dir = 0, run = 2, count = 0;
  void advance() {
    static constexpr int32_t dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    x += dx[dir];
    y += dy[dir];
    if (++count > run) {
      count = 0;
      if (++dir == 2) ++run;
      if (dir > 3) dir = 0, ++run;
    }
  }
};

bool usable(int32_t x, int32_t y) {
  const uint8_t t = VKE_Terrain(x, y);
  return t != terrain_blocked && t != 255;
}

}  // namespace

void draw_unit_preview(ptypspr ctx, const map_window_rec& view, int32_t t, int32_t x, int32_t y, uint8_t blink,
                       uint8_t terrain_mode) {
  if (t < 0 || t >= pgame->unit_type_count) return;
  const typunitsdb* type = TypeRecord(t);
  if (!type || (blink && blinked_off())) return;
  const bool blocked = terrain_mode ? VKE_Terrain(x, y) == terrain_blocked : !core_test_pas(x, y, t, -1, 1);
  const uint8_t colour = blocked ? colour_blocked : colour_ghost;
  if (TestTypeProp(*type, flag_on_plate))
    draw_unit_preview(ctx, view, type->size == 1 ? smlplate_gfx : bigplate_gfx, x, y, 0, terrain_mode);
  const int32_t gfx = find_unit_graphics(kv_view(type->name));
  if (gfx < 0 || !eunitsdb[static_cast<size_t>(gfx)]) return;
  typeunitsdb& g = *eunitsdb[static_cast<size_t>(gfx)];
  if (!g.sprites.loaded || g.sprites.count <= 0) return;
  const float z = view_player().zoom;
  int32_t n = round_even32(g.frames_base.first);
  if (kv_view(type->name) == "mining") n += 2 * view_player().clan;
  if (ptypspr body = unit_frame(g.sprites, std::min(n, g.sprites.count - 1))) put_ghost(ctx, view, body, x, y, *type, z, colour);
  if (g.frames_gun.first != -1)
    if (ptypspr gun = unit_frame(g.sprites, round_even32(g.frames_gun.first))) put_ghost(ctx, view, gun, x, y, *type, z, colour);
}

void draw_placement_preview(ptypspr ctx, const map_window_rec& view) {
  draw_unit_preview(ctx, view, palette_type, cursor_cell_x, cursor_cell_y, 1, 0);
}

void draw_landing_preview(ptypspr ctx, const map_window_rec& view) {
  const int32_t cx = cursor_cell_x, cy = cursor_cell_y;
  const int32_t plat = FindUnitType("plat");
  const uint8_t ok = core_test_pas(cx, cy, 0, -1, 2) ? 1 : 0;
  for (int32_t dx = -3; dx <= 3; ++dx)
    for (int32_t dy = -2; dy <= 3; ++dy)
      if (wet(cx + dx, cy + dy)) draw_unit_preview(ctx, view, plat, cx + dx, cy + dy, 0, 0);
  draw_unit_preview(ctx, view, mining_gfx, cx, cy, !ok, ok);
  draw_unit_preview(ctx, view, FindUnitType("powergen"), cx - 1, cy + 1, !ok, ok);
  const plrtyp& p = view_player();
  spiral s{cx - 1, cy - 1};
  // The spiral gives up once it has walked round the whole map.
  const int64_t side = 2 * static_cast<int64_t>(std::max(pgame->map_width, pgame->map_height)) + 8;
  int64_t steps_left = side * side;
  const int32_t count = std::clamp(p.purchase_count, 0, purchase_max);
  for (int32_t i = 0; i < count; ++i) {
    while (!usable(s.x, s.y) && steps_left-- > 0) s.advance();
    if (steps_left <= 0) return;
    if (wet(s.x, s.y)) draw_unit_preview(ctx, view, plat, s.x, s.y, 0, 0);
    const int32_t t = find_unit_graphics(kv_view(p.purchase_list[static_cast<size_t>(i)].unit_type_name));
    draw_unit_preview(ctx, view, t, s.x, s.y, !ok, ok);
    s.advance();
  }
}
