#include "frontend/view/units/remembered_units.h"

#include <array>
#include <vector>

#include "core/model/unit_checks.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/view/units/unit_drawing.h"

namespace {

const razvedtyp* memory_cell(int32_t player, int32_t x, int32_t y) {
  const razveds& grid = pgame->players[static_cast<size_t>(player)].reconnaissance;
  if (x >= static_cast<int32_t>(grid.size()) || y >= static_cast<int32_t>(grid[static_cast<size_t>(x)].size()))
    return nullptr;
  return &grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// The current player's memory of the cell, else that of the first ally who has one.
const razvedtyp* cell_memory(int32_t x, int32_t y) {
  const razvedtyp* m = memory_cell(pgame->current_player, x, y);
  if (m && m->seen) return m;
  for (int32_t p = 0; p < pgame->player_count && p < max_players; ++p) {
    if (!is_allied(pgame->current_player, p)) continue;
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
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) {
        if (!IsOnMap(x, y) || core_is_visible(x, y, pgame->current_player, -1)) continue;
        const razvedtyp* m = cell_memory(x, y);
        if (!m) continue;
        for (auto e = m->memory.rbegin(); e != m->memory.rend(); ++e)
          if (e->shown && e->layer <= unit_layer_max) by_layer[e->layer].push_back({&*e, x, y});
      }
    for (const auto& bucket : by_layer)
      for (const seen_entry& s : bucket) draw_remembered(canvas, view, *s.e, s.x, s.y, zoom);
  });
}
