// A small game for the map view's tests: the core records in place, a map of
// cells with numbered tiles, tile strips whose pixels name tile, row and
// column, and a field of a given size.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/graphics/sprites.h"

struct ViewTest : ::testing::Test {
  typspr strip, dark;
  void SetUp() override;
  void TearDown() override;
  // A map of w x h cells, cell (x, y) showing tile (x + y * w) % tiles;
  // tiles of tile pixels; one player who sees every cell.
  void make_map(int32_t w, int32_t h, int32_t tile, int32_t tiles);
  void set_field(int32_t x, int32_t y, int32_t w, int32_t h);
  // The player's scan count of one cell.
  void set_seen(int32_t player, int32_t x, int32_t y, bool seen);
  // A unit on the map; its slot index.
  int32_t add_unit(int32_t owner, int32_t x, int32_t y, int32_t size);
};

// The strip pixel of a tile's pixel (px, py): the light and the dark strip
// differ, and every tile, row and column gives its own value for small tiles.
uint8_t tile_pixel(int32_t tile, int32_t px, int32_t py, bool dark_strip);
