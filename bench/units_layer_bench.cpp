// The units layer of one play frame on a 256 x 256 map: 1,000 units spread
// over the map, of which a given number stand in the view, with 32-pixel
// sprites and shadows, half the cells out of sight with a remembered unit
// each, beside a memcpy of the frame. Arguments: units in view, zoom (0 full
// size, 1 the largest zoom).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/view/units/units_layer.h"

namespace {

constexpr int32_t side = 256, all_units = 1000, field_w = 1920, field_h = 1080;

typspr square_sprite(int32_t n, uint8_t value) {
  typspr s;
  s.pixels = sprite_pixels_new(n, n);
  std::memset(s.pixels, value, static_cast<size_t>(n * n));
  s.width = s.height = n;
  s.hot_x = s.hot_y = n / 2;
  s.loaded = 1;
  return s;
}

void make_units_game(int32_t in_view) {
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
  sysrec.unit_type_table.assign(1, typunitsdb{});
  sysrec.unit_type_table[0].size = 1;
  sysrec.unit_type_table[0].layer = 3;
  game.unit_type_count = 1;
  auto* g = new typeunitsdb;
  for (uint8_t d = 0; d < 8; ++d) g->sprites.frames.push_back(square_sprite(32, static_cast<uint8_t>(10 + d)));
  g->sprites.loaded = 1;
  g->shadows.frames.push_back(square_sprite(32, 1));
  g->shadows.loaded = 1;
  eunitsdb.assign(1, g);
  for (int32_t p = 0; p < 2; ++p) {
    plrtyp& pl = game.players[static_cast<size_t>(p)];
    for (auto& grid : pl.scan_counters) grid.assign(cells, 0);
    pl.selection = {-1};
    pl.reconnaissance.assign(side, std::vector<razvedtyp>(side));
  }
  for (size_t c = 0; c < cells; ++c) {
    const bool seen = (c / 7) % 2 != 0;
    game.players[0].scan_counters[0][c] = seen ? 1 : 0;
    razvedtyp& m = game.players[0].reconnaissance[c % side][c / side];
    m.seen = 1;
    m.memory.push_back({1, 0, 3, 1});
  }
  // The view shows about 30 x 17 cells round the map's centre.
  for (int32_t u = 0; u < all_units; ++u) {
    auto unit = std::make_unique<typunits>();
    unit->alive = 1;
    unit->id = u;
    unit->owner = static_cast<int16_t>(u % 2);
    unit->size = 1;
    unit->layer = static_cast<uint8_t>(u % 7);
    unit->carrier = -1;
    unit->body_direction = static_cast<uint8_t>(u % 8);
    const bool near = u < in_view;
    unit->x = static_cast<int16_t>(near ? side / 2 - 14 + u % 28 : u * 7 % side);
    unit->y = static_cast<int16_t>(near ? side / 2 - 7 + u / 28 % 14 : u * 3 % side);
    game.units.push_back(std::move(unit));
  }
  game.unit_slot_count = all_units;
}

void BM_UnitsLayer(benchmark::State& state) {
  make_units_game(static_cast<int32_t>(state.range(0)));
  gamefield_x = 0, gamefield_y = 0, gamefield_w = field_w, gamefield_h = field_h;
  typspr canvas;
  canvas.pixels = sprite_pixels_new(field_w, field_h);
  canvas.width = field_w, canvas.height = field_h;
  mapview.max_zoom = map_fit_zoom();
  plrtyp& p = game.players[0];
  p.zoom = static_cast<float>(state.range(1) ? mapview.max_zoom : 1.0);
  set_map_zoom(mapview, p.zoom);
  p.view_x = p.view_y = static_cast<int16_t>(side * 32);
  set_map_view(mapview, p.zoom, p.view_x, p.view_y);
  for (auto _ : state) {
    units_redraw = 1;
    draw_units(&canvas, mapview, p.zoom);
    benchmark::DoNotOptimize(canvas.pixels);
  }
  std::free(canvas.pixels);
  clear_eunitsdb();
  clear_game();
}

void BM_MemcpyUnitsFrame(benchmark::State& state) {
  const size_t n = static_cast<size_t>(field_w) * field_h;
  std::vector<uint8_t> a(n, 1), b(n);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), n);
    benchmark::DoNotOptimize(b.data());
  }
}

}  // namespace

BENCHMARK(BM_UnitsLayer)->Args({0, 0})->Args({500, 0})->Args({0, 1})->Args({500, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyUnitsFrame)->Unit(benchmark::kMicrosecond);
