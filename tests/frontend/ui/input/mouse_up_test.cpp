#include <string>
#include <vector>

#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/input/mouse_up.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/storage_buttons.h"
#include "frontend/ui/play_stage.h"

namespace {

using calls = std::vector<std::string>;

// The core's command that shows a unit, as its right click gives it.
std::string shows(int32_t unit) { return "cmd 111 " + std::to_string(unit) + " 1 1 0"; }

// The unit's move order as the core left it: "to x y", with " shown" when it
// is only previewed; "stands" without one.
std::string order(int32_t id) {
  const typunits& u = *stage_game.units[static_cast<size_t>(id)];
  if (!u.moving) return "stands";
  return "to " + std::to_string(u.destination_x) + " " + std::to_string(u.destination_y) + (u.paused ? " shown" : "");
}

struct MouseUp : PointerStage {
  // The recorded calls without the cursor commands.
  static calls acted() {
    calls out;
    for (const std::string& c : ui_calls)
      if (c.rfind("cmd 108 ", 0) != 0) out.push_back(c);
    return out;
  }
  // The calls a press and release at the points made, the cursor commands left out.
  calls click_calls(int32_t x, int32_t y, uint32_t flags, int32_t rx, int32_t ry) {
    press(x, y, flags);
    ui_calls.clear();
    release(rx, ry, 0);
    return acted();
  }
};

// A release on cell (5, 6) pressed on (3, 4), with a on the press cell
// selected, c between and b on the release cell, as the core takes it: the
// left button clears the status line and drags a box (a, c, b), the right
// one shows b, Shift previews (no box; Ctrl does nothing then), Ctrl alone
// adds b to the group. Alt (8) means nothing to the core: 9 acts as 1.
TEST_F(MouseUp, MapClickFlagBytes) {
  const int32_t a = add_unit(3, 4), c = add_unit(4, 5), b = add_unit(5, 6);
  struct Case {
    uint32_t flags;
    int32_t byte;
    calls core;  // the core's commands
    std::vector<int32_t> selection;
    uint8_t status_shown;
  };
  const Case cases[] = {{kf_lbutton, 1, {}, {a, c, b}, 0},
                        {kf_rbutton, 2, {shows(b)}, {a}, 1},
                        {kf_mbutton, 5, {}, {a}, 0},
                        {kf_lbutton | kf_shift | kf_ctrl, 21, {}, {a}, 0},
                        {kf_lbutton | kf_alt, 9, {}, {a, c, b}, 0},
                        {kf_lbutton | kf_rbutton, 3, {shows(b)}, {a}, 0},
                        {kf_lbutton | kf_ctrl, 17, {}, {a, b}, 0}};
  for (const Case& k : cases) {
    EXPECT_EQ(map_click_flags(k.flags), k.byte) << k.flags;
    select({a});
    stage_menus.status_line.shown = 1;
    press(cell_x(3), cell_y(4), k.flags);
    ui_calls.clear();
    release(cell_x(5), cell_y(6), k.flags & (kf_shift | kf_ctrl | kf_alt));
    const std::string cursor = "cmd 108 5 6 " + std::to_string(k.flags & kf_shift) + " 0";
    calls expected{cursor};
    expected.insert(expected.end(), k.core.begin(), k.core.end());
    expected.push_back(cursor);
    EXPECT_EQ(ui_calls, expected) << k.flags;
    EXPECT_EQ(player().selection, k.selection) << k.flags;
    EXPECT_EQ(stage_menus.status_line.shown, k.status_shown) << k.flags;
  }
}

TEST_F(MouseUp, RightDragScrollsAndIsNoRightClick) {
  const int32_t x = PointerStage::cell_x(3), y = PointerStage::cell_y(3);
  const int32_t here = add_unit(3, 3);
  add_unit(6, 6);
  press(x, y, kf_rbutton);
  move(x + 3, y - 3, kf_rbutton);  // 3 pixels: still a click
  EXPECT_EQ(drag_scrolled, 0);
  EXPECT_EQ(click_calls(x, y, kf_rbutton, x + 3, y), (calls{shows(here)}));

  show_view(500, 400, 2);  // the field scrolled by (50, 50): the press is on cell (6, 6)
  press(x, y, kf_rbutton);
  move(x + 4, y, kf_rbutton);  // arms the drag without a jump
  EXPECT_EQ(drag_scrolled, 1);
  EXPECT_EQ(view(), "view 500 400 zoom 2");
  move(x + 10, y + 1, kf_rbutton);  // the map follows: 6 and 1 pixels at zoom 2
  EXPECT_EQ(view(), "view 488 398 zoom 2");
  ui_calls.clear();
  release(x + 10, y + 1, 0);  // the pressed cell came along under the pointer
  EXPECT_EQ((std::vector<int32_t>{press_cell_x, press_cell_y, cursor_cell_x, cursor_cell_y}),
            (std::vector<int32_t>{6, 6, 6, 6}));
  EXPECT_EQ(acted(), calls{});  // no right click: the unit there is not shown
  EXPECT_EQ(drag_scrolled, 0);
}

TEST_F(MouseUp, ARightClickOnAKeptDialogReachesItsRelease) {
  stage_menus.dialog_id = dlg_storage;
  storage_button_state[0][0] = 1;
  click_calls(100, 100, kf_rbutton, 100, 100);
  EXPECT_EQ(storage_button_state[0][0], 0);
}

TEST_F(MouseUp, PalettePlacementAtTheCursorCell) {
  stage_menus.dialog_id = dlg_unitpalette;
  palette_placing = 1;
  palette_type = 7;
  EXPECT_EQ(click_calls(PointerStage::cell_x(2), PointerStage::cell_y(9), kf_lbutton | kf_shift, PointerStage::cell_x(2),
                        PointerStage::cell_y(9)),
            (calls{"cmd 107 2 9 7 0"}));  // the release's own flags carry no Shift
  EXPECT_EQ(click_calls(PointerStage::cell_x(2), PointerStage::cell_y(9), kf_rbutton, PointerStage::cell_x(2), PointerStage::cell_y(9)),
            (calls{"cmd 107 2 9 -1 0"}));
}

TEST_F(MouseUp, FrameBoxesActOnlyOnAStillClick) {
  const int32_t u = add_unit(30, 28);  // far enough from the edges to be centred on
  select({u});
  const int32_t cx = center_box.x + 5, cy = center_box.y + 5;
  EXPECT_EQ(click_calls(cx, cy, kf_lbutton, cx + 2, cy - 2), calls{});
  EXPECT_EQ(view(), "view 1240 1160 zoom 2");
  show_view(0, 0, 2);
  EXPECT_EQ(click_calls(cx, cy, kf_lbutton, cx + 3, cy), calls{});
  EXPECT_EQ(view(), "view 400 300 zoom 2");  // where the map's corner puts it
  const int32_t sx = stats_box.x + 5, sy = stats_box.y + 5;
  EXPECT_EQ(click_calls(sx, sy, kf_lbutton, sx, sy), (calls{"cmd 102 8 0 0 0"}));
  EXPECT_EQ(click_calls(sx, sy, kf_rbutton, sx, sy), calls{});
  const int32_t vx = unit_view_box.x + 5, vy = unit_view_box.y + 5;
  EXPECT_EQ(click_calls(vx, vy, kf_rbutton, vx, vy), (calls{"cmd 102 8 0 0 0"}));
  select({-1});
  EXPECT_EQ(click_calls(vx, vy, kf_lbutton, vx, vy), (calls{"cmd 102 12 0 0 0"}));
}

TEST_F(MouseUp, AMovedReleaseClearsTheEndTurnMark) {
  const int32_t x = end_turn_box.x + 5, y = end_turn_box.y + 5;
  press(x, y);
  EXPECT_EQ(busy, 1);
  release(x + 30, y);
  EXPECT_EQ(busy, 0);
}

TEST_F(MouseUp, MinimapReleaseByButton) {
  grpcfg.minimap_control = 1;
  const int32_t x = minimap_box.x + 56, y = minimap_box.y + 56;  // map 64 cells on 112 pixels: centre 32
  const int32_t u = add_unit(10, 10);
  select({u});
  EXPECT_EQ(click_calls(x, y, kf_rbutton, x, y), calls{});
  EXPECT_EQ(order(u), "to 32 32");  // a left click there
  EXPECT_EQ(click_calls(x, y, kf_mbutton, x, y), calls{});
  EXPECT_EQ(order(u), "to 32 32 shown");  // the same with Shift
  EXPECT_EQ(click_calls(x, y, kf_lbutton, x + 7, y), calls{});
  EXPECT_EQ(view(), "view 1560 1280 zoom 2");
  EXPECT_EQ(drag_box, 0);
}

struct CommandMenu : MouseUp {
  int32_t unit = 0;
  int32_t mx = 0, my = 0;  // the menu's corner beside the unit
  void SetUp() override {
    MouseUp::SetUp();
    unit = add_unit(4, 5);
    select({unit});
    stage_menus.rmnu_open = 1;
    stage_menus.rmnu_count = 3;
    mx = 10 + 4 * cell_px + 21;  // one cell and 2 pixels right of the unit's corner at zoom 2
    my = 10 + 5 * cell_px;
  }
};

TEST_F(CommandMenu, ReleaseOnAnEntryRunsItAndSendsNoMapClick) {
  cmd_menu_pressed.assign(3, 0);
  press(mx + 2, my + 25 + 2);
  EXPECT_EQ(cmd_menu_pressed, (std::vector<uint8_t>{0, 1, 0}));
  ui_calls.clear();
  release(mx + 2, my + 25 + 2);
  EXPECT_EQ(ui_calls, (calls{"cmd 108 5 6 0 0", "cmd 6 2 0 0 0", "cmd 108 5 6 0 0"}));
  EXPECT_EQ(cmd_menu_pressed, (std::vector<uint8_t>{0, 0, 0}));
  // Below the entries: a map click, the unit's move order, which closes the menu.
  EXPECT_EQ(click_calls(mx + 2, my + 25 + 12, kf_lbutton, mx + 2, my + 25 + 12), calls{});
  EXPECT_EQ(order(unit), "to 5 6");
  EXPECT_EQ(stage_menus.rmnu_open, 0);
}

TEST_F(CommandMenu, MovesToTheOtherSideAtTheFieldEdge) {
  stage_game.units[0]->x = 19;  // sx = 390: no room at 411, room at 325
  EXPECT_EQ(click_calls(10 + 19 * cell_px - 65 + 1, my + 1, kf_lbutton, 10 + 19 * cell_px - 65 + 1, my + 1),
            (calls{"cmd 6 1 0 0 0"}));
}

TEST_F(MouseUp, StorageButtonsActAtTheRelease) {
  stage_menus.dialog_id = dlg_storage;
  const int32_t holder = add_unit(1, 1), stored = add_unit(1, 1);
  stage_game.units[static_cast<size_t>(stored)]->stored = 1;
  select({holder});
  storage_columns = 2;
  stage_menus.gm4_count = 2;
  stage_menus.gm4_units[1] = stored;
  for (auto& row : storage_button_state)
    for (int32_t& s : row) s = 0;
  storage_button_state[1][4] = -1;  // hidden: never pressed
  storage_button_rects[1][1] = {.x = 200, .y = 200, .sx = 30, .sy = 10, .top = 1, .left = 1};
  storage_button_rects[1][4] = {.x = 200, .y = 200, .sx = 30, .sy = 10, .top = 1, .left = 1};
  storage_button_rects[0][1] = {.x = 100, .y = 200, .sx = 30, .sy = 10, .top = 1, .left = 1};
  EXPECT_EQ(click_calls(205, 205, kf_lbutton, 206, 206), (calls{"cmd 114 0 1 0 0"}));
  EXPECT_EQ(storage_button_state[1][1], 0);
  EXPECT_EQ(storage_button_state[1][4], -1);
  EXPECT_EQ(click_calls(105, 205, kf_lbutton, 105, 205), calls{});  // cell 0 holds no unit
  EXPECT_EQ(click_calls(205, 205, kf_lbutton, 100, 100), calls{});  // released elsewhere
  EXPECT_EQ(storage_button_state[1][1], 0);
}

struct MenuRelease : PointerStage {
  void SetUp() override {
    PointerStage::SetUp();
    stage_game.game_state = 0;
  }
};

TEST_F(MenuRelease, MapListChoosesAndTheDoubleClickConfirms) {
  page_now = 5;
  map_count = 4;
  map_list_pos = 0;
  map_selected = 0;
  click(192 + 138 + 5, 52 + 138 + 5);  // column 1, row 1: map 4 does not exist
  EXPECT_EQ(map_selected, 0);
  ui_calls.clear();
  click(192 + 138 * 2 + 5, 52 + 5);  // map 2
  EXPECT_EQ(map_selected, 2);
  EXPECT_EQ(ui_calls, (calls{"snd 1"}));
  map_count = 0;
}

TEST_F(MenuRelease, ResourceGridAndUnitSets) {
  page_now = 0;
  click(439 + 62 * 2 + 3, 334 + 30 * 1 + 3);  // into the core's record, where the stage points psysrec
  EXPECT_EQ(sysrec.rules.deposit_richness[2], 2);
  page_now = 7;
  sysrec.unit_set_list = {kv_str("first"), kv_str("second")};
  click(55, 92 + 15 + 3);
  EXPECT_EQ(kv_text(sysrec.rules.unit_set), "second");
  click(55, 92 + 30 + 3);  // no third set
  EXPECT_EQ(kv_text(sysrec.rules.unit_set), "second");
}

}  // namespace
