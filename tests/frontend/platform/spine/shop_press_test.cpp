// The purchase screen's offer rows drawn and then pressed: each line of a
// row, counted from the top its picture and title are placed by, picks that
// row.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/ui/input/mouse_down_dialogs.h"
#include "frontend/view/dataset_scene.h"
#include "frontend/view/screens/shop_screen.h"

namespace {

// The tests find the drawn rows by looking for this palette index on the canvas, so nothing else
// in the scanned column may use it.
constexpr uint8_t icon_colour = 120;

struct ShopPresses : DataSetScene {
  // Copied as the fixture is built, before SetUp overwrites the globals; TearDown puts both copies
  // back.
  std::vector<uint8_t> saved_colours{player_color_maps, player_color_maps + 256};
  kv_hooks saved_core = hooks;
  void SetUp() override {
    DataSetScene::SetUp();
    clear_eunitsdb();
    // Each colour maps to itself, so an icon drawn through this map keeps icon_colour.
    for (int32_t i = 0; i < 256; ++i) player_color_maps[i] = static_cast<uint8_t>(i);
    auto* g = new typeunitsdb;
    g->gfx_name = g->gfx_title = "tank";
    typspr f;
    f.pixels = sprite_pixels_new(4, 4);
    std::memset(f.pixels, icon_colour, 16);
    f.width = f.height = 4, f.loaded = 1;
    g->icons.frames.push_back(f);
    g->icons.count = 1, g->icons.loaded = 1;
    eunitsdb.push_back(g);
    hooks.DoCommandProc = [](int32_t, int32_t, int32_t, int32_t, int32_t) {};
    game.players[0].upgrades.assign(sysrec.unit_type_table.size(), typunupd{});
    // Twelve offers leave ten from offer 2 on, enough to fill the nine rows the test expects.
    for (int32_t i = 0; i < 12; ++i) menus.zm3.types.push_back(type_index("tank"));
    game.game_state = 3;
    frame_menu_id = fm_shop;
    origin();
  }
  void TearDown() override {
    clear_eunitsdb();
    std::memcpy(player_color_maps, saved_colours.data(), 256);
    hooks = saved_core;
    frame_menu_id = fm_mainmenu;
    DataSetScene::TearDown();
  }
};

TEST_F(ShopPresses, EachLineOfADrawnOfferRowPicksThatRow) {
  // Starting at offer 2 keeps a row's number apart from its offer's: row 3 must pick offer 5.
  menus.zm3.type_page = 2;
  menus.zm3.type_sel = -1;
  draw_shop_screen(&screen);
  // The icons' tops, one a row, 16 under the rows' tops.
  std::vector<int32_t> tops;
  // Only an icon's first line has another colour above it, so an icon four lines high counts once;
  // one starting at oy + 100 gives a row top of oy + 84.
  for (int32_t y = oy + 60; y < screen.height; ++y)
    if (at(ox + 500, y) == icon_colour && at(ox + 500, y - 1) != icon_colour) tops.push_back(y - 16);
  // Without this, an empty list would skip the loops and pass.
  ASSERT_EQ(tops.size(), 9u);
  for (size_t k = 0; k < tops.size(); ++k)
    for (int32_t dy = 0; dy < 32; ++dy) {
      // Cleared before each press, so a line that picks nothing fails instead of keeping the
      // previous line's choice.
      menus.zm3.type_sel = -1;
      shop_press(kf_lbutton, ox + 490, tops[k] + dy, ox, oy);
      EXPECT_EQ(menus.zm3.type_sel, 2 + static_cast<int32_t>(k)) << "row " << k << " line " << dy;
    }
}

}  // namespace
