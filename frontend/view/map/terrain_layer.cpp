#include "frontend/view/map/terrain_layer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "core/model/unit_checks.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/redraw_flags.h"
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

// The columns of a rectangle that show one cell.
struct cell_run {
  int32_t from, to, cx;
};

// Columns of one run whose tile pixels follow each other: one copy per row.
struct column_span {
  int32_t from, to;
  size_t run;
};

struct tile_strip {
  const uint8_t* pixels = nullptr;
  int64_t bytes = 0;
};

struct scan_grid {
  const int16_t* counts;
  size_t cells;
};

// What one call of draw_terrain_rect works out once: the cells along its
// columns and the spans they form, the scan grids that count, and per cell
// row each run's tile, the background tile where none shows. Where the spans
// are too short to copy, each column's pixel is picked from its run's tile
// through sub_px. The columns from tiles_end on show the background. The
// vectors keep their room between calls.
struct rect_plan {
  int32_t x1 = 0, tiles_end = 0;
  bool copy = false;
  std::vector<cell_run> runs;
  std::vector<column_span> spans;
  std::array<tile_strip, 2> strips;  // the tiles, the dark tiles
  int64_t tile_bytes = 0;
  std::vector<scan_grid> grids;
  std::vector<const uint8_t*> run_tile;
  std::vector<uint8_t> run_seen;
  std::vector<uint32_t> column_run;  // per column from x1, its run
  std::vector<const uint8_t*> column_pixel;  // where gathered: per column from x1, its pixel in tile row 0
  std::vector<uint8_t> background;  // a tile of bg_color
};

rect_plan plan;

// Runs and spans of columns x1..last_col; runs off the map's right edge end
// the tiles.
void plan_columns(const map_window_rec& view, int32_t last_col) {
  constexpr size_t copy_span = 8;
  plan.runs.clear();
  plan.spans.clear();
  plan.tiles_end = plan.x1;
  const uint32_t* sub = view.sub_px.data() + view.left;
  for (int32_t c = plan.x1; c <= last_col;) {
    const uint32_t cx = view.cell_of[static_cast<size_t>(view.left + c)];
    if (cx >= static_cast<uint32_t>(pgame->map_width)) break;
    int32_t end = c;
    while (end < last_col && view.cell_of[static_cast<size_t>(view.left + end + 1)] == cx) ++end;
    for (int32_t k = c; k <= end; ++k)
      if (k == c || sub[k] != sub[k - 1] + 1) plan.spans.push_back({k, k, plan.runs.size()});
      else plan.spans.back().to = k;
    plan.runs.push_back({c, end, static_cast<int32_t>(cx)});
    plan.tiles_end = end + 1;
    c = end + 1;
  }
  plan.copy = plan.spans.size() * copy_span <= static_cast<size_t>(plan.tiles_end - plan.x1);
  plan.run_tile.resize(plan.runs.size());
  plan.column_run.resize(static_cast<size_t>(plan.tiles_end - plan.x1));
  for (size_t i = 0; i < plan.runs.size(); ++i)
    for (int32_t c = plan.runs[i].from; c <= plan.runs[i].to; ++c) plan.column_run[static_cast<size_t>(c - plan.x1)] = static_cast<uint32_t>(i);
}

// The strips and the scan grids of the player and its allies.
void plan_sources() {
  for (size_t k = 0; k < 2; ++k) {
    const typspr* strip = map_gfx[k ? 3 : 0];
    const bool drawn = strip && strip->pixels;
    plan.strips[k] = {drawn ? strip->pixels : nullptr, drawn ? static_cast<int64_t>(strip->width) * strip->height : 0};
  }
  plan.tile_bytes = static_cast<int64_t>(tile_size) * tile_size;
  plan.grids.clear();
  for (int32_t q = 0; q < pgame->player_count && q < max_players; ++q) {
    const std::vector<int16_t>& grid = pgame->players[static_cast<size_t>(q)].scan_counters[0];
    if (is_allied(pgame->current_player, q) && !grid.empty()) plan.grids.push_back({grid.data(), grid.size()});
  }
}

// Without branches: the fog's patterns would defeat their prediction.
bool scanned(size_t cell) {
  bool seen = false;
  for (const scan_grid& g : plan.grids) {
    const bool inside = cell < g.cells;
    seen |= inside & (g.counts[inside ? cell : 0] > 0);
  }
  return seen;
}

// Whether each run of cell row cy shows a seen cell: under fog the first
// run asks the core, the others the scan grids; the player's own grid alone
// holding the whole row is read straight.
void plan_seen(int32_t cy, size_t row) {
  const size_t n = plan.runs.size();
  plan.run_seen.assign(n, 1);
  if (!grpcfg.fog_of_war || n == 0) return;
  uint8_t* seen = plan.run_seen.data();
  const cell_run* runs = plan.runs.data();
  seen[0] = core_is_visible(runs[0].cx, cy, pgame->current_player, -1);
  const size_t map_w = static_cast<size_t>(pgame->map_width);
  if (plan.grids.size() == 1 && row + map_w <= plan.grids[0].cells) {
    const int16_t* counts = plan.grids[0].counts + row;
    for (size_t i = 1; i < n; ++i) seen[i] = counts[runs[i].cx] > 0;
    return;
  }
  for (size_t i = 1; i < n; ++i) seen[i] = scanned(row + static_cast<size_t>(runs[i].cx));
}

// The tiles of cell row cy, and where gathered each column's pixel. A run
// whose tile lies outside its strip shows the background tile.
void plan_cell_row(const map_window_rec& view, int32_t cy) {
  const size_t row = static_cast<size_t>(cy) * static_cast<size_t>(pgame->map_width);
  plan_seen(cy, row);
  const size_t n = plan.runs.size();
  const cell_run* runs = plan.runs.data();
  const uint8_t* seen = plan.run_seen.data();
  const uint8_t** tiles = plan.run_tile.data();
  const int32_t* ofs = cell_tile_ofs.data();
  const size_t ofs_count = cell_tile_ofs.size();
  const tile_strip light = plan.strips[0], dark = plan.strips[1];
  const int64_t tile_bytes = plan.tile_bytes;
  const uint8_t* background = plan.background.data();
  for (size_t i = 0; i < n; ++i) {
    const size_t cell = row + static_cast<size_t>(runs[i].cx);
    const tile_strip& strip = seen[i] ? light : dark;
    const int64_t at = cell < ofs_count ? ofs[cell] : -1;
    tiles[i] = at >= 0 && at + tile_bytes <= strip.bytes ? strip.pixels + at : background;
  }
  if (plan.copy) return;
  // One pass over the columns: far out a run is a few columns wide.
  const uint32_t* sub = view.sub_px.data() + view.left + plan.x1;
  const size_t columns = plan.column_run.size();
  plan.column_pixel.resize(columns);
  const uint32_t* run = plan.column_run.data();
  const uint8_t** pixel = plan.column_pixel.data();
  for (size_t k = 0; k < columns; ++k) pixel[k] = tiles[run[k]] + sub[k];
}

// Field rows of one cell row, a copy per span and row.
void copy_rows(const map_window_rec& view, uint8_t* const* out, const uint32_t* srow, int32_t n) {
  const uint32_t* sub = view.sub_px.data() + view.left;
  for (const column_span& s : plan.spans) {
    const uint8_t* tile = plan.run_tile[s.run];
    const size_t len = static_cast<size_t>(s.to - s.from + 1);
    for (int32_t i = 0; i < n; ++i) std::memcpy(out[i] + s.from, tile + sub[s.from] + srow[i], len);
  }
}

// N rows gathered together: each column's pixel is found once for all.
// A row takes eight columns a store, as byte stores one at a time would hold
// the drawing back. The row starts are held in locals, since a store may
// alias the caller's array.
template <int N>
void gather_rows(uint8_t* const* out, const uint32_t* srow) {
  uint8_t* o[N];
  uint32_t r[N];
  for (int i = 0; i < N; ++i) o[i] = out[i] + plan.x1, r[i] = srow[i];
  const uint8_t* const* pixel = plan.column_pixel.data();
  const int32_t n = plan.tiles_end - plan.x1;
  int32_t c = 0;
  // The words of all N rows are built before any is stored, which would make
  // the compiler read the column pixels again.
  for (; c + 8 <= n; c += 8) {
    uint64_t word[N] = {};
    for (int b = 0; b < 8; ++b) {
      const uint8_t* p = pixel[c + b];
      for (int i = 0; i < N; ++i) word[i] |= uint64_t{p[r[i]]} << (8 * b);
    }
    for (int i = 0; i < N; ++i) std::memcpy(o[i] + c, &word[i], sizeof word[i]);
  }
  for (; c < n; ++c)
    for (int i = 0; i < N; ++i) o[i][c] = pixel[c][r[i]];
}

constexpr int32_t max_row_group = 4;

// Up to max_row_group field rows of one cell row from the plan.
void draw_plan_rows(const map_window_rec& view, uint8_t* const* out, const uint32_t* srow, int32_t n) {
  if (plan.copy) return copy_rows(view, out, srow, n);
  switch (n) {
    case 4: return gather_rows<4>(out, srow);
    case 3: return gather_rows<3>(out, srow);
    case 2: return gather_rows<2>(out, srow);
    default: return gather_rows<1>(out, srow);
  }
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
  const size_t width = static_cast<size_t>(x2 - x1 + 1);
  plan.x1 = x1;
  plan.background.assign(static_cast<size_t>(tile_size) * static_cast<size_t>(tile_size), view.bg_color);
  plan_columns(view, last_col);
  plan_sources();
  const size_t beyond = static_cast<size_t>(x2 + 1 - plan.tiles_end);
  int64_t planned_cy = -1;
  for (int32_t r = y1; r <= y2;) {
    const int64_t vy = static_cast<int64_t>(view.top) + r;
    const int32_t cy = static_cast<int32_t>(view_lookup(view.cell_of, vy));
    if (vy < 0 || vy >= filled || cy >= pgame->map_height) {
      std::memset(canvas_row(r) + x1, view.bg_color, width);
      ++r;
      continue;
    }
    if (cy != planned_cy) plan_cell_row(view, cy), planned_cy = cy;
    int32_t n = 1;
    while (n < max_row_group && r + n <= y2 && vy + n < filled && view.cell_of[static_cast<size_t>(vy + n)] == static_cast<uint32_t>(cy)) ++n;
    uint8_t* out[max_row_group];
    uint32_t srow[max_row_group];
    for (int32_t i = 0; i < n; ++i) {
      out[i] = canvas_row(r + i);
      srow[i] = view.sub_row[static_cast<size_t>(vy + i)];
      std::memset(out[i] + plan.tiles_end, view.bg_color, beyond);
    }
    draw_plan_rows(view, out, srow, n);
    r += n;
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
