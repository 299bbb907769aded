/*
 * Puts the global records into a known state for map view tests and builds a map whose pixels can
 * be predicted. SetUp clears the records and redraw flags, make_map fills the tile strips, cells
 * and visibility, and set_field sizes the view. The tile strips belong to the fixture while
 * map_gfx only points at them, so TearDown drops those pointers before clearing the strips.
 */
#include "view_fixture.h"

#include <memory>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/view/map/terrain_layer.h"
#include "frontend/platform/services/settings.h"

uint8_t tile_pixel(int32_t tile, int32_t px, int32_t py, bool dark_strip) {
  // Light pixels fall in 50 to 149 and dark ones in 150 to 249, so the strips never share a value
  // and neither holds 0. Tile 1 at px 2, py 1 gives 37 + 7 + 6 = 50, hence 100 or 200.
  const int32_t v = (tile * 37 + py * 7 + px * 3) % 100;
  return static_cast<uint8_t>((dark_strip ? 150 : 50) + v);
}

void ViewTest::SetUp() {
  clear_game();
  clear_menus();
  // The global pointers are aimed at the static records, which the tests then fill directly.
  pgame = &game;
  pmenus = &menus;
  psysrec = &sysrec;
  clear_redraw();
  bg_redraw = menu_redraw = map_dirty = map_scrolled = 0;
  units_dirty = units_redraw = utinfo_dirty = minimap_dirty = frame_dirty = 0;
  mapview = map_window_rec{};
  frame_hidden = 0;
  mapedge = 0;
  grpcfg.fog_of_war = 1;
}

void ViewTest::TearDown() {
  map_gfx = {};
  cell_tile_ofs.clear();
  ClearSprite(&strip);
  ClearSprite(&dark);
  clear_game();
  clear_menus();
}

void ViewTest::make_map(int32_t w, int32_t h, int32_t tile, int32_t tiles) {
  tile_size = tile;
  tile_half = tile / 2;
  game.map_width = w;
  game.map_height = h;
  game.player_count = 1;
  game.current_player = 0;
  game.game_state = 1;
  game.tiles.resize(static_cast<size_t>(w * h));
  game.terrain.assign(static_cast<size_t>(tiles), 0);
  game.resources.assign(static_cast<size_t>(w * h), resrec{});
  const size_t tile_bytes = static_cast<size_t>(tile * tile);
  for (typspr* s : {&strip, &dark}) {
    // Clearing first lets make_map run again within one test.
    ClearSprite(s);
    s->pixels = sprite_pixels_new(tile, static_cast<int64_t>(tile) * tiles);
    // Tiles are stacked vertically, so tile t begins t * tile * tile bytes into the strip.
    s->width = tile;
    s->height = tile * tiles;
  }
  for (int32_t t = 0; t < tiles; ++t)
    for (int32_t py = 0; py < tile; ++py)
      for (int32_t px = 0; px < tile; ++px) {
        strip.pixels[t * tile_bytes + static_cast<size_t>(py * tile + px)] = tile_pixel(t, px, py, false);
        dark.pixels[t * tile_bytes + static_cast<size_t>(py * tile + px)] = tile_pixel(t, px, py, true);
      }
  map_gfx[0] = &strip;
  map_gfx[3] = &dark;
  cell_tile_ofs.resize(static_cast<size_t>(w * h));
  for (int32_t c = 0; c < w * h; ++c) {
    game.tiles[static_cast<size_t>(c)] = static_cast<uint16_t>(c % tiles);
    // With 4 tiles of 4 x 4 pixels, cell 5 shows tile 1 at offset 16.
    cell_tile_ofs[static_cast<size_t>(c)] = static_cast<int32_t>((c % tiles) * tile_bytes);
  }
  // Every player slot gets grids of the map's size, not just those taking part, so tests may raise
  // player_count afterwards.
  for (plrtyp& p : game.players) {
    for (auto& grid : p.scan_counters) grid.assign(static_cast<size_t>(w * h), 0);
    p.survey_map.assign(static_cast<size_t>(w * h), 0);
    p.selection = {-1};
    p.zoom = 1;
  }
  // Only player 0 starts with sight of the whole map; the other players see nothing until
  // set_seen.
  game.players[0].scan_counters[0].assign(static_cast<size_t>(w * h), 1);
}

void ViewTest::set_field(int32_t x, int32_t y, int32_t w, int32_t h) {
  gamefield_x = x, gamefield_y = y, gamefield_w = w, gamefield_h = h;
  // The canvases are allocated after the field globals have their new size.
  alloc_field_canvases();
}

void ViewTest::set_seen(int32_t player, int32_t x, int32_t y, bool seen) {
  // Cells are stored row by row: on a map 4 wide, (3, 1) is index 7. Only the first scan grid is
  // changed.
  game.players[static_cast<size_t>(player)].scan_counters[0][static_cast<size_t>(x + y * game.map_width)] = seen ? 1 : 0;
}

int32_t ViewTest::add_unit(int32_t owner, int32_t x, int32_t y, int32_t size) {
  auto u = std::make_unique<typunits>();
  u->alive = 1;
  u->owner = static_cast<int16_t>(owner);
  u->x = static_cast<int16_t>(x);
  u->y = static_cast<int16_t>(y);
  u->size = static_cast<uint8_t>(size);
  // The id is taken before the push, so it equals the slot the unit is about to fill. The unit is
  // not entered in the cell lists.
  u->id = static_cast<int32_t>(game.units.size());
  game.units.push_back(std::move(u));
  game.unit_slot_count = static_cast<int32_t>(game.units.size());
  return game.unit_slot_count - 1;
}
