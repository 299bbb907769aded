/*
 * Rebuilds the minimap canvas when it is marked dirty: a background picked pixel by pixel from two
 * pictures, one for seen cells and one for unseen, with unit marks on top. draw_minimap maps each
 * pixel to a map cell, has update_seen refresh the shared cache, and then reads that cache while
 * painting. The cache spares core queries for pixels whose scan counts and player state are
 * unchanged. Units are asked about afresh on each rebuild, since the cached answers are for cells
 * without a unit.
 */
#include "frontend/view/minimap.h"

#include <algorithm>
#include <array>
#include <vector>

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

constexpr size_t minimap_pixels = static_cast<size_t>(minimap_side) * minimap_side;

uint8_t picture_pixel(const typspr* p, int32_t i, int32_t j) {
  // A missing picture, or a pixel beyond its right or bottom edge, gives colour 0. Negative
  // positions are not tested, so i and j must start at 0.
  if (!p || !p->pixels || i >= p->width || j >= p->height) return 0;
  return p->pixels[i + j * p->width];
}

// The core's answer whether a pixel's cell is seen, kept between rebuilds
// with what that answer rests on for a cell without a unit: the map's size,
// the players, their alliances and the cell's scan counts. A pixel asks the
// core again when its counts changed; everything asks again when anything
// else did.
struct seen_cache {
  int32_t map_w = -1, map_h = -1, me = -1, players = -1;
  std::array<std::array<uint8_t, max_players>, max_players> alliances{};
  std::vector<int16_t> counts;  // per pixel, per player its three counts
  std::vector<uint8_t> seen;    // per pixel
};

seen_cache cache;

// Compares and stores in one pass, so a second call in the same rebuild would report no change.
// The loop runs on after a mismatch because every player's alliances must be stored for the next
// comparison.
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

// Stores the cell's counts at the pixel's place; true when they changed.
bool counts_changed(int16_t* kept, size_t cell, int32_t players) {
  bool changed = false;
  for (int32_t q = 0; q < players; ++q)
    for (const std::vector<int16_t>& grid : pgame->players[static_cast<size_t>(q)].scan_counters) {
      // A grid too short for the cell counts as 0, the same as no scan.
      const int16_t n = cell < grid.size() ? grid[cell] : 0;
      changed = changed || *kept != n;
      *kept++ = n;
    }
  return changed;
}

// Whether each pixel's cell is seen, the pixel at (i, j) showing the cell
// (cell_x[i], cell_y[j]).
void update_seen(const std::array<int32_t, minimap_side>& cell_x, const std::array<int32_t, minimap_side>& cell_y) {
  const int32_t players = std::clamp(pgame->player_count, 0, max_players);
  const size_t per_pixel = static_cast<size_t>(players) * 3;
  // players_kept stands first so that it runs, and stores the new state, whatever the size test
  // says.
  const bool all = !players_kept(players) || cache.seen.size() != minimap_pixels;
  cache.seen.resize(minimap_pixels);
  cache.counts.resize(minimap_pixels * per_pixel);
  const int32_t mw = pgame->map_width, mh = pgame->map_height, me = pgame->current_player;
  for (int32_t j = 0; j < minimap_side; ++j) {
    for (int32_t i = 0; i < minimap_side; ++i) {
      const size_t px = static_cast<size_t>(i + j * minimap_side);
      const int32_t cx = cell_x[static_cast<size_t>(i)], cy = cell_y[static_cast<size_t>(j)];
      const bool on_map = cx >= 0 && cx < mw && cy >= 0 && cy < mh;
      const size_t cell = static_cast<size_t>(cx) + static_cast<size_t>(cy) * static_cast<size_t>(mw);
      // Evaluated even when everything is asked again, so the stored counts match the answers the
      // next rebuild relies on.
      const bool changed = on_map && counts_changed(&cache.counts[px * per_pixel], cell, players);
      if (all || changed) cache.seen[px] = core_is_visible(cx, cy, me, -1);
    }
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
  // The smaller ratio fits both sides and the cap of 1 keeps small maps from being enlarged. A 224
  // by 112 map gets s = 0.5, ox = 0 and oy = 28, so rows above 28 map to negative cells.
  const double s = std::min({112.0 / mw, 112.0 / mh, 1.0});
  const int32_t ox = round_even32(112 - mw * s) / 2, oy = round_even32(112 - mh * s) / 2;
  const int32_t me = pgame->current_player;
  std::array<int32_t, minimap_side> cell_x{}, cell_y{};
  for (int32_t k = 0; k < minimap_side; ++k) {
    cell_x[static_cast<size_t>(k)] = round_even32((k - ox) / s);
    cell_y[static_cast<size_t>(k)] = round_even32((k - oy) / s);
  }
  update_seen(cell_x, cell_y);
  for (int32_t j = 0; j < minimap_side; ++j) {
    for (int32_t i = 0; i < minimap_side; ++i) {
      const size_t px = static_cast<size_t>(i + j * minimap_side);
      minimap_canvas.pixels[px] = picture_pixel(map_gfx[cache.seen[px] ? 1 : 2], i, j);
    }
  }
  const std::vector<int32_t>& sel = pgame->players[static_cast<size_t>(me)].selection;
  // With nothing selected, -1 matches no slot.
  const int32_t selected = sel.empty() ? -1 : sel[0];
  for (int32_t u = 0; u < pgame->unit_slot_count; ++u) {
    const typunits* unit = OnMapRecord(u);
    if (!unit || !core_is_visible(unit->x, unit->y, me, unit->id)) continue;
    if (TestUnitProp(*unit, flag_explosive) || TestUnitProp(*unit, code_ground_cover)) continue;
    const uint8_t colour = u == selected ? 255 : PlayerColorIndex(unit->owner);
    // A unit of size 2 marks each of its four cells, which may share pixels: at s = 0.25, x = 8
    // and 9 give 2 and 2.25, both column 2.
    const int32_t n = unit->size == 2 ? 2 : 1;
    for (int32_t dy = 0; dy < n; ++dy)
      for (int32_t dx = 0; dx < n; ++dx)
        PutPixel(&minimap_canvas, ox + round_even32((unit->x + dx) * s), oy + round_even32((unit->y + dy) * s), colour);
  }
}
