// Pointer moves in play through the whole input chain (toolbar flags, cursor
// cell, the core's cursor command, widgets, the move stage) with the real
// core on a 256 x 256 map holding 2,000 units; the time is per event. The
// pointer sweeps the game field, half the moves with the right button held
// (a drag that scrolls the map).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/platform/services/map_window.h"
#include "support/core_fixture.h"

namespace {

constexpr int32_t side = 256, unit_count = 2000, field_w = 1024, field_h = 768;

void make_game() {
  fixture_map(std::vector<std::string>(side, std::string(side, '.')));
  fixture_players(2);
  fixture_add_type({.name = "tank", .layer = 3, .size = 1});
  for (int32_t u = 0; u < unit_count; ++u) fixture_unit("tank", u * 7 % side, u * 13 % side, u % 2);
  init_frontend_modules();
  pgame = &game, pmenus = &menus, psysrec = &sysrec;
  tile_size = 64, tile_half = 32;
  game.game_state = 1;
  game.players[0].landed = 1;
  game.players[0].selection = {0};
  gamefield_x = 0, gamefield_y = 0, gamefield_w = field_w, gamefield_h = field_h;
  mapview.max_zoom = map_fit_zoom();
  plrtyp& p = game.players[0];
  p.zoom = 2;
  set_map_zoom(mapview, p.zoom);
  p.view_x = p.view_y = static_cast<int16_t>(side * 32);
  set_map_view(mapview, p.zoom, p.view_x, p.view_y);
}

void BM_PointerMoves(benchmark::State& state) {
  make_game();
  int32_t i = 0;
  for (auto _ : state) {
    const int32_t x = 1 + i * 37 % (field_w - 2), y = 1 + i * 23 % (field_h - 2);
    MouseMove((i / 100) % 2 ? kf_rbutton : 0, x, y);
    ++i;
  }
  benchmark::DoNotOptimize(cursor_cell_x);
  fixture_clear();
}

}  // namespace

BENCHMARK(BM_PointerMoves)->Iterations(10000)->Unit(benchmark::kMicrosecond);
