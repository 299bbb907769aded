#include "frontend/view/map/terrain_layer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/model/unit_checks.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/play_lookups.h"


namespace {

// The box corner the canvas shows; a scroll shifts by the distance from it,
// so rounding never leaves seams.
int32_t drawn_left = 0, drawn_top = 0;

uint8_t* canvas_row(int32_t r) {
  return terrain_canvas.pixels + static_cast<size_t>(r) * static_cast<size_t>(terrain_canvas.width);
}

int64_t strip_bytes(const typspr* strip) {
  return strip && strip->pixels ? static_cast<int64_t>(strip->width) * strip->height : 0;
}

// The tile row a cell shows on one field row, or null when its tile lies
// outside the strip.
const uint8_t* cell_source(int32_t cx, int32_t cy, uint32_t srow, bool seen) {
  const size_t cell = static_cast<size_t>(cx) + static_cast<size_t>(cy) * static_cast<size_t>(pgame->map_width);
  if (cell >= cell_tile_ofs.size()) return nullptr;
  const typspr* strip = map_gfx[(grpcfg.fog_of_war && !seen) ? 3 : 0];
  const int64_t ofs = cell_tile_ofs[cell];
  const int64_t tile_bytes = static_cast<int64_t>(tile_size) * tile_size;
  if (ofs < 0 || ofs + tile_bytes > strip_bytes(strip)) return nullptr;
  return strip->pixels + ofs + srow;
}

void draw_grid(const map_window_rec& view, double zoom) {
  const plrtyp& p = view_player();
  const bool selected = !p.selection.empty() && UnitOnMap(p.selection[0]);
  if (zoom >= view.grid_zoom || (p.landed && !selected)) return;
  const uint8_t colour = OwnColorIndex();
  const double cell = tile_size / zoom;
  const int32_t w = terrain_canvas.width, h = terrain_canvas.height;
  const int32_t across = std::min(round_even32(pgame->map_width * cell), w);
  for (int32_t i = 0; i < std::min(view.cells_y, pgame->map_height); ++i) {
    const int32_t yy = round_even32(view_edge_y + i * cell);
    if (yy < 0 || yy >= h) continue;
    uint8_t* row = canvas_row(yy);
    for (int32_t j = 0; j < across / 2; ++j) row[2 * j] = colour;
  }
  const int32_t down = std::min(round_even32(pgame->map_height * cell), h);
  for (int32_t i = 0; i < std::min(view.cells_x, pgame->map_width); ++i) {
    const int32_t xx = round_even32(view_edge_x + i * cell);
    if (xx < 0 || xx >= w) continue;
    for (int32_t j = 0; j < down / 2; ++j) canvas_row(2 * j)[xx] = colour;
  }
}

}  // namespace

bool cell_scanned(int32_t cx, int32_t cy) {
  const size_t cell = static_cast<size_t>(cx) + static_cast<size_t>(cy) * static_cast<size_t>(pgame->map_width);
  for (int32_t q = 0; q < pgame->player_count && q < max_players; ++q) {
    if (!is_allied(pgame->current_player, q)) continue;
    const std::vector<int16_t>& grid = pgame->players[static_cast<size_t>(q)].scan_counters[0];
    if (cell < grid.size() && grid[cell] > 0) return true;
  }
  return false;
}

void shift_terrain_canvas(int32_t sx, int32_t sy) {
  const int32_t w = terrain_canvas.width, h = terrain_canvas.height;
  if (std::abs(sx) >= w || std::abs(sy) >= h) return;
  const size_t n = static_cast<size_t>(w - std::abs(sx));
  const int32_t from_col = sx >= 0 ? sx : 0, to_col = sx >= 0 ? 0 : -sx;
  auto move_row = [&](int32_t from, int32_t to) { std::memmove(canvas_row(to) + to_col, canvas_row(from) + from_col, n); };
  if (sy >= 0) {
    for (int32_t r = sy; r < h; ++r) move_row(r, r - sy);
  } else {
    for (int32_t r = h - 1 + sy; r >= 0; --r) move_row(r, r - sy);
  }
}

void draw_terrain_rect(const map_window_rec& view, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, terrain_canvas.width - 1), y2 = std::min(y2, terrain_canvas.height - 1);
  if (x1 > x2 || y1 > y2) return;
  // Columns past the lookup arrays lie outside the map.
  const int64_t filled = static_cast<int64_t>(view.cell_of.size()) - 1;
  const int32_t last_col = static_cast<int32_t>(std::min<int64_t>(x2, filled - 1 - view.left));
  for (int32_t r = y1; r <= y2; ++r) {
    uint8_t* out = canvas_row(r);
    const int64_t vy = static_cast<int64_t>(view.top) + r;
    const int32_t cy = static_cast<int32_t>(view_lookup(view.cell_of, vy));
    if (vy < 0 || vy >= filled || cy >= pgame->map_height) {
      std::memset(out + x1, view.bg_color, static_cast<size_t>(x2 - x1 + 1));
      continue;
    }
    const uint32_t srow = view.sub_row[static_cast<size_t>(vy)];
    int32_t c = x1;
    bool first = true;
    while (c <= last_col) {
      const int32_t cx = static_cast<int32_t>(view.cell_of[static_cast<size_t>(view.left + c)]);
      int32_t end = c;
      while (end < last_col && view.cell_of[static_cast<size_t>(view.left + end + 1)] == static_cast<uint32_t>(cx)) ++end;
      const uint8_t* src = nullptr;
      if (cx < pgame->map_width) {
        const bool seen = !grpcfg.fog_of_war || (first ? core_is_visible(cx, cy, pgame->current_player, -1) : cell_scanned(cx, cy));
        src = cell_source(cx, cy, srow, seen);
      }
      first = false;
      if (src) {
        const uint32_t* sub = view.sub_px.data() + view.left;
        for (int32_t k = c; k <= end; ++k) out[k] = src[sub[k]];
      } else {
        std::memset(out + c, view.bg_color, static_cast<size_t>(end - c + 1));
      }
      c = end + 1;
    }
    if (c <= x2) std::memset(out + c, view.bg_color, static_cast<size_t>(x2 - c + 1));
  }
}

void DrawMap(map_window_rec& view, double zoom, [[maybe_unused]] int32_t x, [[maybe_unused]] int32_t y, bool grid) {
  fe_guard_void("VKEDraws", "DrawMap", [&] {
    if (!map_dirty && !map_scrolled) return;
    const int32_t w = terrain_canvas.width, h = terrain_canvas.height;
    const int32_t sx = view.left - drawn_left, sy = view.top - drawn_top;
    if (map_dirty || std::abs(sx) >= w || std::abs(sy) >= h) {
      draw_terrain_rect(view, 0, 0, w - 1, h - 1);
    } else {
      shift_terrain_canvas(sx, sy);
      if (sx < 0) draw_terrain_rect(view, 0, 0, -sx, h - 1);
      if (sx > 0) draw_terrain_rect(view, w - sx, 0, w - 1, h - 1);
      if (sy < 0) draw_terrain_rect(view, 0, 0, w - 1, -sy);
      if (sy > 0) draw_terrain_rect(view, 0, h - sy, w - 1, h - 1);
    }
    drawn_left = view.left, drawn_top = view.top;
    map_dirty = 0;
    map_scrolled = 0;
    utinfo_dirty = 1;
    if (grid) draw_grid(view, zoom);
  });
}
