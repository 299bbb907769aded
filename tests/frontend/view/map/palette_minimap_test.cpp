#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/map/map_palette.h"
#include "frontend/view/map/minimap.h"
#include "frontend/view/view_fixture.h"
#include "support/contrast.h"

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
  EXPECT_TRUE(same(game_palette[31], (crgb{0, 226, 0})));  // a quarter of the way down to 55 %
  EXPECT_TRUE(same(game_palette[96], colour(102)));
  EXPECT_TRUE(same(game_palette[123], colour(127)));
  EXPECT_TRUE(same(game_palette[128], colour(128)));
  EXPECT_TRUE(same(game_palette[8], colour(8)));
}

// The map list writes its names in the pulsing entry on black plates: they
// must read there at every phase of the pulse.
TEST_F(Palette, ThePulsingEntryReadsOnBlackAtEveryPhase) {
  const crgb black{};
  for (int32_t k = 0; k < 100; ++k) {
    palette_clock = 0.16;
    frame_time = 3 + k / 100.0;
    cycle_palette();
    EXPECT_GE(contrast_ratio(game_palette[31], black), least_text_contrast) << "phase " << k / 100.0;
  }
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

// The terrain of the minimap pixel by pixel: the light picture where the
// core says the pixel's cell is seen, the darkened one elsewhere.
std::vector<uint8_t> rule_terrain(const typspr& light, const typspr& darkened) {
  const double s = std::min({112.0 / game.map_width, 112.0 / game.map_height, 1.0});
  const int32_t ox = round_even32(112 - game.map_width * s) / 2, oy = round_even32(112 - game.map_height * s) / 2;
  std::vector<uint8_t> out(112 * 112);
  for (int32_t j = 0; j < 112; ++j)
    for (int32_t i = 0; i < 112; ++i) {
      const bool seen = core_is_visible(round_even32((i - ox) / s), round_even32((j - oy) / s), game.current_player, -1);
      out[static_cast<size_t>(i + 112 * j)] = (seen ? light : darkened).pixels[i + 112 * j];
    }
  return out;
}

// Maps that fill the box, narrow and small ones, redrawn after the scan
// counts, the alliances and the current player change.
TEST_F(Minimap, TerrainFollowsTheCoresViewAfterEveryChange) {
  for (int32_t i = 0; i < 112 * 112; ++i) light.pixels[i] = static_cast<uint8_t>(i % 97), darkened.pixels[i] = static_cast<uint8_t>(100 + i % 89);
  const int32_t maps[][2] = {{256, 256}, {224, 112}, {70, 150}, {64, 64}};
  for (const auto& m : maps) {
    make_map(m[0], m[1], 4, 1);
    game.player_count = 3;
    auto check = [&](const char* step) {
      minimap_dirty = 1;
      draw_minimap();
      const std::vector<uint8_t> got(minimap_canvas.pixels, minimap_canvas.pixels + 112 * 112);
      ASSERT_EQ(got, rule_terrain(light, darkened)) << m[0] << "x" << m[1] << ": " << step;
    };
    for (int32_t y = 0; y < m[1]; ++y)
      for (int32_t x = 0; x < m[0]; ++x) {
        set_seen(0, x, y, (x * 3 + y) % 5 < 2);
        set_seen(1, x, y, (x + y * 7) % 11 == 0);
        set_seen(2, x, y, (x * 5 + y * 2) % 7 == 0);
      }
    check("first");
    for (int32_t y = 0; y < m[1]; y += 3)
      for (int32_t x = 0; x < m[0]; x += 2) {
        set_seen(0, x, y, (x + y) % 4 != 0);
        game.players[0].scan_counters[2][static_cast<size_t>(x + 1 + y * m[0]) % (m[0] * m[1])] = 1;
      }
    check("counts");
    // Changed and changed back: each rebuild sees the counts of its own time.
    for (const bool seen : {true, false}) {
      for (int32_t x = 0; x < m[0]; x += 3) set_seen(0, x, m[1] / 2, seen);
      check(seen ? "row seen" : "row unseen");
    }
    game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
    check("alliance");
    game.current_player = 2;
    check("player");
  }
}

// The whole minimap by the rules: the terrain, then in id order a pixel per
// cell of every unit on the map that the core shows the current player,
// neither a mine nor ground cover, the selected one in 255.
std::vector<uint8_t> rule_minimap(const typspr& light, const typspr& darkened) {
  std::vector<uint8_t> out = rule_terrain(light, darkened);
  const double s = std::min({112.0 / game.map_width, 112.0 / game.map_height, 1.0});
  const int32_t ox = round_even32(112 - game.map_width * s) / 2, oy = round_even32(112 - game.map_height * s) / 2;
  const int32_t me = game.current_player;
  const int32_t selected = game.players[static_cast<size_t>(me)].selection.empty() ? -1 : game.players[static_cast<size_t>(me)].selection[0];
  for (int32_t u = 0; u < game.unit_slot_count; ++u) {
    const typunits* unit = OnMapRecord(u);
    if (!unit || !core_is_visible(unit->x, unit->y, me, unit->id)) continue;
    if (TestUnitProp(*unit, flag_explosive) || TestUnitProp(*unit, code_ground_cover)) continue;
    const int32_t n = unit->size == 2 ? 2 : 1;
    for (int32_t dy = 0; dy < n; ++dy)
      for (int32_t dx = 0; dx < n; ++dx) {
        const int32_t i = ox + round_even32((unit->x + dx) * s), j = oy + round_even32((unit->y + dy) * s);
        if (i >= 0 && i < 112 && j >= 0 && j < 112)
          out[static_cast<size_t>(i + 112 * j)] = u == selected ? 255 : PlayerColorIndex(unit->owner);
      }
  }
  return out;
}

// Crowds of units of three players, one allied, on pixels they share, 2x2
// ones, stealthy ones seen or not, mines and ground cover, rebuilt after
// moves, scans, detection, a death, alliances and the turn's player change.
TEST_F(Minimap, UnitsFollowTheCoresViewAfterEveryChange) {
  make_map(224, 160, 4, 1);  // s = 0.5: two cells a pixel
  game.player_count = 3;
  for (plrtyp& p : game.players) p.colour_indexes = {9, 40, 41, 42};
  game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
  sysrec.unit_type_table.assign(3, typunitsdb{});
  sysrec.unit_type_table[1].flags = 1u << flag_stealthy;
  sysrec.unit_type_table[2].flags = 1u << flag_explosive;
  game.unit_type_count = 3;
  for (int32_t y = 0; y < 160; ++y)
    for (int32_t x = 0; x < 224; ++x) set_seen(0, x, y, (x / 9 + y / 7) % 3 != 0), set_seen(1, x, y, x > 200);
  uint32_t seed = 7;
  auto next = [&](uint32_t n) { return (seed = seed * 1103515245 + 12345) / 65536 % n; };
  for (int32_t k = 0; k < 400; ++k) {
    // Half of them crowd round a few places, so pixels are shared.
    const bool crowd = k % 2 == 0;
    const int32_t x = crowd ? 50 + static_cast<int32_t>(next(6)) : static_cast<int32_t>(next(222));
    const int32_t y = crowd ? 60 + static_cast<int32_t>(next(5)) : static_cast<int32_t>(next(158));
    typunits& u = *game.units[static_cast<size_t>(add_unit(static_cast<int32_t>(next(3)), x, y, next(5) == 0 ? 2 : 1))];
    u.type_index = static_cast<int16_t>(next(7) == 0 ? 1 + next(2) : 0);
    u.carrier = -1;
    u.detected[0] = static_cast<uint8_t>(next(2));
    u.flag4_copy = next(9) == 0 ? 1 : 0;
  }
  game.players[0].selection = {53};
  auto check = [&](const char* step) {
    minimap_dirty = 1;
    draw_minimap();
    const std::vector<uint8_t> got(minimap_canvas.pixels, minimap_canvas.pixels + 112 * 112);
    ASSERT_EQ(got, rule_minimap(light, darkened)) << step;
  };
  check("first");
  for (int32_t k = 0; k < 400; k += 3) {
    typunits& u = *game.units[static_cast<size_t>(k)];
    u.x = static_cast<int16_t>((u.x + 3) % 222);
  }
  check("moved");
  for (int32_t x = 40; x < 70; ++x) set_seen(0, x, 62, x % 2 == 0);
  game.players[0].scan_counters[2][static_cast<size_t>(52 + 61 * 224)] = 1;
  check("scans");
  for (int32_t k = 1; k < 400; k += 4) game.units[static_cast<size_t>(k)]->detected[0] ^= 1;
  game.units[399]->alive = 0;
  check("detected and dead");
  game.players[0].alliances[2] = game.players[2].alliances[0] = 1;
  check("alliance");
  game.current_player = 2;
  check("player");
  sysrec.unit_type_table.clear();
}

TEST_F(Minimap, PicturesSmallerThanTheBoxLeaveTheRestZero) {
  make_map(112, 112, 4, 1);
  light.width = light.height = 50;  // its first 50 x 50 pixels
  minimap_dirty = 1;
  draw_minimap();
  EXPECT_EQ(at(49, 49), 1);
  EXPECT_EQ(at(50, 10), 0);
  EXPECT_EQ(at(10, 50), 0);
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
