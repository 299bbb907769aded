#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "core/persist/core_hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/screens/transfer_dialog.h"
#include "frontend/view/unit_dialog_scene.h"

namespace {

// The dialog's corner on a 400 x 320 screen. Icons of strip 2 are 2 x 2 in
// colour 100 + frame: materials 102, fuel 104, gold 114. Bar pictures are
// 240 x 30 and column c has colour 10 + c / 4, so a drawn bar names the
// source column it starts from.
constexpr int32_t X = 40, Y = 20;
constexpr int32_t bar_w = 240;
constexpr uint8_t materials = 102, fuel = 104, gold = 114;
constexpr uint8_t open_ink = 2, locked_ink = 1, amount_ink = 162;

uint8_t bar_ink(int32_t column) { return static_cast<uint8_t>(10 + column / 4); }

struct TransferDialog : UnitDialogScene {
  int32_t a = -1, b = -1;
  void SetUp() override {
    UnitDialogScene::SetUp();
    install_core_hooks();
    make_screen(400, 320);
    strip(2, 30, 2, 2, 100);
    typuspr& bars = gui_strips[10];
    for (int32_t f = 0; f < 4; ++f) {
      typspr t;
      t.pixels = sprite_pixels_new(bar_w, 30);
      for (int32_t yy = 0; yy < 30; ++yy)
        for (int32_t c = 0; c < bar_w; ++c) t.pixels[yy * bar_w + c] = bar_ink(c);
      t.width = bar_w, t.height = 30, t.loaded = 1;
      bars.frames.push_back(t);
    }
    bars.count = 4, bars.loaded = 1;
    const int32_t type = add_type(0);
    gfx(0, "Depot", 5);
    gfx(1, "Truck", 6);
    a = put(type, 2, 2, 0);
    b = put(type, 5, 5, 1);
    unit(a).res.cap[0] = 200, unit(a).res.stock[0] = 100;
    unit(b).res.cap[0] = 100, unit(b).res.stock[0] = 20;
  }
  // Opens the dialog as the core does (screen command), then sets the
  // materials amount and lets the core recompute.
  void open(int32_t amount) {
    menus.gm3_unit_a = a;
    menus.gm3_unit_b = b;
    core_do_command(cmd_screen, dlg_transfer, 0, 0, 0);
    menus.gm3_amount[0] = amount;
    core_do_command(cmd_transfer_figures, 0, 0, 0, 0);
  }
  // A text of n bytes drawn with GuiTextCentered at (cx, y): its run.
  int32_t centred(int32_t cx, int32_t y, int32_t n, uint8_t ink) const { return run_at(cx - n / 2, y - 2, ink); }
  // The bar of a row at (bx, by): its length and the source column it starts from.
  std::pair<int32_t, int32_t> bar(int32_t bx, int32_t by) const {
    int32_t n = 0;
    while (at(bx + n, by) != 0 && at(bx + n, by) < 100) ++n;
    return {n, n ? (at(bx, by) - 10) * 4 : -1};
  }
};

TEST_F(TransferDialog, ThirtyMaterialsFromOneHundredToTwentyShowSeventyAndFifty) {
  open(30);
  ASSERT_EQ(menus.gm3_amount[0], 30);
  draw_transfer_dialog(&screen, X, Y);
  const int32_t ty = Y + 16;
  EXPECT_EQ(centred(X + 96, ty, 2, open_ink), 2);   // "70"
  EXPECT_EQ(centred(X + 227, ty, 2, open_ink), 2);  // "50"
  EXPECT_EQ(centred(X + 160, ty, 2, amount_ink), 2);  // "30"
  for (int32_t ix : {58, 192}) EXPECT_EQ(box_of(materials, X + ix, ty - 6, X + ix + 1, ty - 5).count, 4) << ix;
  EXPECT_EQ(box_of(materials, X + 130, ty - 5, X + 131, ty - 4).count, 4);
  // 30 of the range -20 .. 80: half way, so the right 112 pixels of 240.
  const std::pair<int32_t, int32_t> half{112, bar_w - 112};
  EXPECT_EQ(bar(X + 44, Y + 88), half);
  for (int32_t ix : {2, 292}) EXPECT_EQ(box_of(materials, X + ix, Y + 88, X + ix + 1, Y + 89).count, 4) << ix;
  // Both units in the neutral colours at their places.
  EXPECT_EQ(at(X + 32, Y + 34), neutral_ink(5));
  EXPECT_EQ(at(X + 270, Y + 34), neutral_ink(6));
}

TEST_F(TransferDialog, LockedRowsShowOnlyTheirStocksAndTheTankRowNeedsBothFuelRules) {
  unit(a).maximum_values.fuel = 10, unit(a).current_values.fuel = 60;
  unit(b).maximum_values.fuel = 5, unit(b).current_values.fuel = 10;
  struct Case {
    uint8_t fuel_rule, transfer_rule;
    bool tank_row;
  } cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fuel_rule) + std::to_string(c.transfer_rule));
    make_screen(400, 320);
    game.rules.fuel = c.fuel_rule;
    game.rules.fuel_transfer = c.transfer_rule;
    open(30);
    draw_transfer_dialog(&screen, X, Y);
    // Fuel and gold: neither unit stores them, so the rows are locked at 0.
    for (int32_t row : {1, 2}) {
      const int32_t ty = Y + 16 + 12 * row;
      const uint8_t icon = row == 1 ? fuel : gold;
      EXPECT_EQ(centred(X + 96, ty, 1, locked_ink), 1) << row;
      EXPECT_EQ(centred(X + 227, ty, 1, locked_ink), 1) << row;
      EXPECT_EQ(box_of(icon, X + 58, ty - 6, X + 59, ty - 5).count, 4) << row;
      EXPECT_EQ(box_of(icon, X + 192, ty - 6, X + 193, ty - 5).count, 4) << row;
      EXPECT_EQ(box_of(icon, X + 130, ty - 5, X + 131, ty - 4).count, 0) << row;
      EXPECT_EQ(box_of(amount_ink, X + 150, ty - 2, X + 170, ty - 2).count, 0) << row;
      EXPECT_EQ(bar(X + 44, Y + 88 + 37 * row).first, 0) << row;
    }
    // The tank row: 60 and 10 tenths; the 40 that fit move, a full bar.
    const int32_t ty = Y + 52;
    EXPECT_EQ(centred(X + 96, ty, 2, open_ink), c.tank_row ? 2 : 0);   // "20"
    EXPECT_EQ(centred(X + 227, ty, 2, open_ink), c.tank_row ? 2 : 0);  // "50"
    EXPECT_EQ(box_of(fuel, X + 58, Y + 46, X + 59, Y + 47).count, c.tank_row ? 4 : 0);
    EXPECT_EQ(centred(X + 209, Y + 33, 2, amount_ink), c.tank_row ? 2 : 0);  // "40"
    const std::pair<int32_t, int32_t> full{224, bar_w - 224}, none{0, -1};
    EXPECT_EQ(bar(X + 44, Y + 199), c.tank_row ? full : none);
    EXPECT_EQ(box_of(fuel, X, Y + 199, X + 43, Y + 230).count, 0);  // no end icons
  }
}

TEST_F(TransferDialog, ABarAtPositionZeroShowsNothingAndAMissingUnitNoPicture) {
  open(-20);  // everything back from the truck: the bottom of the range
  ASSERT_EQ(menus.gm3_pos[0], 0.0);
  unit(b).graphics_index = 7;  // names no graphics entry
  draw_transfer_dialog(&screen, X, Y);
  EXPECT_EQ(bar(X + 44, Y + 88).first, 0);
  EXPECT_EQ(centred(X + 96, Y + 16, 3, open_ink), 3);  // "120"
  EXPECT_EQ(centred(X + 227, Y + 16, 1, open_ink), 1);  // "0"
  EXPECT_EQ(centred(X + 160, Y + 16, 3, amount_ink), 3);  // "-20"
  EXPECT_EQ(at(X + 32, Y + 34), neutral_ink(5));
  EXPECT_EQ(box_of(neutral_ink(6)).count, 0);
}

// Gallery entries: picture frame 0 is 4 x 4 in colour 42 + type with its
// hot spot at (1, 1); titles "T<type>" in style 17 (ink 162).
struct Gallery : UnitDialogScene {
  void SetUp() override {
    UnitDialogScene::SetUp();
    make_screen(520, 420);
    frame_pic(20, 412, 342);
    palette_placing = 0;
    palette_page = 0;
    frame_time = 0;
    tile_size = 64;
  }
  void TearDown() override {
    palette_page = 0;
    palette_placing = 0;
    tile_size = 64;
    UnitDialogScene::TearDown();
  }
  void types(int32_t n) {
    for (int32_t t = 0; t < n; ++t) {
      add_type(0);
      gfx(t, "T" + std::to_string(t), static_cast<uint8_t>(40 + t));
    }
  }
  uint8_t picture_ink(int32_t t) const { return static_cast<uint8_t>(42 + t); }
};

TEST_F(Gallery, PageOneShowsTypesSixToElevenInColumnsAndRows) {
  types(14);
  palette_page = 1;
  draw_unit_palette(&screen, X, Y);
  EXPECT_EQ(at(X, Y), 30);  // the frame picture under everything
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t r = 0; r < 2; ++r) {
      const int32_t t = 6 + 3 * r + c;
      SCOPED_TRACE(t);
      // "T6 ": the title at 138 pixels a column, two pixels up.
      const int32_t len = t < 10 ? 3 : 4;
      EXPECT_EQ(run_at(X + 6 + 138 * c, Y + 138 + 160 * r - 2, 162), len);
      // The picture's hot spot on the cell's (64, 64), 136 pixels a column.
      const int32_t px = X + 6 + 136 * c, py = Y + 6 + 160 * r;
      EXPECT_EQ(box_of(picture_ink(t)), (box_rec{px + 63, py + 63, px + 66, py + 66, 16}));
    }
  for (int32_t t : {0, 5, 12, 13}) EXPECT_EQ(box_of(picture_ink(t)).count, 0) << t;
}

// Types kept out of the build lists (slabs, site lines, marks) are not
// offered: the others close up in table order.
TEST_F(Gallery, TypesKeptOutOfTheBuildListsAreLeftOut) {
  types(8);
  for (int32_t t : {1, 3}) sysrec.unit_type_table[static_cast<size_t>(t)].flags = 1u << flag_no_build_list;
  draw_unit_palette(&screen, X, Y);
  const int32_t shown[] = {0, 2, 4, 5, 6, 7};
  for (int32_t slot = 0; slot < 6; ++slot) {
    const int32_t c = slot % 3, r = slot / 3;
    const int32_t px = X + 6 + 136 * c, py = Y + 6 + 160 * r;
    EXPECT_EQ(box_of(picture_ink(shown[slot])), (box_rec{px + 63, py + 63, px + 66, py + 66, 16})) << slot;
  }
  for (int32_t t : {1, 3}) EXPECT_EQ(box_of(picture_ink(t)).count, 0) << t;
}

TEST_F(Gallery, EmptySlotsPlacingAndTileSizes) {
  types(10);
  free_unit_gfx(eunitsdb[7]);
  eunitsdb[7] = nullptr;  // a type without graphics
  palette_page = 1;
  draw_unit_palette(&screen, X, Y);
  EXPECT_EQ(box_of(picture_ink(6)).count, 16);
  EXPECT_EQ(box_of(picture_ink(8)).count, 16);
  EXPECT_EQ(box_of(picture_ink(9)).count, 16);
  EXPECT_EQ(box_of(162, X + 6 + 138, Y + 130, X + 6 + 138 + 20, Y + 140).count, 0);  // slot of type 7
  EXPECT_EQ(box_of(162, X, Y + 290, X + 411, Y + 300).count, 1 * 3);  // only "T9 " on the second row
  palette_placing = 1;
  make_screen(520, 420);
  draw_unit_palette(&screen, X, Y);
  EXPECT_EQ(box_of(0).count, 520 * 420);
  palette_placing = 0;
  palette_page = 0;
  // Frame 0 shown at the 64-pixel scale whatever the tile size.
  struct Case {
    int32_t tile;
    box_rec want;
  } cases[] = {
      {32, {X + 6 + 62, Y + 6 + 62, X + 6 + 69, Y + 6 + 69, 64}},  // doubled round the hot spot
      {128, {X + 6 + 64, Y + 6 + 64, X + 6 + 65, Y + 6 + 65, 4}},  // halved; hot spot 1 div 2 = 0
      {16, {X + 6 + 15, Y + 6 + 15, X + 6 + 18, Y + 6 + 18, 16}},  // as is at the tile's size
  };
  for (const Case& c : cases) {
    make_screen(520, 420);
    tile_size = c.tile;
    draw_unit_palette(&screen, X, Y);
    EXPECT_EQ(box_of(picture_ink(0)), c.want) << c.tile;
  }
}

TEST_F(Gallery, VideosPlayAtTheirSpeedAndAVideoWithoutFramesGivesWay) {
  types(3);
  // Frame f of each video is 2 x 2 in colour 200 + f.
  for (int32_t t = 0; t < 3; ++t) {
    shortvid8typ& v = eunitsdb[static_cast<size_t>(t)]->video;
    v.loaded = 1;
    v.width = v.height = 2;
    for (int32_t f = 0; f < 3; ++f) {
      shortvid8frmtyp frame;
      frame.pixels = static_cast<uint8_t*>(std::malloc(4));
      std::memset(frame.pixels, 200 + f, 4);
      v.frames.push_back(frame);
    }
  }
  eunitsdb[0]->video.frame_count = 3, eunitsdb[0]->video.speed = 100;
  eunitsdb[1]->video.frame_count = 0, eunitsdb[1]->video.speed = 100;  // no frames
  eunitsdb[2]->video.frame_count = 3, eunitsdb[2]->video.speed = 0;    // no speed
  frame_time = 0.25;  // 250 ms: frame 2 of 100 ms each
  draw_unit_palette(&screen, X, Y);
  EXPECT_EQ(box_of(202), (box_rec{X + 6, Y + 6, X + 7, Y + 7, 4}));
  EXPECT_EQ(box_of(picture_ink(0)).count, 0);
  EXPECT_EQ(box_of(picture_ink(1)).count, 16);  // the still picture instead
  EXPECT_EQ(box_of(200), (box_rec{X + 6 + 272, Y + 6, X + 7 + 272, Y + 7, 4}));
}

}  // namespace
