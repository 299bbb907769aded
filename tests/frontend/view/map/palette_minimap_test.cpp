#include <gtest/gtest.h>

#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/view/map/map_palette.h"
#include "frontend/view/map/minimap.h"
#include "frontend/view/view_fixture.h"

namespace {

crgb colour(int32_t i) { return crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)}; }

bool same(const crgb& a, const crgb& b) { return a.b == b.b && a.g == b.g && a.r == b.r; }

struct Palette : ::testing::Test {
  void SetUp() override {
    for (int32_t i = 0; i < 256; ++i) game_palette[i] = colour(i);
    palette_clock = 0;
    frame_time = 0;
  }
};

TEST_F(Palette, OneTickRotatesTheRangesAndPulsesEntry31) {
  palette_clock = 0.15;
  cycle_palette();
  EXPECT_TRUE(same(game_palette[9], colour(9)));  // exactly 0.15: not yet
  palette_clock = 0.16;
  frame_time = 7.25;
  cycle_palette();
  EXPECT_EQ(palette_clock, 0);
  EXPECT_TRUE(same(game_palette[9], colour(10)));
  EXPECT_TRUE(same(game_palette[12], colour(9)));
  EXPECT_TRUE(same(game_palette[13], colour(16)));
  EXPECT_TRUE(same(game_palette[14], colour(13)));
  EXPECT_TRUE(same(game_palette[25], colour(30)));
  EXPECT_TRUE(same(game_palette[31], (crgb{0, 191, 0})));
  EXPECT_TRUE(same(game_palette[96], colour(102)));
  EXPECT_TRUE(same(game_palette[123], colour(127)));
  EXPECT_TRUE(same(game_palette[128], colour(128)));
  EXPECT_TRUE(same(game_palette[8], colour(8)));
}

struct Minimap : ViewTest {
  typspr light, darkened;
  void SetUp() override {
    ViewTest::SetUp();
    for (typspr* s : {&light, &darkened}) {
      s->pixels = sprite_pixels_new(112, 112);
      s->width = s->height = 112;
    }
    for (int32_t i = 0; i < 112 * 112; ++i) light.pixels[i] = 1, darkened.pixels[i] = 2;
    map_gfx[1] = &light;
    map_gfx[2] = &darkened;
  }
  void TearDown() override {
    std::free(light.pixels);
    std::free(darkened.pixels);
    map_gfx = {};
    ViewTest::TearDown();
  }
  uint8_t at(int32_t i, int32_t j) const { return minimap_canvas.pixels[i + 112 * j]; }
};

TEST_F(Minimap, WideMapIsCentredAndUnitsShowInTheirColours) {
  make_map(224, 112, 4, 1);  // s = 0.5, ox = 0, oy = 28
  game.player_count = 2;
  game.players[0].colour_indexes = {9, 9, 77};
  for (int32_t x = 0; x < 224; ++x)
    for (int32_t y = 0; y < 112; ++y) set_seen(0, x, y, x < 100);
  const int32_t enemy = add_unit(1, 20, 40, 1);
  const int32_t own = add_unit(0, 61, 61, 2);
  (void)enemy;
  game.players[0].selection = {own};
  minimap_dirty = 1;
  draw_minimap();
  EXPECT_EQ(minimap_dirty, 0);
  EXPECT_EQ(at(0, 10), 2);   // above the map: unseen, darkened
  EXPECT_EQ(at(10, 30), 1);  // cell (20, 4) seen
  EXPECT_EQ(at(60, 30), 2);  // cell (120, 4) not seen
  EXPECT_EQ(at(10, 28 + 20), 77);  // the enemy at (20, 40) in its colour
  EXPECT_EQ(at(30, 28 + 30), 255);  // the selected unit
  EXPECT_EQ(at(31, 28 + 31), 255);  // its cell (62, 62)
  minimap_canvas.pixels[0] = 5;
  draw_minimap();  // not dirty: unchanged
  EXPECT_EQ(at(0, 0), 5);
}

TEST_F(Minimap, SmallMapIsNotEnlarged) {
  make_map(64, 64, 4, 1);  // s = 1, ox = oy = 24
  minimap_dirty = 1;
  draw_minimap();
  EXPECT_EQ(at(23, 30), 2);
  EXPECT_EQ(at(24, 24), 1);
  EXPECT_EQ(at(87, 87), 1);
  EXPECT_EQ(at(88, 87), 2);
}

}  // namespace
