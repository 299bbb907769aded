#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/view/map/terrain_layer.h"
#include "frontend/view/view_fixture.h"

namespace {

using Picture = std::vector<uint8_t>;

// The field as the rules define it at a whole-number zoom: field pixel
// (c, r) shows map pixel zoom * (left + c, top + r); outside the map the
// background; unseen cells dark under fog.
Picture reference_field(int32_t zoom, int32_t tiles, const std::vector<bool>& seen, bool fow) {
  Picture out(static_cast<size_t>(gamefield_w * gamefield_h));
  for (int32_t r = 0; r < gamefield_h; ++r)
    for (int32_t c = 0; c < gamefield_w; ++c) {
      const int64_t mx = zoom * static_cast<int64_t>(mapview.left + c), my = zoom * static_cast<int64_t>(mapview.top + r);
      const int64_t cx = mx / tile_size, cy = my / tile_size;
      uint8_t v = mapview.bg_color;
      if (cx < game.map_width && cy < game.map_height) {
        const size_t cell = static_cast<size_t>(cx + cy * game.map_width);
        v = tile_pixel(static_cast<int32_t>(cell % tiles), static_cast<int32_t>(mx % tile_size),
                       static_cast<int32_t>(my % tile_size), fow && !seen[cell]);
      }
      out[static_cast<size_t>(c + r * gamefield_w)] = v;
    }
  return out;
}

bool scanned_by_allies(int32_t cx, int32_t cy) {
  for (int32_t q = 0; q < game.player_count; ++q) {
    const plrtyp& a = game.players[static_cast<size_t>(game.current_player)], &b = game.players[static_cast<size_t>(q)];
    const bool allied = q == game.current_player || (a.alliances[static_cast<size_t>(q)] && b.alliances[static_cast<size_t>(game.current_player)]);
    if (allied && b.scan_counters[0][static_cast<size_t>(cx + cy * game.map_width)] > 0) return true;
  }
  return false;
}

// The terrain rule pixel by pixel through the view's lookup arrays, for a
// rectangle whose left column is x1: the cell of the row's first column is
// tested with the core's visibility, every other cell with the scan counts of
// the player and its allies.
uint8_t rule_pixel(int32_t c, int32_t r, int32_t x1) {
  const map_window_rec& v = mapview;
  const int64_t filled = static_cast<int64_t>(v.cell_of.size()) - 1;
  const int64_t vx = static_cast<int64_t>(v.left) + c, vy = static_cast<int64_t>(v.top) + r;
  if (vy < 0 || vy >= filled || vx >= filled) return v.bg_color;
  const int32_t cx = static_cast<int32_t>(v.cell_of[static_cast<size_t>(vx)]);
  const int32_t cy = static_cast<int32_t>(v.cell_of[static_cast<size_t>(vy)]);
  if (cx >= game.map_width || cy >= game.map_height) return v.bg_color;
  bool seen = true;
  if (grpcfg.fog_of_war) {
    const bool first = v.cell_of[static_cast<size_t>(v.left + x1)] == static_cast<uint32_t>(cx);
    seen = first ? core_is_visible(cx, cy, game.current_player, -1) : scanned_by_allies(cx, cy);
  }
  const typspr* s = map_gfx[seen ? 0 : 3];
  const int64_t ofs = cell_tile_ofs[static_cast<size_t>(cx + cy * game.map_width)];
  if (ofs < 0 || ofs + tile_size * tile_size > static_cast<int64_t>(s->width) * s->height) return v.bg_color;
  return s->pixels[ofs + v.sub_px[static_cast<size_t>(vx)] + v.sub_row[static_cast<size_t>(vy)]];
}

Picture canvas_picture() {
  return Picture(terrain_canvas.pixels, terrain_canvas.pixels + terrain_canvas.width * terrain_canvas.height);
}

struct TerrainLayer : ViewTest {
  void view_at(double zoom, int16_t x, int16_t y) {
    game.players[0].zoom = static_cast<float>(zoom);
    set_map_zoom(mapview, zoom);
    set_map_view(mapview, zoom, x, y);
  }
  std::vector<bool> all_seen() const { return std::vector<bool>(static_cast<size_t>(game.map_width * game.map_height), true); }
};

TEST_F(TerrainLayer, FieldShowsTilesAndBackgroundAtEachZoom) {
  struct Case {
    int32_t map_w, map_h, zoom;
    int16_t x, y;
  };
  // A map wider than the field, one narrower and shorter, and a zoomed view.
  const Case cases[] = {{8, 6, 1, 20, 15}, {3, 2, 1, 0, 0}, {8, 6, 2, 40, 30}, {8, 6, 1, 31, 22}};
  for (const Case& c : cases) {
    make_map(c.map_w, c.map_h, 4, 5);
    set_field(0, 0, 17, 11);
    view_at(c.zoom, c.x, c.y);
    DrawMap(mapview, c.zoom, c.x, c.y, false);
    EXPECT_EQ(canvas_picture(), reference_field(c.zoom, 5, all_seen(), false)) << c.map_w << " zoom " << c.zoom;
    EXPECT_EQ(map_dirty | map_scrolled, 0);
    EXPECT_EQ(utinfo_dirty, 1);
  }
}

TEST_F(TerrainLayer, FogDrawsUnseenCellsDarkButAnAllysViewCounts) {
  make_map(6, 4, 4, 3);
  set_field(0, 0, 24, 16);
  game.player_count = 2;
  // Only a mutual alliance shares the view: a wish of one side shows nothing.
  for (const bool mutual : {false, true}) {
    game.players[0].alliances[1] = 1;
    game.players[1].alliances[0] = mutual ? 1 : 0;
    std::vector<bool> seen = all_seen();
    for (int32_t cell : {1, 2, 9, 20}) {
      set_seen(0, cell % 6, cell / 6, false);
      seen[static_cast<size_t>(cell)] = false;
    }
    set_seen(1, 2, 0, true);  // the ally sees cell 2
    seen[2] = mutual;
    set_seen(1, 0, 1, true);
    view_at(1, 12, 8);
    map_dirty = 1;
    DrawMap(mapview, 1, 12, 8, false);
    EXPECT_EQ(canvas_picture(), reference_field(1, 3, seen, true)) << mutual;
  }
  grpcfg.fog_of_war = 0;
  map_dirty = 1;
  DrawMap(mapview, 1, 12, 8, false);
  EXPECT_EQ(canvas_picture(), reference_field(1, 3, all_seen(), false));
}

// Fractional zooms up to the whole map under fog: the player sees a pattern
// of cells, an ally others, and a few cells only through the underwater
// count, which the core's visibility counts and the scan grids don't. Near
// full size whole tile rows are copied, further out pixels picked one by one.
TEST_F(TerrainLayer, EveryZoomUnderFogFollowsThePixelRule) {
  make_map(23, 17, 16, 9);
  set_field(0, 0, 61, 43);
  game.player_count = 2;
  game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
  for (int32_t y = 0; y < 17; ++y)
    for (int32_t x = 0; x < 23; ++x) {
      set_seen(0, x, y, (x * 5 + y * 3) % 7 < 3);
      set_seen(1, x, y, (x + y * 11) % 13 == 0);
      game.players[0].scan_counters[1][static_cast<size_t>(x + y * 23)] = (x * 7 + y) % 9 == 0 ? 1 : 0;
    }
  mapedge = 1;
  mapview.max_zoom = map_fit_zoom();
  for (const double zoom : {1.0, 1.3, 2.0, 2.5, 3.7, 5.0, mapview.max_zoom}) {
    const int16_t views[][2] = {{184, 136}, {62, 340}, {0, 0}, {368, 272}};
    for (const auto& at : views) {
      int16_t x = at[0], y = at[1];
      view_at(zoom, x, y);
      map_dirty = 1;
      DrawMap(mapview, zoom, x, y, false);
      Picture want(static_cast<size_t>(gamefield_w * gamefield_h));
      for (int32_t r = 0; r < gamefield_h; ++r)
        for (int32_t c = 0; c < gamefield_w; ++c) want[static_cast<size_t>(c + r * gamefield_w)] = rule_pixel(c, r, 0);
      ASSERT_EQ(canvas_picture(), want) << "zoom " << zoom << " at " << at[0] << "," << at[1];
      // A strip whose first column lies inside a cell tests that cell with the core.
      draw_terrain_rect(mapview, 13, 5, 40, 30);
      for (int32_t r = 5; r <= 30; ++r)
        for (int32_t c = 13; c <= 40; ++c) want[static_cast<size_t>(c + r * gamefield_w)] = rule_pixel(c, r, 13);
      ASSERT_EQ(canvas_picture(), want) << "strip, zoom " << zoom << " at " << at[0] << "," << at[1];
    }
  }
}

TEST_F(TerrainLayer, ScrollingShiftsAndDrawsStripsWithoutSeams) {
  make_map(20, 20, 4, 7);
  set_field(0, 0, 30, 20);
  int16_t x = 40, y = 40;
  view_at(1, x, y);
  DrawMap(mapview, 1, x, y, false);
  // Steps right, up, diagonally, a fractional zoom's rounding and one past the field.
  const int16_t moves[][2] = {{10, -5}, {-3, 7}, {1, 1}, {-8, -8}, {35, 0}};
  for (const auto& m : moves) {
    x = static_cast<int16_t>(x + m[0]), y = static_cast<int16_t>(y + m[1]);
    set_map_view(mapview, 1, x, y);
    DrawMap(mapview, 1, x, y, false);
    EXPECT_EQ(canvas_picture(), reference_field(1, 7, all_seen(), false)) << m[0] << "," << m[1];
  }
}

TEST_F(TerrainLayer, ShiftMovesTheCanvasContents) {
  make_map(4, 4, 4, 1);
  set_field(0, 0, 4, 3);
  for (int32_t i = 0; i < 12; ++i) terrain_canvas.pixels[i] = static_cast<uint8_t>(i);
  shift_terrain_canvas(1, -1);  // one left, one down
  const Picture want = {0, 1, 2, 3, 1, 2, 3, 7, 5, 6, 7, 11};
  EXPECT_EQ(canvas_picture(), want);
}

TEST_F(TerrainLayer, GridIsDottedBelowTheGridZoomAndOnlyWithASelectionAfterLanding) {
  make_map(4, 4, 4, 1);
  set_field(0, 0, 16, 16);
  game.players[0].colour_indexes = {9};
  mapview.grid_zoom = 2;
  view_at(1, 8, 8);
  map_dirty = 1;
  DrawMap(mapview, 1, 8, 8, true);
  // Lines at the cell borders 4, 8 and 12 (the first one after the left edge
  // cell), dots on every second pixel from the edge.
  EXPECT_EQ(terrain_canvas.pixels[4 * 16 + 0], 9);
  EXPECT_EQ(terrain_canvas.pixels[4 * 16 + 2], 9);
  EXPECT_NE(terrain_canvas.pixels[4 * 16 + 1], 9);
  EXPECT_EQ(terrain_canvas.pixels[0 * 16 + 4], 9);
  EXPECT_EQ(terrain_canvas.pixels[2 * 16 + 12], 9);
  int32_t dots = 0;
  for (int32_t i = 0; i < 256; ++i) dots += terrain_canvas.pixels[i] == 9;
  EXPECT_GT(dots, 0);
  for (double zoom : {2.0}) {
    view_at(zoom, 8, 8);
    DrawMap(mapview, zoom, 8, 8, true);
    for (int32_t i = 0; i < 256; ++i) ASSERT_NE(terrain_canvas.pixels[i], 9) << "zoom " << zoom;
  }
  game.players[0].landed = 1;
  view_at(1, 8, 8);
  DrawMap(mapview, 1, 8, 8, true);
  for (int32_t i = 0; i < 256; ++i) ASSERT_NE(terrain_canvas.pixels[i], 9);
}

// Whole pictures at full size, where cells this narrow are picked pixel by
// pixel, and zoomed out.
TEST_F(TerrainLayer, TilesOutsideTheStripDrawTheBackground) {
  make_map(3, 3, 4, 2);
  set_field(0, 0, 12, 12);
  cell_tile_ofs[4] = 1 << 20;
  cell_tile_ofs[5] = -16;
  for (const double zoom : {1.0, 2.0}) {
    view_at(zoom, 6, 6);
    map_dirty = 1;
    DrawMap(mapview, zoom, 6, 6, false);
    Picture want(static_cast<size_t>(gamefield_w * gamefield_h));
    for (int32_t r = 0; r < gamefield_h; ++r)
      for (int32_t c = 0; c < gamefield_w; ++c) want[static_cast<size_t>(c + r * gamefield_w)] = rule_pixel(c, r, 0);
    EXPECT_EQ(canvas_picture(), want) << "zoom " << zoom;
    EXPECT_GT(std::count(want.begin(), want.end(), mapview.bg_color), 0) << "zoom " << zoom;
  }
  view_at(1, 6, 6);
  map_dirty = 1;
  DrawMap(mapview, 1, 6, 6, false);
  EXPECT_EQ(terrain_canvas.pixels[5 * 12 + 5], mapview.bg_color);
  EXPECT_EQ(terrain_canvas.pixels[5 * 12 + 9], mapview.bg_color);
  EXPECT_EQ(terrain_canvas.pixels[0], tile_pixel(0, 0, 0, false));
}

}  // namespace
