#include "frontend/view/map/minimap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"

namespace {

constexpr size_t minimap_pixels = static_cast<size_t>(minimap_side) * minimap_side;

uint8_t picture_pixel(const typspr* p, int32_t i, int32_t j) {
  if (!p || !p->pixels || i >= p->width || j >= p->height) return 0;
  return p->pixels[i + j * p->width];
}

// The core's answer whether a pixel's cell is seen, kept between rebuilds
// with what that answer rests on for a cell without a unit: the map's size,
// the players, their alliances and the cell's scan counts. The counts are
// kept as the rows of cells the minimap's rows show, so an unchanged row is
// one comparison per grid; a pixel asks the core again when its cell's counts
// changed, and every pixel when anything else did.
using cell_counts = std::array<int16_t, max_players * 3>;

// The core's answer whether a unit's cell is seen, with the cell and the
// counts it rested on.
struct unit_cell {
  int32_t x = -1, y = -1;
  cell_counts counts{};
  bool seen = false;
};

struct seen_cache {
  int32_t map_w = -1, map_h = -1, me = -1, players = -1;
  std::array<std::array<uint8_t, max_players>, max_players> alliances{};
  std::vector<int16_t> rows;  // per grid, per minimap row, the map row's counts
  bool rows_kept = false;
  std::vector<uint8_t> seen;  // per pixel
  bool ask_all = true;  // this rebuild asks the core about every cell
  std::vector<unit_cell> unit_cells;  // per unit slot
  std::vector<uint8_t> taken;  // per pixel: a later unit's pixel is set
  int32_t pixels_w = -1, pixels_h = -1;  // the map size of pixel_x and pixel_y
  std::vector<int32_t> pixel_x, pixel_y;  // per cell column and row, from 0 to the size
};

seen_cache cache;

bool players_kept(int32_t players) {
  bool same = cache.map_w == pgame->map_width && cache.map_h == pgame->map_height &&
              cache.me == pgame->current_player && cache.players == players;
  for (int32_t q = 0; q < max_players; ++q) {
    const auto& a = pgame->players[static_cast<size_t>(q)].alliances;
    same = same && a == cache.alliances[static_cast<size_t>(q)];
    cache.alliances[static_cast<size_t>(q)] = a;
  }
  cache.map_w = pgame->map_width, cache.map_h = pgame->map_height;
  cache.me = pgame->current_player, cache.players = players;
  return same;
}

using minimap_cells = std::array<int32_t, minimap_side>;

// Marks the columns of minimap row j whose cells' counts changed and keeps
// the new counts; row is map row cy's first cell.
void mark_changed(const minimap_cells& cell_x, int32_t j, size_t row, std::array<bool, minimap_side>& redo) {
  const size_t mw = static_cast<size_t>(pgame->map_width);
  int16_t* kept = cache.rows.data() + static_cast<size_t>(j) * mw;
  const size_t grid_step = static_cast<size_t>(minimap_side) * mw;
  for (int32_t q = 0; q < cache.players; ++q)
    for (const std::vector<int16_t>& grid : pgame->players[static_cast<size_t>(q)].scan_counters) {
      const int16_t* now = grid.data() + row;
      if (std::memcmp(now, kept, mw * sizeof(int16_t)) != 0) {
        for (int32_t i = 0; i < minimap_side; ++i) {
          const int32_t cx = cell_x[static_cast<size_t>(i)];
          if (cx >= 0 && static_cast<size_t>(cx) < mw) redo[static_cast<size_t>(i)] |= now[cx] != kept[cx];
        }
        std::memcpy(kept, now, mw * sizeof(int16_t));
      }
      kept += grid_step;
    }
}

// Whether each pixel's cell is seen, the pixel at (i, j) showing the cell
// (cell_x[i], cell_y[j]).
void update_seen(const minimap_cells& cell_x, const minimap_cells& cell_y) {
  const int32_t players = std::clamp(pgame->player_count, 0, max_players);
  const int32_t mw = pgame->map_width, mh = pgame->map_height, me = pgame->current_player;
  const size_t cells = static_cast<size_t>(mw) * static_cast<size_t>(mh);
  // Short grids are read through the core alone, every time.
  bool short_grids = false;
  for (int32_t q = 0; q < players; ++q)
    for (const std::vector<int16_t>& grid : pgame->players[static_cast<size_t>(q)].scan_counters)
      short_grids = short_grids || grid.size() < cells;
  const bool all = !players_kept(players) || !cache.rows_kept || short_grids;
  cache.rows_kept = !short_grids;
  cache.ask_all = all;
  cache.seen.resize(minimap_pixels);
  cache.rows.resize(static_cast<size_t>(players) * 3 * minimap_side * static_cast<size_t>(mw));
  for (int32_t j = 0; j < minimap_side; ++j) {
    const int32_t cy = cell_y[static_cast<size_t>(j)];
    const bool on_map = cy >= 0 && cy < mh;
    std::array<bool, minimap_side> redo{};
    redo.fill(all);
    if (on_map && !short_grids) mark_changed(cell_x, j, static_cast<size_t>(cy) * static_cast<size_t>(mw), redo);
    for (int32_t i = 0; i < minimap_side; ++i)
      if (redo[static_cast<size_t>(i)]) cache.seen[static_cast<size_t>(i + j * minimap_side)] = core_is_visible(cell_x[static_cast<size_t>(i)], cy, me, -1);
  }
}

bool covers_box(const typspr* p) { return p && p->pixels && p->width >= minimap_side && p->height >= minimap_side; }

// Each pixel from the minimap picture or its darkened copy.
void draw_terrain() {
  const typspr *light = map_gfx[1], *dark = map_gfx[2];
  const uint8_t* seen = cache.seen.data();
  uint8_t* out = minimap_canvas.pixels;
  if (covers_box(light) && covers_box(dark)) {
    for (int32_t j = 0; j < minimap_side; ++j) {
      const uint8_t* l = light->pixels + static_cast<size_t>(j) * static_cast<size_t>(light->width);
      const uint8_t* d = dark->pixels + static_cast<size_t>(j) * static_cast<size_t>(dark->width);
      const size_t row = static_cast<size_t>(j) * minimap_side;
      for (size_t i = 0; i < minimap_side; ++i) out[row + i] = seen[row + i] ? l[i] : d[i];
    }
    return;
  }
  for (int32_t j = 0; j < minimap_side; ++j)
    for (int32_t i = 0; i < minimap_side; ++i) {
      const size_t px = static_cast<size_t>(i + j * minimap_side);
      out[px] = picture_pixel(seen[px] ? light : dark, i, j);
    }
}

// Whether a unit's cell is seen: the core's answer for the cell, asked again
// only when the unit moved or its cell's counts changed, or when the pixels
// ask about every cell.
bool unit_cell_seen(int32_t u, const typunits& unit) {
  if (cache.unit_cells.size() <= static_cast<size_t>(u)) cache.unit_cells.resize(static_cast<size_t>(u) + 1);
  unit_cell& kept = cache.unit_cells[static_cast<size_t>(u)];
  const bool on_map = unit.x >= 0 && unit.x < pgame->map_width && unit.y >= 0 && unit.y < pgame->map_height;
  cell_counts now{};
  if (!cache.ask_all && on_map) {
    const size_t cell = static_cast<size_t>(unit.x) + static_cast<size_t>(unit.y) * static_cast<size_t>(pgame->map_width);
    size_t k = 0;
    for (int32_t q = 0; q < cache.players; ++q)
      for (const std::vector<int16_t>& grid : pgame->players[static_cast<size_t>(q)].scan_counters) now[k++] = grid[cell];
  }
  if (cache.ask_all || !on_map || kept.x != unit.x || kept.y != unit.y || kept.counts != now) {
    kept.seen = core_is_visible(unit.x, unit.y, pgame->current_player, -1);
    kept.x = unit.x, kept.y = unit.y, kept.counts = now;
  }
  return kept.seen;
}

// Seen by the current player: its cell is seen and, for another player's
// unit, the core does not hide it.
bool unit_seen(int32_t u, const typunits& unit) {
  if (!unit_cell_seen(u, unit)) return false;
  return unit.owner == pgame->current_player || core_is_visible(unit.x, unit.y, pgame->current_player, unit.id);
}

// Each cell column's and row's minimap pixel, o + round_even32(v * s), for v
// from 0 to the map's size (a large unit's far half), kept for the map size.
void keep_cell_pixels(double s, int32_t ox, int32_t oy) {
  if (cache.pixels_w == pgame->map_width && cache.pixels_h == pgame->map_height) return;
  cache.pixels_w = pgame->map_width, cache.pixels_h = pgame->map_height;
  cache.pixel_x.resize(static_cast<size_t>(cache.pixels_w) + 1);
  cache.pixel_y.resize(static_cast<size_t>(cache.pixels_h) + 1);
  for (size_t v = 0; v < cache.pixel_x.size(); ++v) cache.pixel_x[v] = ox + round_even32(static_cast<int32_t>(v) * s);
  for (size_t v = 0; v < cache.pixel_y.size(); ++v) cache.pixel_y[v] = oy + round_even32(static_cast<int32_t>(v) * s);
}

int32_t cell_pixel(const std::vector<int32_t>& kept, int32_t v, double s, int32_t o) {
  return v >= 0 && static_cast<size_t>(v) < kept.size() ? kept[static_cast<size_t>(v)] : o + round_even32(v * s);
}

// A pixel per cell of every unit the player sees. A later unit's pixel
// covers an earlier one's, so the units are taken from the last: one whose
// pixels are all set already needs no test.
void draw_units(double s, int32_t ox, int32_t oy) {
  const std::vector<int32_t>& sel = pgame->players[static_cast<size_t>(pgame->current_player)].selection;
  const int32_t selected = sel.empty() ? -1 : sel[0];
  cache.taken.assign(minimap_pixels, 0);
  keep_cell_pixels(s, ox, oy);
  uint8_t* out = minimap_canvas.pixels;
  for (int32_t u = pgame->unit_slot_count - 1; u >= 0; --u) {
    const typunits* unit = OnMapRecord(u);
    if (!unit) continue;
    const int32_t n = unit->size == 2 ? 2 : 1;
    std::array<size_t, 4> open{};
    int32_t opened = 0;
    for (int32_t dy = 0; dy < n; ++dy)
      for (int32_t dx = 0; dx < n; ++dx) {
        const int32_t i = cell_pixel(cache.pixel_x, unit->x + dx, s, ox), j = cell_pixel(cache.pixel_y, unit->y + dy, s, oy);
        if (i < 0 || i >= minimap_side || j < 0 || j >= minimap_side) continue;
        const size_t px = static_cast<size_t>(i + j * minimap_side);
        if (!cache.taken[px]) open[static_cast<size_t>(opened++)] = px;
      }
    if (opened == 0) continue;
    if (TestUnitProp(*unit, flag_explosive) || TestUnitProp(*unit, code_ground_cover) || !unit_seen(u, *unit)) continue;
    const uint8_t colour = u == selected ? 255 : PlayerColorIndex(unit->owner);
    for (int32_t k = 0; k < opened; ++k) {
      out[open[static_cast<size_t>(k)]] = colour;
      cache.taken[open[static_cast<size_t>(k)]] = 1;
    }
    pixels_drawn += opened;
  }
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
  std::array<int32_t, minimap_side> cell_x{}, cell_y{};
  for (int32_t k = 0; k < minimap_side; ++k) {
    cell_x[static_cast<size_t>(k)] = round_even32((k - ox) / s);
    cell_y[static_cast<size_t>(k)] = round_even32((k - oy) / s);
  }
  update_seen(cell_x, cell_y);
  draw_terrain();
  draw_units(s, ox, oy);
}
