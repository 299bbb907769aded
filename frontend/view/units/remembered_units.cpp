#include "frontend/view/units/remembered_units.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/model/unit_checks.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/view/units/unit_drawing.h"

namespace {

// Column x of a memory grid and its length n (0 past the grid).
const razvedtyp* memory_column(const razveds& grid, int32_t x, int32_t& n) {
  n = 0;
  if (x >= static_cast<int32_t>(grid.size())) return nullptr;
  n = static_cast<int32_t>(grid[static_cast<size_t>(x)].size());
  return grid[static_cast<size_t>(x)].data();
}

const razvedtyp* memory_cell(int32_t player, int32_t x, int32_t y) {
  int32_t n = 0;
  const razvedtyp* column = memory_column(pgame->players[static_cast<size_t>(player)].reconnaissance, x, n);
  return y < n ? column + y : nullptr;
}

// The current player's allies by number, the players whose memory of a cell
// stands in for his own.
const std::vector<int32_t>& memory_allies() {
  static std::vector<int32_t> allies;
  allies.clear();
  const int32_t me = pgame->current_player;
  for (int32_t p = 0; p < pgame->player_count && p < max_players; ++p)
    if (p != me && is_allied(me, p)) allies.push_back(p);
  return allies;
}

// The memory of the first ally who has one of the cell.
const razvedtyp* ally_memory(const std::vector<int32_t>& allies, int32_t x, int32_t y) {
  for (int32_t p : allies) {
    const razvedtyp* a = memory_cell(p, x, y);
    if (a && a->seen) return a;
  }
  return nullptr;
}

void draw_remembered(ptypspr canvas, const map_window_rec& view, const razvunittyp& e, int32_t x, int32_t y,
                     double zoom) {
  // Type indexes come from saved games: one naming no type or no entry draws nothing.
  const typunitsdb* type = TypeRecord(e.type_index);
  if (!type || e.type_index >= static_cast<int32_t>(eunitsdb.size())) return;
  typeunitsdb* g = eunitsdb[static_cast<size_t>(e.type_index)];
  if (!g || !g->sprites.loaded || g->sprites.frames.empty()) return;
  int32_t n = round_even32(g->frames_base.first);
  const int32_t count = static_cast<int32_t>(g->sprites.frames.size());
  n = n >= count ? count - 1 : n;
  if (g->gfx_name == "mining" && e.owner >= 0 && e.owner < max_players)
    n += 2 * pgame->players[static_cast<size_t>(e.owner)].clan;
  ptypspr f = exact_frame(g->sprites, n);
  if (!f) return;
  const double ax = static_cast<double>(tile_size) * x + tile_half * type->size - f->hot_x;
  const double ay = static_cast<double>(tile_size) * y + tile_half * type->size - f->hot_y;
  const int32_t sx = field_x(view, ax, zoom), sy = field_y(view, ay, zoom);
  if (zoom < view.grid_zoom)
    PutZoomedMappedShadow(canvas, f, sx, sy, PlayerColorTable(e.owner));
  else if (type->layer >= 3)
    PutZoomedSilhouette(canvas, f, sx, sy, PlayerColorIndex(e.owner));
}

// The cells of the view whose memory holds entries, by row, each row left to
// right. The memory grids are stored by column, so they are read down the
// columns, and cells without entries need no fog test.
struct memory_cell_ref {
  int32_t x;
  const razvedtyp* m;
};
const std::vector<std::vector<memory_cell_ref>>& cells_with_memory(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  static std::vector<std::vector<memory_cell_ref>> rows;
  rows.resize(static_cast<size_t>(std::max(y1 - y0 + 1, 0)));
  for (auto& row : rows) row.clear();
  const std::vector<int32_t>& allies = memory_allies();
  const razveds& mine = pgame->players[static_cast<size_t>(pgame->current_player)].reconnaissance;
  for (int32_t x = x0; x <= x1; ++x) {
    int32_t n = 0;
    const razvedtyp* column = memory_column(mine, x, n);
    for (int32_t y = y0; y <= y1; ++y) {
      // The current player's memory of the cell, else an ally's.
      const razvedtyp* m = y < n ? column + y : nullptr;
      if ((!m || !m->seen) && !allies.empty()) m = ally_memory(allies, x, y);
      if (m && m->seen && !m->memory.empty()) rows[static_cast<size_t>(y - y0)].push_back({x, m});
    }
  }
  return rows;
}

}  // namespace

void draw_units_razved(ptypspr canvas, const map_window_rec& view, double zoom) {
  fe_guard_void(tag_draws, "draw_units_razved", [&] {
    // One scan of the cells in view; drawn layer by layer, cells in scan order.
    struct seen_entry {
      const razvunittyp* e;
      int32_t x, y;
    };
    static std::array<std::vector<seen_entry>, unit_layer_max + 1> by_layer;
    for (auto& bucket : by_layer) bucket.clear();
    const double t = tile_size;
    const int32_t y0 = round_even32((view.top + 1) * zoom / t) - 2,
                  y1 = round_even32((view.top + gamefield_h - 1) * zoom / t);
    const int32_t x0 = round_even32(view.left * zoom / t) - 2,
                  x1 = round_even32((view.left + gamefield_w - 1) * zoom / t);
    // The cells off the map hold nothing.
    const int32_t ya = std::max(y0, 0);
    const auto& rows = cells_with_memory(std::max(x0, 0), std::min(x1, pgame->map_width - 1), ya,
                                         std::min(y1, pgame->map_height - 1));
    for (size_t r = 0; r < rows.size(); ++r)
      for (const memory_cell_ref& c : rows[r]) {
        const int32_t y = ya + static_cast<int32_t>(r);
        if (core_is_visible(c.x, y, pgame->current_player, -1)) continue;
        for (auto e = c.m->memory.rbegin(); e != c.m->memory.rend(); ++e)
          if (e->shown && e->layer <= unit_layer_max) by_layer[e->layer].push_back({&*e, c.x, y});
      }
    for (const auto& bucket : by_layer)
      for (const seen_entry& s : bucket) draw_remembered(canvas, view, *s.e, s.x, s.y, zoom);
  });
}
