// The units layer of one play frame on a 512 x 512 map: 1,000 units with
// 32-pixel sprites and shadows, of which a given number stand on seen cells
// in the view and the rest above it, out of view; half the cells out of sight,
// one in 32 of those with a remembered unit; 4,000 track marks over the map.
// Arguments: units in view, zoom times 100 (at 1098 past the grid zoom, as
// silhouettes).
// Then whole play frames of the in-game painter with the terrain redrawn in
// full (as in every frame while units fight) on a 128 x 128 map shown whole,
// every unit in view and seen, the units layer through its hook. Arguments:
// field width and height, units, zoom times 100. Both beside a memcpy of the
// frame's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/map/game_painter.h"
#include "frontend/view/units/units_layer.h"
#include "support/memcpy_frame.h"

namespace {

constexpr int32_t layer_side = 512, frame_side = 128, all_units = 1000, layer_w = 1920, layer_h = 1080;
constexpr uint8_t live_first = 10, remembered_value = 50;

typspr square_sprite(int32_t n, uint8_t value) {
  typspr s;
  s.pixels = sprite_pixels_new(n, n);
  std::memset(s.pixels, value, static_cast<size_t>(n * n));
  s.width = s.height = n;
  s.hot_x = s.hot_y = n / 2;
  s.loaded = 1;
  return s;
}

// Graphics entry 0 for the live units (a frame per direction), 1 for the
// remembered ones; owners' colour tables add 10 or 20, so live pixels read
// 20..37 below the grid zoom.
void add_unit_graphics() {
  sysrec.unit_type_table.assign(2, typunitsdb{});
  for (typunitsdb& t : sysrec.unit_type_table) t.size = 1, t.layer = 3;
  game.unit_type_count = 2;
  auto* live = new typeunitsdb;
  for (uint8_t d = 0; d < 8; ++d) live->sprites.frames.push_back(square_sprite(32, static_cast<uint8_t>(live_first + d)));
  live->sprites.loaded = 1;
  live->shadows.frames.push_back(square_sprite(32, 1));
  live->shadows.loaded = 1;
  auto* remembered = new typeunitsdb;
  remembered->sprites.frames.push_back(square_sprite(32, remembered_value));
  remembered->sprites.loaded = 1;
  eunitsdb = {live, remembered};
  typuspr& tracks = gui_strips[1];
  sprite_set_empty(&tracks);
  for (uint8_t d = 0; d < 8; ++d) tracks.frames.push_back(square_sprite(16, static_cast<uint8_t>(90 + d)));
  tracks.count = 8, tracks.loaded = 1;
  for (int32_t v = 1; v < 256; ++v) {
    player_color_maps[v] = static_cast<uint8_t>(v + 10);
    player_color_maps[256 + v] = static_cast<uint8_t>(v + 20);
  }
}

void make_game(int32_t side) {
  clear_game();
  clear_menus();
  pgame = &game, pmenus = &menus, psysrec = &sysrec;
  tile_size = 64, tile_half = 32;
  game.map_width = game.map_height = side;
  game.player_count = 2;
  game.game_state = 1;
  const size_t cells = static_cast<size_t>(side) * side;
  game.tiles.assign(cells, 0);
  game.terrain.assign(1, 0);
  game.resources.assign(cells, resrec{});
  for (int32_t p = 0; p < 2; ++p) {
    plrtyp& pl = game.players[static_cast<size_t>(p)];
    for (auto& grid : pl.scan_counters) grid.assign(cells, 0);
    pl.scan_counters[0].assign(cells, 1);
    pl.survey_map.assign(cells, 1);
    pl.selection = {-1};
    pl.reconnaissance.assign(static_cast<size_t>(side), std::vector<razvedtyp>(static_cast<size_t>(side)));
  }
  add_unit_graphics();
}

void add_unit(int32_t id, int32_t x, int32_t y) {
  auto unit = std::make_unique<typunits>();
  unit->alive = 1;
  unit->id = id;
  unit->owner = static_cast<int16_t>(id % 2);
  unit->size = 1;
  unit->layer = static_cast<uint8_t>(id % 7);
  unit->carrier = -1;
  unit->body_direction = static_cast<uint8_t>(id % 8);
  unit->x = static_cast<int16_t>(x);
  unit->y = static_cast<int16_t>(y);
  game.units.push_back(std::move(unit));
  game.unit_slot_count = static_cast<int32_t>(game.units.size());
}

void place_view(int32_t w, int32_t h, double zoom) {
  gamefield_x = 0, gamefield_y = 0, gamefield_w = w, gamefield_h = h;
  plrtyp& p = game.players[0];
  mapview.max_zoom = zoom;
  p.zoom = static_cast<float>(zoom);
  p.view_x = p.view_y = static_cast<int16_t>(game.map_width * 32);
  set_map_zoom(mapview, p.zoom);
  set_map_view(mapview, p.zoom, p.view_x, p.view_y);
}

// Units the layer draws: in view and seen by the current player.
int32_t units_drawn() {
  int32_t n = 0;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits& u = *game.units[static_cast<size_t>(id)];
    if (unit_in_view(id) && core_is_visible(u.x, u.y, 0, id)) ++n;
  }
  return n;
}

int64_t live_pixels(const typspr& canvas) {
  int64_t n = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(canvas.width) * canvas.height; ++i)
    n += canvas.pixels[i] >= live_first + 10 && canvas.pixels[i] < live_first + 28;
  return n;
}

// The units layer's scene: cells with (x / 7) odd out of sight, the in-view
// units on seen cells of the view's middle, the others in the top 100 rows.
void make_layer_game(int32_t in_view, double zoom) {
  make_game(layer_side);
  place_view(layer_w, layer_h, zoom);
  plrtyp& me = game.players[0];
  for (int32_t y = 0; y < layer_side; ++y)
    for (int32_t x = 0; x < layer_side; ++x) {
      const size_t c = static_cast<size_t>(y) * layer_side + x;
      if ((x / 7) % 2 == 0) continue;
      me.scan_counters[0][c] = 0;
      razvedtyp& m = me.reconnaissance[static_cast<size_t>(x)][static_cast<size_t>(y)];
      m.seen = 1;
      if ((x * 7 + y * 3) % 32 == 0) m.memory.push_back({1, 1, 3, 1});
    }
  for (int32_t t = 0; t < 4000; ++t)
    game.tracks.push_back({static_cast<int16_t>(t * 13 % layer_side), static_cast<int16_t>(t * 7 % layer_side),
                           static_cast<int16_t>(t % 8), 0, 0, static_cast<float>(t % 100)});
  const int32_t cols = static_cast<int32_t>(layer_w * zoom / 64) / 2, rows = static_cast<int32_t>(layer_h * zoom / 64) / 2;
  const int32_t x0 = layer_side / 2 - cols / 2, y0 = layer_side / 2 - rows / 2;
  for (int32_t u = 0, placed = 0; u < all_units; ++u) {
    if (placed == in_view) {
      add_unit(u, u * 7 % layer_side, u * 3 % 100);
      continue;
    }
    const int32_t x = x0 + (u * 7) % cols, y = y0 + (u * 3) % rows;
    if ((x / 7) % 2 == 0) add_unit(u, x, y), ++placed;
    else add_unit(u, x - 7, y), ++placed;
  }
}

void BM_UnitsLayer(benchmark::State& state) {
  const int32_t in_view = static_cast<int32_t>(state.range(0));
  make_layer_game(in_view, static_cast<double>(state.range(1)) / 100);
  const double zoom = game.players[0].zoom;
  typspr canvas;
  canvas.pixels = sprite_pixels_new(layer_w, layer_h);
  canvas.width = layer_w, canvas.height = layer_h;
  units_redraw = 1;
  draw_units(&canvas, mapview, zoom);
  if (units_drawn() != in_view) state.SkipWithError("the units in view are not the ones asked for");
  if (zoom < mapview.grid_zoom && (live_pixels(canvas) > 0) != (in_view > 0))
    state.SkipWithError("the live units drawn do not match the units in view");
  for (auto _ : state) {
    units_redraw = 1;
    draw_units(&canvas, mapview, zoom);
    benchmark::DoNotOptimize(canvas.pixels);
  }
  std::free(canvas.pixels);
  clear_eunitsdb();
  clear_game();
}

// A frame's terrain: one flat 64 x 64 tile under every cell.
void add_terrain(typspr& strip) {
  strip = square_sprite(64, 70);
  map_gfx = {&strip, nullptr, nullptr, &strip};
  cell_tile_ofs.assign(game.tiles.size(), 0);
}

void BM_FullRedrawFrame(benchmark::State& state) {
  const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  const int32_t units = static_cast<int32_t>(state.range(2));
  make_game(frame_side);
  typspr strip;
  add_terrain(strip);
  place_view(w, h, static_cast<double>(state.range(3)) / 100);
  const double view_zoom = mapview.view_zoom;
  // Spread over the cells in view (the whole map at the far zooms).
  const int32_t x0 = view_cell_x, y0 = view_cell_y;
  const int32_t cols = std::min(frame_side - x0, static_cast<int32_t>(w * view_zoom / tile_size));
  const int32_t rows = std::min(frame_side - y0, static_cast<int32_t>(h * view_zoom / tile_size));
  for (int32_t u = 0; u < units; ++u) add_unit(u, x0 + u * 37 % cols, y0 + (u * 11 + u / cols) % rows);
  alloc_field_canvases();
  typspr canvas;
  canvas.pixels = sprite_pixels_new(w, h);
  canvas.width = w, canvas.height = h;
  if (units_drawn() != units) state.SkipWithError("not every unit is in view");
  double t = 0;
  for (auto _ : state) {
    map_dirty = 1;  // the terrain in full, as when units move
    DrawGameState(&canvas, t += 0.016, 0.016);
    benchmark::DoNotOptimize(canvas.pixels);
  }
  std::free(canvas.pixels);
  map_gfx = {};
  ClearSprite(&strip);
  clear_eunitsdb();
  clear_game();
}

void layer_args(benchmark::internal::Benchmark* b) {
  for (int64_t zoom : {100, 600, 1098})
    for (int64_t in_view : {0, 500}) b->Args({in_view, zoom});
}

void frame_args(benchmark::internal::Benchmark* b) {
  b->Args({1024, 768, 500, 1098});
  for (int64_t w : {800, 1920})
    for (int64_t units : {0, 1000})
      for (int64_t zoom : {100, 1098}) b->Args({w, w == 800 ? 600 : 1080, units, zoom});
}

}  // namespace

BENCHMARK(BM_UnitsLayer)->Apply(layer_args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedrawFrame)->Apply(frame_args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyFrame)->Args({1920, 1080})->Args({1024, 768})->Args({800, 600})->Unit(benchmark::kMicrosecond);
