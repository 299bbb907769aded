#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/units/placement_preview.h"
#include "frontend/view/units_fixture.h"

namespace {

// An 8 x 8 map of 4-pixel land cells shown whole; ghosts go through the
// neutral colour table, which adds 30.
struct Ghosts : UnitsScene {
  std::vector<uint8_t> saved_neutral;
  void SetUp() override {
    UnitsScene::SetUp();
    make_scene(8, 8);
    uint8_t* neutral = player_color_maps + 256 * neutral_color_map;
    saved_neutral.assign(neutral, neutral + 256);
    for (int32_t v = 0; v < 256; ++v) neutral[v] = static_cast<uint8_t>(v ? v + 30 : 0);
    game.terrain = {0, 3};  // tile 1 is blocked
    frame_time = 0;
  }
  void TearDown() override {
    std::copy(saved_neutral.begin(), saved_neutral.end(), player_color_maps + 256 * neutral_color_map);
    smlplate_gfx = mining_gfx = -1;
    frame_time = 0;
    cursor_cell_x = cursor_cell_y = -1;
    UnitsScene::TearDown();
  }
  // A named type with a graphics entry of the same index and name.
  int32_t named_type(const std::string& name, uint32_t flags, const std::vector<flat_frame>& frames) {
    const int32_t t = add_type(flags, 1, 1);
    typunitsdb& type = sysrec.unit_type_table[static_cast<size_t>(t)];
    kv_assign(type.name, name);
    type.valid = 1;
    type.sort_key = static_cast<uint8_t>(t + 1);  // the type tests find a type by its sort key
    add_gfx(t, frames).gfx_name = name;
    return t;
  }
  void block(int32_t x, int32_t y) { game.tiles[static_cast<size_t>(x + y * game.map_width)] = 1; }
  uint8_t at(int32_t x, int32_t y) const { return canvas.pixels[x + y * canvas.width]; }
  // The 2 x 2 ghost of a one-cell type on cell (x, y): its four pixels.
  std::string ghost(int32_t x, int32_t y) const {
    std::string s;
    for (int32_t dy = 0; dy < 2; ++dy)
      for (int32_t dx = 0; dx < 2; ++dx) s += std::to_string(at(4 * x + 1 + dx, 4 * y + 1 + dy)) + " ";
    return s;
  }
};

TEST_F(Ghosts, BlinkingGhostThroughTheNeutralColours) {
  const int32_t tank = named_type("tank", 0, {{2, 2, 1, 1, 7}});
  struct Case {
    double time;
    bool shown;
  } cases[] = {{0.20, true}, {0.30, false}, {0.74, true}, {0.76, false}, {1.25, true}};
  for (const Case& c : cases) {
    std::fill(canvas.pixels, canvas.pixels + 32 * 32, 0);
    frame_time = c.time;
    draw_unit_preview(&canvas, mapview, tank, 2, 3, 1, 0);
    EXPECT_EQ(ghost(2, 3), c.shown ? "37 37 37 37 " : "0 0 0 0 ") << c.time;
  }
  draw_unit_preview(&canvas, mapview, tank + 1, 2, 3, 0, 0);  // no such type
  draw_unit_preview(&canvas, mapview, -1, 2, 3, 0, 0);
}

TEST_F(Ghosts, PlateUnderTheGhostAndSilhouettesWhereBlocked) {
  smlplate_gfx = named_type("smlplate", 0, {{4, 4, 2, 2, 5}});
  const int32_t pad = named_type("pad", 1u << 1, {{2, 2, 1, 1, 7}});
  draw_unit_preview(&canvas, mapview, pad, 2, 3, 0, 1);
  EXPECT_EQ(at(8, 12), 35);  // the plate's corner
  EXPECT_EQ(ghost(2, 3), "37 37 37 37 ");
  block(5, 5);
  draw_unit_preview(&canvas, mapview, pad, 5, 5, 0, 1);
  EXPECT_EQ(at(20, 20), 1);
  EXPECT_EQ(ghost(5, 5), "1 1 1 1 ");
}

TEST_F(Ghosts, MiningStationFrameFollowsTheClan) {
  const int32_t mine = named_type("mining", 0,
                                  {{2, 2, 1, 1, 40}, {2, 2, 1, 1, 41}, {2, 2, 1, 1, 42}, {2, 2, 1, 1, 43}, {2, 2, 1, 1, 44}});
  game.players[0].clan = 1;
  draw_unit_preview(&canvas, mapview, mine, 1, 1, 0, 1);
  game.players[0].clan = 7;  // frame 14, held to the last
  draw_unit_preview(&canvas, mapview, mine, 4, 1, 0, 1);
  EXPECT_EQ(ghost(1, 1), "72 72 72 72 ");
  EXPECT_EQ(ghost(4, 1), "74 74 74 74 ");
}

TEST_F(Ghosts, LandingSiteLaysThePurchasesAlongASpiral) {
  named_type("tank", 0, {{2, 2, 1, 1, 7}});
  plrtyp& p = game.players[0];
  p.purchase_count = 2;
  kv_assign(p.purchase_list[0].unit_type_name, "tank");
  kv_assign(p.purchase_list[1].unit_type_name, "tank");
  cursor_cell_x = cursor_cell_y = 4;
  draw_landing_preview(&canvas, mapview);
  EXPECT_EQ(ghost(3, 3), "37 37 37 37 ");  // the spiral starts up and left of the cell
  EXPECT_EQ(ghost(4, 3), "37 37 37 37 ");
  std::fill(canvas.pixels, canvas.pixels + 32 * 32, 0);
  block(4, 3);  // skipped: the second unit moves on along the spiral
  draw_landing_preview(&canvas, mapview);
  EXPECT_EQ(ghost(3, 3), "37 37 37 37 ");
  EXPECT_EQ(ghost(4, 3), "0 0 0 0 ");
  EXPECT_EQ(ghost(5, 3), "37 37 37 37 ");
}

TEST_F(Ghosts, LandingSpiralGivesUpOnAMapWithoutRoom) {
  named_type("tank", 0, {{2, 2, 1, 1, 7}});
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) block(x, y);
  game.players[0].purchase_count = 1;
  kv_assign(game.players[0].purchase_list[0].unit_type_name, "tank");
  game.players[0].purchase_count = 500;  // beyond the list: held to it
  cursor_cell_x = cursor_cell_y = 4;
  draw_landing_preview(&canvas, mapview);
  EXPECT_EQ(std::count(canvas.pixels, canvas.pixels + 32 * 32, 37), 0);
}

}  // namespace
