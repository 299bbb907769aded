#include <string>
#include <vector>

#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/input/mouse_down_dialogs.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/play_stage.h"

namespace {

using calls = std::vector<std::string>;

struct MouseDown : PointerStage {
  calls press_calls(int32_t x, int32_t y, uint32_t flags = kf_lbutton) {
    ui_calls.clear();
    press(x, y, flags);
    calls out;
    for (const std::string& c : ui_calls)
      if (c.rfind("cmd 108 ", 0) != 0) out.push_back(c);
    release(x, y, 0);
    return out;
  }
};

TEST_F(MouseDown, FrameControls) {
  struct Case {
    stage_box box;
    calls expected;
    float zoom;  // from 3
  };
  const Case cases[] = {
      {file_box, {"snd 5", "cmd 102 9 0 0 0"}, 3},
      {options_box, {"snd 5", "cmd 102 10 0 0 0"}, 3},
      {zoom_plus_box, {}, 2},
      {zoom_minus_box, {}, 4},
      {{ut_x + 30, ut_y, 8, 8}, {"snd 4"}, 3},
  };
  for (const Case& c : cases) {
    player().zoom = 3;
    EXPECT_EQ(press_calls(c.box.x + 2, c.box.y + 2), c.expected) << c.box.x;
    EXPECT_EQ(player().zoom, c.zoom) << c.box.x;
  }
  EXPECT_EQ(player().display_options[3], 1);
  // The knob box reaches half the knob's height (2 of 4) above and below the
  // slider; a quarter of its range is zoom 2.
  EXPECT_EQ(press_calls(zoom_slider_box.x + 25, zoom_slider_box.y - 2), calls{});
  EXPECT_EQ(player().zoom, 2);
  player().zoom = 3;
  EXPECT_EQ(press_calls(zoom_slider_box.x + 25, zoom_slider_box.y - 3), calls{});
  EXPECT_EQ(player().zoom, 3);
  player().landed = 0;
  EXPECT_EQ(press_calls(options_box.x + 2, options_box.y + 2), calls{});
  frame_hidden = 1;
  EXPECT_EQ(press_calls(file_box.x + 2, file_box.y + 2), calls{});
}

TEST_F(MouseDown, EndTurnCentreAndLockMarkThePress) {
  press(end_turn_box.x + 1, end_turn_box.y + 1);
  EXPECT_EQ(busy, 1);
  press(center_box.x + 1, center_box.y + 1);
  EXPECT_EQ(centre_pressed, 1);
  // The Lock button switches the player's lock mode, the state that the
  // frame shows and the lock key and the range outlines read.
  player().marking = 0;
  click(lock_box.x + 1, lock_box.y + 1);
  EXPECT_EQ(player().marking, 1);
  click(lock_box.x + 1, lock_box.y + 1);
  EXPECT_EQ(player().marking, 0);
}

TEST_F(MouseDown, StoredGroupsRecallSelectAndCentre) {
  // b stands far enough from the map's edges for the view to centre on it.
  const int32_t a = add_unit(4, 5), b = add_unit(30, 28), foreign = add_unit(1, 1, 1);
  player().groups[3] = {foreign, b, a};
  const int32_t cell3 = groups_box.x + 3 * 20 + 10, y = groups_box.y + 5;
  select({a});
  // Another selection: the group (without the other player's unit) is
  // selected and the view centred on its first unit in the same press.
  EXPECT_EQ(press_calls(cell3, y), (calls{"snd 5"}));
  EXPECT_EQ(player().selection, (std::vector<int32_t>{b, a}));
  EXPECT_EQ(view(), "view 1240 1160 zoom 2");
  // The same group again centres too.
  player().view_x = player().view_y = 0;
  EXPECT_EQ(press_calls(cell3, y), (calls{"snd 5"}));
  EXPECT_EQ(view(), "view 1240 1160 zoom 2");
  // Right press stores the selection; with nothing selected it empties the group.
  select({a});
  EXPECT_EQ(press_calls(groups_box.x + 5, y, kf_rbutton), (calls{"snd 4"}));
  EXPECT_EQ(player().groups[0], (std::vector<int32_t>{a}));
  select({-1});
  press_calls(groups_box.x + 5, y, kf_rbutton);
  EXPECT_TRUE(player().groups[0].empty());
  // A group whose units are all gone is emptied and selects nothing.
  player().groups[5] = {foreign, 99};
  press_calls(groups_box.x + 5 * 20 + 10, y);
  EXPECT_EQ(player().selection, (std::vector<int32_t>{-1}));
  EXPECT_TRUE(player().groups[5].empty());
}

TEST_F(MouseDown, StoredViews) {
  player().bookmarks[1] = {-1, 0, 0};
  const int32_t cell1 = views_box.x + 30, y = views_box.y + 5;
  EXPECT_EQ(press_calls(cell1, y), (calls{"snd 5"}));
  player().view_x = 640;
  player().view_y = 640;
  player().zoom = 2.5f;
  press_calls(cell1, y, kf_rbutton);
  player().view_x = player().view_y = 0;
  player().zoom = 2;
  EXPECT_EQ(press_calls(cell1, y), (calls{"snd 5"}));
  EXPECT_EQ(view(), "view 640 640 zoom 2.5");
  EXPECT_EQ(press_calls(views_box.x + 4 * 20 + 10, y), calls{});  // only four views
}

TEST_F(MouseDown, UnitPalette) {
  stage_menus.dialog_id = dlg_unitpalette;
  stage_game.unit_type_count = 8;
  palette_page = 0;
  click(321 + 5, 315 + 5);  // next page
  EXPECT_EQ(palette_page, 1);
  click(321 + 5, 315 + 5);  // the last page
  EXPECT_EQ(palette_page, 1);
  click(6 + 136 * 2 + 5, 6 + 5);  // entry 8 does not exist
  EXPECT_EQ(palette_placing, 0);
  press(6 + 136 + 5, 6 + 5);  // entry 7
  EXPECT_EQ(palette_placing, 1);
  EXPECT_EQ(palette_type, 7);
  EXPECT_EQ(press_left, 0);
  click(353 + 5, 315 + 5);  // placing: the boxes rest
  EXPECT_EQ(palette_page, 1);
}

struct BuildMenu : MouseDown {
  int32_t builder = 0;
  void SetUp() override {
    MouseDown::SetUp();
    stage_menus.dialog_id = dlg_build;
    builder = add_unit(3, 3, 0, "factory");  // a builder with a queue
    select({builder});
    typunits& u = *stage_game.units[static_cast<size_t>(builder)];
    u.queue_length = 2;
    u.build_queue[1].order_speed = 2;
    stage_menus.bm_count = 3;
    stage_menus.bm_first = 1;
    stage_menus.bm_row = 0;
    stage_menus.bq_first = 0;
    stage_menus.bq_row = 1;
    stage_menus.bm_sel = 1;  // the rows the screen preparation derives
    stage_menus.bq_sel = 1;
  }
};

TEST_F(BuildMenu, SpeedTypeAndQueueRows) {
  struct Case {
    int32_t x, y;
    calls expected;
  };
  const Case cases[] = {
      {292 + 5, 396 + 5, {"cmd 21 2 1 0 0", "snd 5"}},
      {483 + 5, 60 + 5, {"cmd 23 0 0 0 0", "snd 2"}},         // the marked type row builds
      {483 + 5, 60 + 32 + 5, {"cmd 22 2 0 0 0", "snd 1"}},    // another row chooses
      {483 + 5, 60 + 64 + 5, {}},                             // beyond the list
      {338 + 5, 60 + 5, {"cmd 20 0 0 0 0", "snd 1"}},         // another queue row
      {338 + 5, 60 + 32 + 5, {"cmd 16 0 0 0 0", "snd 2"}},    // the chosen one's upper half
      {338 + 5, 60 + 32 + 20, {"cmd 21 4 1 0 0", "snd 5"}},   // its lower half: 2 becomes 4
      {338 + 5, 60 + 64 + 5, {}},                             // no third queue entry
  };
  for (const Case& c : cases) EXPECT_EQ(press_calls(c.x, c.y), c.expected) << c.x << "," << c.y;
  EXPECT_EQ(stage_menus.bm_speed, 4);
  // As a mobile builder it builds in place: the speed buttons move up 27, no queue.
  stage_game.units[static_cast<size_t>(builder)]->type_index = tank;
  EXPECT_EQ(press_calls(292 + 5, 396 - 27 + 5), (calls{"cmd 21 2 1 0 0", "snd 5"}));
  EXPECT_EQ(press_calls(338 + 5, 60 + 5), calls{});
}

// The calls of a press, without those of the purchase screen's preparation.
calls shop_calls(calls all) {
  std::erase_if(all, [](const std::string& c) { return c == "cmd 1 0 0 0 0" || c == "cmd 18 4 0 0 0"; });
  return all;
}

struct Shop : MouseDown {
  void SetUp() override {
    MouseDown::SetUp();
    stage_game.game_state = 3;
    page_now = 16;
    zm3dat& z = stage_menus.zm3;
    z.types = {11, 12, 13};
    z.type_sel = 1;
    z.buy_sel = 0;
    z.cargo_limit = 40;
    player().purchase_count = 2;
    player().purchase_list[0].free = 1;
  }
};

TEST_F(Shop, PurchaseAndTypeRows) {
  struct Case {
    int32_t x, y;
    double clock;
    calls expected;
  };
  const Case cases[] = {
      {340 + 5, 40 + 5, 0.2, {}},                                      // a given entry is never dropped
      {340 + 5, 40 + 32 + 5, 0.2, {"cmd 105 1 0 0 0", "snd 1"}},       // choose another entry
      {481 + 5, 79 + 32 + 5, 0.2, {"snd 2", "cmd 11 12 0 0 0"}},       // double click buys
      {481 + 5, 79 + 32 + 5, 0.6, {}},                                 // too slow
      {481 + 5, 79 + 64 + 5, 0.2, {"snd 1"}},                          // another type
      {481 + 5, 79 + 96 + 5, 0.2, {}},                                 // beyond the list
  };
  for (const Case& c : cases) {
    click_clock = c.clock;
    EXPECT_EQ(shop_calls(press_calls(c.x, c.y)), c.expected) << c.x << "," << c.y;
  }
  EXPECT_EQ(stage_menus.zm3.type_sel, 2);
  stage_menus.zm3.buy_sel = 1;
  click_clock = 0.2;
  EXPECT_EQ(shop_calls(press_calls(340 + 5, 40 + 32 + 5)), (calls{"snd 2", "cmd 12 1 0 0 0"}));
}

TEST_F(Shop, CargoBar) {
  struct Case {
    int32_t row;  // from the bar's top
    int32_t cargo;
  };
  // v = row - 5; full in the top 8 rows, empty in the lowest 6.
  const Case cases[] = {{0, 40}, {7, 40}, {8, 35}, {65, 20}, {104, 5}, {109, 5}, {110, 0}, {115, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(shop_calls(press_calls(425, 301 + c.row)), (calls{"cmd 10 " + std::to_string(c.cargo) + " 0 0 0"}))
        << c.row;
  EXPECT_EQ(shop_calls(press_calls(425, 301 + 116)), calls{});
}

TEST_F(MouseDown, ColourGridOfThePlayerSetUp) {
  stage_game.game_state = 3;
  page_now = 4;
  game_palette[40] = {1, 2, 3};
  struct Case {
    int32_t index;
    bool taken;
  };
  const Case cases[] = {{6, true}, {7, false}, {31, false}, {40, true}, {64, false}, {159, false}, {160, true}};
  for (const Case& c : cases) {
    player().colour_number = 0;
    press_left = press_right = 1;
    MouseDown::press_calls(42 + 15 * (c.index % 16) + 3, 217 + 10 * (c.index / 16) + 3);
    EXPECT_EQ(player().colour_number, c.taken ? c.index : 0) << c.index;
    EXPECT_EQ(press_left + press_right, 0);
  }
  press_calls(42 + 15 * 8 + 3, 217 + 10 * 2 + 3);
  EXPECT_EQ(player().colour.b, 1);
  EXPECT_EQ(player().colour.r, 3);
}

TEST_F(MouseDown, ClanGrid) {
  stage_game.game_state = 3;
  page_now = 2;
  EXPECT_EQ(press_calls(43 + 156 * 2 + 5, 194 + 5), (calls{"snd 1"}));
  EXPECT_EQ(player().clan, 6);
  EXPECT_EQ(press_calls(43 + 91, 42 + 5), calls{});
}

TEST_F(MouseDown, SavedGamesList) {
  stage_game.game_state = 0;
  page_now = 15;
  sysrec.saved_game_list.resize(3);  // the core's list, all passing the empty filter
  save_list_pos = 0;
  save_selected = 0;
  press_calls(15 + 5, 48 + 76 * 2 + 5);  // entry 2
  EXPECT_EQ(save_selected, 2);
  EXPECT_EQ(save_hover, 2);
  press_calls(15 + 405 + 5, 48 + 5);  // entry 5 is past the list
  EXPECT_EQ(save_selected, 2);
  EXPECT_EQ(save_hover, -1);
}

TEST_F(MouseDown, ColoursDialog) {
  stage_menus.dialog_id = dlg_colours;
  player().colour_indexes = {1, 2, 3};
  player().seen_colours.resize(3);
  game_palette[33] = {9, 8, 7};
  press(14 + 5, 34 + 20 * 2 + 5);  // row 2: player 1 as seen
  EXPECT_EQ(colour_row, 2);
  press(250 + 15 * 0 + 5, 40 + 10 * 1 + 5);  // swatch 8: index 33
  EXPECT_EQ(player().colour_indexes, (std::vector<uint8_t>{1, 2, 33}));
  EXPECT_EQ(player().seen_colours[2].b, 9);
  colour_row = 5;  // a row the list lacks
  press(250 + 5, 40 + 5);
  EXPECT_EQ(player().colour_indexes, (std::vector<uint8_t>{1, 2, 33}));
}

}  // namespace
