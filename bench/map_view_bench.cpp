// Whole play frames of the in-game painter into a plain canvas: the core tick,
// the redraw flags, the terrain layer redrawn in full (the worst case, as when
// units move), the overlays and the units through their hook, beside a memcpy
// of the frame's bytes. Arguments: screen width and height, map side in
// cells, units, zoom (0 full size, 1 the largest zoom).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/view/map/game_painter.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/view/map/terrain_layer.h"

namespace {

constexpr int32_t tiles = 32;

void make_game(int32_t side, int32_t units, typspr& strip) {
  clear_game();
  clear_menus();
  pgame = &game, pmenus = &menus, psysrec = &sysrec;
  tile_size = 64, tile_half = 32;
  game.map_width = game.map_height = side;
  game.player_count = 2;
  game.game_state = 1;
  const size_t cells = static_cast<size_t>(side) * side;
  game.tiles.resize(cells);
  game.terrain.assign(tiles, 0);
  game.resources.assign(cells, resrec{});
  const size_t tile_bytes = 64 * 64;
  strip.pixels = sprite_pixels_new(64, 64 * tiles);
  strip.width = 64, strip.height = 64 * tiles;
  for (size_t i = 0; i < tile_bytes * tiles; ++i) strip.pixels[i] = static_cast<uint8_t>(64 + (i * 7 + i / 64) % 96);
  map_gfx = {&strip, nullptr, nullptr, &strip};
  cell_tile_ofs.resize(cells);
  for (size_t c = 0; c < cells; ++c) {
    game.tiles[c] = static_cast<uint16_t>(c % tiles);
    cell_tile_ofs[c] = static_cast<int32_t>((c * 13 % tiles) * tile_bytes);
  }
  for (int32_t p = 0; p < 2; ++p) {
    plrtyp& pl = game.players[static_cast<size_t>(p)];
    for (auto& grid : pl.scan_counters) grid.assign(cells, 0);
    pl.survey_map.assign(cells, 1);
    pl.selection = {-1};
  }
  // Half the map seen, so the fog test runs both ways.
  for (size_t c = 0; c < cells; ++c) game.players[0].scan_counters[0][c] = (c / 7) % 2;
  for (int32_t u = 0; u < units; ++u) {
    auto unit = std::make_unique<typunits>();
    unit->alive = 1;
    unit->id = u;
    unit->owner = static_cast<int16_t>(u % 2);
    unit->size = 1;
    unit->x = static_cast<int16_t>(u * 7 % side);
    unit->y = static_cast<int16_t>(u * 3 % side);
    game.units.push_back(std::move(unit));
  }
  game.unit_slot_count = units;
}

void BM_PlayFrame(benchmark::State& state) {
  const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  typspr strip;
  make_game(static_cast<int32_t>(state.range(2)), static_cast<int32_t>(state.range(3)), strip);
  gamefield_x = 0, gamefield_y = 0, gamefield_w = w, gamefield_h = h;
  alloc_field_canvases();
  typspr canvas;
  canvas.pixels = sprite_pixels_new(w, h);
  canvas.width = w, canvas.height = h;
  mapview.max_zoom = map_fit_zoom();
  plrtyp& p = game.players[0];
  p.zoom = static_cast<float>(state.range(4) ? mapview.max_zoom : 1.0);
  p.view_x = static_cast<int16_t>(game.map_width * 32), p.view_y = static_cast<int16_t>(game.map_height * 32);
  double t = 0;
  for (auto _ : state) {
    t += 0.016;
    map_dirty = 1;
    DrawGameState(&canvas, t, 0.016);
    benchmark::DoNotOptimize(canvas.pixels);
  }
  std::free(canvas.pixels);
  map_gfx = {};
  ClearSprite(&strip);
  clear_game();
}

void BM_MemcpyFrame(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0)) * state.range(1);
  std::vector<uint8_t> a(n, 1), b(n);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), n);
    benchmark::DoNotOptimize(b.data());
  }
}

void play_args(benchmark::internal::Benchmark* b) {
  for (int64_t w : {800, 1920})
    for (int64_t side : {112, 256})
      for (int64_t units : {0, 100, 1000})
        for (int64_t zoom : {0, 1}) b->Args({w, w == 800 ? 600 : 1080, side, units, zoom});
}

}  // namespace

BENCHMARK(BM_PlayFrame)->Apply(play_args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyFrame)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
