// The map view's painters on a synthetic game (a map of 64-pixel tiles, one
// unit type with 32-pixel sprites and a shadow, half the map seen), each
// screen size beside a memcpy of its frame:
// - BM_WholeFrame: the frame a player gets, from the program started on the
//   program folder's sets (its layout, frame pictures, fonts and widgets):
//   the frame callback with its bookkeeping, the palette cycled and uploaded
//   when it changed, the in-game painter with the frame panel, the overlays
//   and the flip, on the display SDL_VIDEODRIVER and DISPLAY name (SDL's
//   dummy driver when none is named; under an X server the flip converts the
//   frame to the server's depth). Arguments as the painter's, then 1 when
//   the palette changes every frame (the worst case) or 0 when it changes as
//   for a player, every fifth frame at the default 31 frames a second.
// - BM_InGamePainter: the in-game painter alone into a plain canvas, the
//   frame panel's painters at their defaults, no palette upload, no flip:
//   the core tick, the redraw flags, the terrain layer redrawn in full (the
//   worst case, as when units move), the overlays and the units through the
//   units layer's hook. Arguments: screen width and height, map side in
//   cells, units, zoom (0 full size, 1 half-way to the fit, 2 the map fills
//   the field, 3 the whole map shown). Every case checks in its set-up that
//   its units draw.
// - BM_TerrainLayer: the terrain layer alone.
// - BM_Minimap: the minimap rebuilt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/unit_graphics.h"
#include "bench/support/program_start.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/layout.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/view/map/game_painter.h"
#include "frontend/view/map/minimap.h"
#include "frontend/view/map/terrain_layer.h"
#include "frontend/view/units/units_layer.h"
#include "support/memcpy_frame.h"

namespace {

constexpr int32_t tiles = 32;

typspr filled_sprite(int32_t w, int32_t h, uint8_t value) {
  typspr s;
  s.pixels = sprite_pixels_new(w, h);
  std::memset(s.pixels, value, static_cast<size_t>(w) * h);
  s.width = w, s.height = h;
  s.hot_x = w / 2, s.hot_y = h / 2;
  s.loaded = 1;
  return s;
}

// One unit type with 32-pixel sprites and a shadow.
void make_unit_type() {
  sysrec.unit_type_table.assign(1, typunitsdb{});
  sysrec.unit_type_table[0].size = 1;
  sysrec.unit_type_table[0].layer = 3;
  game.unit_type_count = 1;
  auto* g = new typeunitsdb;
  for (uint8_t d = 0; d < 8; ++d) g->sprites.frames.push_back(filled_sprite(32, 32, static_cast<uint8_t>(10 + d)));
  g->sprites.loaded = 1;
  g->shadows.frames.push_back(filled_sprite(32, 32, 1));
  g->shadows.loaded = 1;
  eunitsdb.assign(1, g);
}

// The first hundred units on the ten by ten cells round the map's centre,
// the rest on a grid over the whole map; every unit's cell is seen.
void add_units(int32_t side, int32_t units) {
  const int32_t step = std::max(side / 32, 1);
  std::vector<int16_t>& seen = game.players[0].scan_counters[0];
  for (int32_t u = 0; u < units; ++u) {
    auto unit = std::make_unique<typunits>();
    unit->alive = 1;
    unit->id = u;
    unit->owner = static_cast<int16_t>(u % 2);
    unit->size = 1;
    unit->layer = 3;
    unit->carrier = -1;
    const bool centre = u < 100;
    unit->x = static_cast<int16_t>(centre ? side / 2 - 5 + u % 10 : (u % 32 * step + u / 32 % step) % side);
    unit->y = static_cast<int16_t>(centre ? side / 2 - 5 + u / 10 : (u / 32 * step + 1) % side);
    seen[static_cast<size_t>(unit->x) + static_cast<size_t>(unit->y) * side] = 1;
    game.units.push_back(std::move(unit));
  }
  game.unit_slot_count = units;
}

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
    pl.reconnaissance.assign(static_cast<size_t>(side), std::vector<razvedtyp>(static_cast<size_t>(side)));
  }
  // Half the map seen, so the fog test runs both ways.
  for (size_t c = 0; c < cells; ++c) game.players[0].scan_counters[0][c] = (c / 7) % 2;
  make_unit_type();
  add_units(side, units);
}

// The game of make_game and the sprites a case made, let go.
void end_game(std::initializer_list<typspr*> sprites) {
  map_gfx = {};
  for (typspr* s : sprites) ClearSprite(s);
  clear_eunitsdb();
  clear_game();
}

// The zoom of a level: 1 full size, the fit that fills the field, the one
// that shows the whole map, and half-way from full size to the fit.
double level_zoom(int64_t level) {
  const double rw = static_cast<double>(tile_size) * pgame->map_width / gamefield_w;
  const double rh = static_cast<double>(tile_size) * pgame->map_height / gamefield_h;
  switch (level) {
    case 0: return 1.0;
    case 1: return 1.0 + (std::min(rw, rh) - 1.0) / 2;
    case 2: return std::min(rw, rh);
    default: return std::max(rw, rh);
  }
}

void play_frame(typspr& canvas, double t) {
  map_dirty = 1;
  DrawGameState(&canvas, t, 0.016);
}

// Canvas pixels the units change: a frame drawn without the units layer
// against one with it.
int64_t unit_pixels(typspr& canvas) {
  const size_t n = static_cast<size_t>(canvas.width) * canvas.height;
  const int32_t slots = game.unit_slot_count;
  game.unit_slot_count = 0;
  play_frame(canvas, 0);
  std::vector<uint8_t> bare(canvas.pixels, canvas.pixels + n);
  game.unit_slot_count = slots;
  play_frame(canvas, 0);
  int64_t differ = 0;
  for (size_t i = 0; i < n; ++i) differ += bare[i] != canvas.pixels[i];
  return differ;
}

void BM_InGamePainter(benchmark::State& state) {
  const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  const int32_t units = static_cast<int32_t>(state.range(3));
  typspr strip;
  make_game(static_cast<int32_t>(state.range(2)), units, strip);
  gamefield_x = 0, gamefield_y = 0, gamefield_w = w, gamefield_h = h;
  alloc_field_canvases();
  typspr canvas;
  canvas.pixels = sprite_pixels_new(w, h);
  canvas.width = w, canvas.height = h;
  mapedge = 1;
  mapview.max_zoom = map_fit_zoom();
  plrtyp& p = game.players[0];
  p.zoom = static_cast<float>(level_zoom(state.range(4)));
  p.view_x = static_cast<int16_t>(game.map_width * 32), p.view_y = static_cast<int16_t>(game.map_height * 32);
  const int64_t drawn = unit_pixels(canvas);
  state.counters["unit_px"] = static_cast<double>(drawn);
  if ((units > 0) != (drawn > 0)) state.SkipWithError(units > 0 ? "no unit drawn" : "pixels drawn without units");
  double t = 0;
  for (auto _ : state) {
    t += 0.016;
    play_frame(canvas, t);
    benchmark::DoNotOptimize(canvas.pixels);
  }
  std::free(canvas.pixels);
  end_game({&strip});
}

// The terrain layer alone redrawn in full, as the play frames do it; the
// set-up checks that tiles show.
// Arguments: screen width and height, map side, zoom level.
void BM_TerrainLayer(benchmark::State& state) {
  const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  typspr strip;
  make_game(static_cast<int32_t>(state.range(2)), 0, strip);
  gamefield_x = 0, gamefield_y = 0, gamefield_w = w, gamefield_h = h;
  alloc_field_canvases();
  plrtyp& p = game.players[0];
  p.zoom = static_cast<float>(level_zoom(state.range(3)));
  p.view_x = static_cast<int16_t>(game.map_width * 32), p.view_y = static_cast<int16_t>(game.map_height * 32);
  set_map_zoom(mapview, p.zoom);
  set_map_view(mapview, p.zoom, p.view_x, p.view_y);
  map_dirty = 1;
  DrawMap(mapview, p.zoom, p.view_x, p.view_y, false);
  const uint8_t* field = terrain_canvas.pixels;
  const int64_t tile_px = std::count_if(field, field + static_cast<size_t>(w) * h, [](uint8_t v) { return v != mapview.bg_color; });
  state.counters["tile_px"] = static_cast<double>(tile_px);
  if (tile_px == 0) state.SkipWithError("no tile drawn");
  for (auto _ : state) {
    map_dirty = 1;
    DrawMap(mapview, p.zoom, p.view_x, p.view_y, false);
    benchmark::DoNotOptimize(terrain_canvas.pixels);
  }
  end_game({&strip});
}

// The minimap rebuilt with 1,000 units over a half-seen map; the set-up
// checks that seen, unseen and unit pixels show. Arguments: map side, side
// of the square of cells whose scan changes between rebuilds.
void BM_Minimap(benchmark::State& state) {
  constexpr uint8_t light_value = 120, dark_value = 121;
  typspr strip;
  make_game(static_cast<int32_t>(state.range(0)), 1000, strip);
  typspr light = filled_sprite(minimap_side, minimap_side, light_value);
  typspr dark = filled_sprite(minimap_side, minimap_side, dark_value);
  map_gfx[1] = &light, map_gfx[2] = &dark;
  minimap_dirty = 1;
  draw_minimap();
  const uint8_t* box = minimap_canvas.pixels;
  const size_t n = static_cast<size_t>(minimap_side) * minimap_side;
  const int64_t seen = std::count(box, box + n, light_value), unseen = std::count(box, box + n, dark_value);
  if (seen == 0 || unseen == 0 || seen + unseen == static_cast<int64_t>(n)) state.SkipWithError("fog or units missing");
  // A scan area of the given side switched on and off between rebuilds, as
  // a unit that comes and goes.
  const int32_t side = static_cast<int32_t>(state.range(0)), area = static_cast<int32_t>(state.range(1));
  std::vector<int16_t>& counts = game.players[0].scan_counters[0];
  int16_t on = 1;
  for (auto _ : state) {
    for (int32_t y = 0; y < area; ++y)
      for (int32_t x = 0; x < area; ++x) counts[static_cast<size_t>(side / 3 + x + (side / 3 + y) * side)] = on;
    on = static_cast<int16_t>(1 - on);
    minimap_dirty = 1;
    draw_minimap();
    benchmark::DoNotOptimize(minimap_canvas.pixels);
  }
  end_game({&strip, &light, &dark});
}

// The program started once, at the first case's size; later cases open the
// display again at theirs.
bool program_at(int32_t w, int32_t h, std::string& why) {
  static std::string folder;
  static bool started = false;
  if (!started) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!copy_program_folder("whole_frame", folder, why)) return false;
    start_program_in(folder, w, h);
    started = true;
  } else if (screen_width != w || screen_height != h) {
    reopen_program_display(w, h);
  }
  InitInt();  // the field and its canvases as the layout places them
  if (screen_spr.width != w || screen_spr.height != h) why = "the display did not open at the asked size";
  return screen_spr.width == w && screen_spr.height == h;
}

void BM_WholeFrame(benchmark::State& state) {
  const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  const int32_t units = static_cast<int32_t>(state.range(3));
  std::string why;
  if (!program_at(w, h, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  typspr strip;
  make_game(static_cast<int32_t>(state.range(2)), units, strip);
  pmenus->OnScreenChange = ScreenChanged;
  typspr light = filled_sprite(minimap_side, minimap_side, 120), dark = filled_sprite(minimap_side, minimap_side, 121);
  map_gfx[1] = &light, map_gfx[2] = &dark;
  mapedge = 1;
  mapview.max_zoom = map_fit_zoom();
  plrtyp& p = game.players[0];
  p.zoom = static_cast<float>(level_zoom(state.range(4)));
  p.view_x = static_cast<int16_t>(game.map_width * 32), p.view_y = static_cast<int16_t>(game.map_height * 32);
  mouse_x = gamefield_x + gamefield_w / 2, mouse_y = gamefield_y + gamefield_h / 2;
  typspr canvas;
  canvas.pixels = sprite_pixels_new(w, h);
  canvas.width = w, canvas.height = h;
  const int64_t drawn = unit_pixels(canvas);
  std::free(canvas.pixels);
  state.counters["unit_px"] = static_cast<double>(drawn);
  if ((units > 0) != (drawn > 0)) state.SkipWithError(units > 0 ? "no unit drawn" : "pixels drawn without units");
  // A cycling step every frame, or every fifth as at 31 frames a second.
  const double dt = state.range(5) ? 0.16 : 1.0 / 31;
  double t = 0;
  minimap_dirty = 1;
  for (auto _ : state) {
    t += dt;
    map_dirty = 1;
    FrameCallback(t, dt);
    benchmark::DoNotOptimize(screen_spr.pixels);
  }
  end_game({&strip, &light, &dark});
  pmenus->OnScreenChange = ScreenChanged;
}

// Each screen size's memcpy first, then its frames.
int register_benchmarks() {
  for (int64_t w : {800, 1920}) {
    const int64_t h = w == 800 ? 600 : 1080;
    benchmark::RegisterBenchmark("BM_MemcpyFrame", BM_MemcpyFrame)->Args({w, h})->Unit(benchmark::kMicrosecond);
    for (int64_t side : {112, 256})
      for (int64_t units : {0, 1000})
        for (int64_t zoom : {0, 1, 2, 3})
          benchmark::RegisterBenchmark("BM_InGamePainter", BM_InGamePainter)
              ->Args({w, h, side, units, zoom})
              ->Unit(benchmark::kMicrosecond);
    for (int64_t zoom : {0, 1, 2, 3})
      benchmark::RegisterBenchmark("BM_TerrainLayer", BM_TerrainLayer)->Args({w, h, 256, zoom})->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_MemcpyFrame", BM_MemcpyFrame)->Args({minimap_side, minimap_side});
  benchmark::RegisterBenchmark("BM_Minimap", BM_Minimap)->ArgsProduct({{112, 256}, {0, 21}})->Unit(benchmark::kMicrosecond);
  // Last: once the program has started, its painters stay installed.
  for (int64_t w : {800, 1920}) {
    const int64_t h = w == 800 ? 600 : 1080;
    benchmark::RegisterBenchmark("BM_MemcpyFrame", BM_MemcpyFrame)->Args({w, h})->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WholeFrame", BM_WholeFrame)
        ->ArgsProduct({{w}, {h}, {256}, {1000}, {0, 1, 2, 3}, {0, 1}})
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}

const int registered = register_benchmarks();

}  // namespace
