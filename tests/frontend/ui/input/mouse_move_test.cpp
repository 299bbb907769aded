/*
 * Checks what pointer moves and wheel turns change: the view, the edge scroll flags, the hovered
 * rows, the palette page and the cargo. Most tests send an event through the stage's move or wheel
 * helper and then read the shared globals, the player's view and the recorded calls. Two tests
 * call the minimap functions directly. Since ui_calls keeps growing, a test clears it just before
 * the step whose calls it compares.
 */
#include <array>
#include <string>
#include <vector>

#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/input/mouse_move.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/play_stage.h"

namespace {

using calls = std::vector<std::string>;

// The calls without the cursor commands.
calls acted() {
  calls out;
  // rfind with position 0 can match only at the start, so this is a prefix test; a 108 elsewhere
  // in a command does not drop it.
  for (const std::string& c : ui_calls)
    if (c.rfind("cmd 108 ", 0) != 0) out.push_back(c);
  return out;
}

struct MouseMove : PointerStage {};

TEST(MinimapAxis, PointsBesideThePictureGiveTheMapEdge) {
  struct Case {
    double p, size, margin, scale, cell;
  };
  // The point is held between margin and size - margin, then (p - margin) / scale gives the cell:
  // 30 gives 30 - 24 = 6, while 100 is held at 88 and gives 64.
  const Case cases[] = {
      {0, 112, 24, 1, 0}, {30, 112, 24, 1, 6}, {100, 112, 24, 1, 64}, {112, 112, 24, 1, 64}, {56, 112, 0, 0.5, 112},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(minimap_axis(c.p, c.size, c.margin, c.scale), c.cell) << c.p;
}

TEST_F(MouseMove, MinimapControlScalesAndCentres) {
  const int32_t x = minimap_box.x, y = minimap_box.y;
  make_map(224, 112);  // scale 0.5: 112 x 56 pixels, 28 rows of margin
  const int32_t u = add_unit(100, 50);
  select({u});
  // The picture starts 28 rows down, so this is cell (56 / 0.5, 14 / 0.5) = (112, 28), and at 40
  // map pixels a cell the view becomes (4480, 1120).
  minimap_control(x + 56, y + 28 + 14, 0);
  minimap_control(x + 56, y + 10, 1);  // no orders: nothing
  EXPECT_EQ(stage_game.units[static_cast<size_t>(u)]->moving, 0);
  grpcfg.minimap_control = 1;
  press_x = x, press_y = y;
  minimap_control(x + 111, y + 83, 2);  // a click with Shift on cell (222, 110), pressed on (0, 0)
  EXPECT_EQ(ui_calls, calls{});
  const typunits& moved = *stage_game.units[static_cast<size_t>(u)];
  EXPECT_EQ((std::vector<int32_t>{moved.destination_x, moved.destination_y, moved.paused}),
            (std::vector<int32_t>{222, 110, 1}));  // the core's previewed move order
  EXPECT_EQ(view(), "view 4480 1120 zoom 2");  // the first, plain, call centred
}

TEST_F(MouseMove, LeftDragOnTheMinimapFollowsAndTheSliderZooms) {
  press(minimap_box.x + 24, minimap_box.y + 24);  // map 64: margin 24
  ui_calls.clear();
  move(minimap_box.x + 44, minimap_box.y + 44, kf_lbutton);  // cell (20, 20)
  EXPECT_EQ(acted(), calls{});
  EXPECT_EQ(view(), "view 800 800 zoom 2");
  // Set by hand so that the check below shows the slider move clearing it.
  press_left = 1;
  move(zoom_slider_box.x + 50, zoom_slider_box.y + 1, kf_lbutton);  // half the slider
  EXPECT_EQ(acted(), calls{});
  EXPECT_EQ(view(), "view 800 800 zoom 3");
  EXPECT_EQ(press_left, 0);
}

TEST_F(MouseMove, EdgeScrollingOnlyOnTheMapWithTheSetting) {
  struct Case {
    uint8_t setting, dialog;
    int32_t x, y;
    std::array<uint8_t, 4> edges;  // left, up, right, down
  };
  const Case cases[] = {
      {1, 0, 2, 200, {1, 0, 0, 0}},   {1, 0, 320, 3, {0, 1, 0, 0}}, {1, 0, 639, 479, {0, 0, 1, 1}},
      {1, 0, 320, 200, {0, 0, 0, 0}}, {0, 0, 2, 200, {0, 0, 0, 0}}, {1, dlg_reports, 2, 200, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    grpcfg.edge_scrolling = c.setting;
    stage_menus.dialog_id = c.dialog;
    stage_menus.rmnu_open = 1;
    // The flags and the menu are set anew for each case, so what is read afterwards comes from
    // this move alone.
    edge_scroll_left = edge_scroll_up = edge_scroll_right = edge_scroll_down = 0;
    ui_calls.clear();
    move(c.x, c.y);
    EXPECT_EQ(acted(), calls{}) << c.x << "," << c.y;
    const std::array<uint8_t, 4> edges{edge_scroll_left, edge_scroll_up, edge_scroll_right, edge_scroll_down};
    EXPECT_EQ(edges, c.edges) << c.x << "," << c.y;
    const bool touched = c.edges != std::array<uint8_t, 4>{};
    EXPECT_EQ(stage_menus.rmnu_open, touched ? 0 : 1);  // touching an edge closes the menu
  }
}

TEST_F(MouseMove, CommandMenuHover) {
  select({add_unit(4, 5)});
  stage_menus.rmnu_open = 1;
  stage_menus.rmnu_count = 2;
  // The menu's corner lies beside the unit at zoom 2: x = 10 + 4 * 20 + 21 = 111, y = 10 + 5 * 20
  // = 110. The second move is 9 pixels lower and misses the entry.
  move(111 + 3, 110 + 25 + 3);
  EXPECT_EQ(cmd_menu_hover, 1);
  move(111 + 3, 110 + 25 + 12);
  EXPECT_EQ(cmd_menu_hover, 0);
}

TEST_F(MouseMove, SavedGameRowUnderThePointer) {
  stage_game.game_state = 0;
  page_now = 15;
  sysrec.saved_game_list.resize(6);
  save_list_pos = 0;
  // Entries run down columns of five, so the top of the second column is entry 5, the last of six.
  move(15 + 405 + 5, 48 + 5);  // entry 5
  EXPECT_EQ(save_hover, 5);
  move(15 + 405 + 5, 48 + 76 + 5);  // entry 6: past the list
  EXPECT_EQ(save_hover, -1);
}

TEST_F(MouseMove, WheelZoomSteps) {
  zoom_speed = 2;
  struct Case {
    int32_t direction;
    uint32_t flags;
    std::string expected;
  };
  // Each from zoom 2 and the view at (1000, 1000), the field showing map
  // pixels from (300, 350) on: the map point under the pointer, (780, 920),
  // stays where it is.
  const Case cases[] = {
      {1, 0, "view 1044 1016 zoom 2.4"},
      {-1, kf_ctrl, "view 949 982 zoom 1.538462"},
      {1, kf_shift, "view 1007 1002 zoom 2.06"},
      {1, kf_shift | kf_ctrl, "view 1066 1024 zoom 2.6"},
  };
  // The wheel helper takes no position, so this move decides which map point is kept: (390, 460)
  // on the scaled map, times zoom 2.
  move(100, 120);
  // A step multiplies or divides the zoom by 1.2, by 1.03 with Shift and by 1.3 with Ctrl, which
  // wins over Shift. The view's distance from the kept point scales alike: 780 + 220 * 1.2 = 1044.
  for (const Case& c : cases) {
    show_view(1000, 1000, 2);
    ui_calls.clear();
    wheel(c.direction, c.flags);
    EXPECT_EQ(acted(), calls{}) << c.flags;
    EXPECT_EQ(view(), c.expected) << c.flags;
  }
}

TEST_F(MouseMove, WheelStepsThePaletteAndTheCargo) {
  stage_menus.dialog_id = dlg_unitpalette;
  stage_game.unit_type_count = 13;
  palette_page = 1;
  // Page p gives way to the next only while 9 * p is below the type count: 9 < 13 leads to page 2.
  wheel(1);
  EXPECT_EQ(palette_page, 2);
  wheel(1);  // 18 is not below 13
  EXPECT_EQ(palette_page, 2);
  wheel(-1);
  EXPECT_EQ(palette_page, 1);
  stage_menus.dialog_id = dlg_upgrades;
  stage_menus.zm3.cargo = 15;
  // The pointer must be over the cargo bar, where a turn down adds 5: 15 becomes 20.
  move(425, 320);
  ui_calls.clear();
  wheel(-1);
  EXPECT_EQ(acted().front(), "cmd 10 20 0 0 0");  // then the purchase screen's preparation
}

}  // namespace
