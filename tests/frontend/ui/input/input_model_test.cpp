#include "frontend/ui/input/input_model.h"

#include <algorithm>

#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/screen_anchoring.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/ui/widgets/widget_input.h"
#include "frontend/ui/ui_fixture.h"
#include "support/core_fixture.h"

namespace {

const byteset menus_and_play = byteset_of({0, 1});
const byteset page0 = byteset_of({0});

// Play with the game field over the whole stage and the frame shown: a
// press that reaches the page stage sounds as a press in the field does,
// and a release there goes to the core as a map click with its flag byte.
// The field shows the core's 8 x 6 land map in cells of 80 pixels, with the
// status line up and player 0 landed; a tank of his stands on cell (0, 0).
struct InputModel : UiTest {
  map_window_rec kept_view;
  int32_t tank = 0;
  void SetUp() override {
    UiTest::SetUp();
    fixture_map(std::vector<std::string>(6, "........"));
    fixture_players(1);
    record_commands();  // the map's set-up put the core's dispatcher back
    fixture_add_type({.name = "tank", .values = {.speed = 10, .hits = 20}});
    tank = fixture_unit("tank", 0, 0, 0);
    stage_game.game_state = 1;
    stage_game.players[0].landed = 1;
    menus.status_line.shown = 1;
    pmenus = &menus;
    kept_view = mapview;
    mapview.cell_of.resize(640);
    for (size_t i = 0; i < mapview.cell_of.size(); ++i) mapview.cell_of[i] = static_cast<uint32_t>(i / 80);
    mapview.left = mapview.top = 0;
    gamefield_x = gamefield_y = 0;
    gamefield_w = 640;
    gamefield_h = 480;
    touch_toolbar = 1;
  }
  void TearDown() override {
    gamefield_x = gamefield_y = gamefield_w = gamefield_h = 0;
    mapview = kept_view;
    fixture_clear();
    UiTest::TearDown();
  }
  // A left map click reached the core: it clears the status line.
  static bool map_clicked() { return menus.status_line.shown == 0; }
  // The press reached the page stage: the field's press sound.
  bool page_pressed() const { return std::count(ui_calls.begin(), ui_calls.end(), "snd 1") > 0; }
  // Esc released in play with no dialog open asks for the game menu.
  bool menu_asked() const { return std::count(ui_calls.begin(), ui_calls.end(), "cmd 102 9 0 0 0") > 0; }
};

// Centre of toolbar button i on the 640 x 480 stage.
int32_t button_y(int32_t i) { return 480 - 60 - 40 * i + 20; }
constexpr int32_t button_x = 640 - 90;

TEST_F(InputModel, ToolbarTapTogglesAndItsReleaseDoesNothing) {
  press(button_x, button_y(0));
  EXPECT_EQ(toolbar_flags, kf_lbutton | kf_rbutton);
  release(button_x, button_y(0));
  EXPECT_FALSE(page_pressed());
  EXPECT_FALSE(map_clicked());
  press(button_x, 480 - 320 + 5);  // the panel's top rows reach the page
  EXPECT_TRUE(page_pressed());
}

TEST_F(InputModel, ToolbarMapButtonHidesAndShowsTheFrameInPlay) {
  const uint8_t kept_hidden = frame_hidden;
  gamefield_left = 10, gamefield_top = 20, gamefield_right = 30, gamefield_bottom = 40;
  screen_width = 640, screen_height = 480;
  frame_hidden = 0;
  toolbar_toggle(6);
  EXPECT_EQ(frame_hidden, 1);
  EXPECT_EQ((std::vector<int32_t>{gamefield_x, gamefield_y, gamefield_w, gamefield_h}),
            (std::vector<int32_t>{0, 0, 639, 479}));
  toolbar_toggle(6);
  EXPECT_EQ(frame_hidden, 0);
  EXPECT_EQ((std::vector<int32_t>{gamefield_x, gamefield_y, gamefield_w, gamefield_h}),
            (std::vector<int32_t>{10, 20, 600, 420}));
  stage_game.game_state = 0;  // outside play the button does nothing
  toolbar_toggle(6);
  EXPECT_EQ(frame_hidden, 0);
  gamefield_left = gamefield_top = gamefield_right = gamefield_bottom = 0;
  frame_hidden = kept_hidden;
}

TEST_F(InputModel, FlagSubstitution) {
  struct Case {
    uint32_t latched, physical;
    bool motion;
    uint32_t acted;
  };
  const Case cases[] = {
      {kf_lbutton, kf_rbutton, false, kf_lbutton},
      {kf_lbutton | kf_rbutton, kf_lbutton, false, kf_lbutton | kf_rbutton},
      {kf_lbutton, 0, true, 0},  // plain motion is no drag
      {kf_lbutton, kf_lbutton, true, kf_lbutton},
      {kf_lbutton, kf_shift | kf_lbutton, false, kf_lbutton | kf_shift},
      {kf_lbutton | kf_ctrl, kf_alt, true, kf_ctrl | kf_alt},
  };
  for (const Case& c : cases) {
    toolbar_flags = c.latched;
    EXPECT_EQ(substitute_flags(c.physical, c.motion), c.acted) << c.latched << " " << c.physical;
  }
  touch_toolbar = 0;
  EXPECT_EQ(substitute_flags(kf_rbutton, false), kf_rbutton);
}

TEST_F(InputModel, PressAndReleaseBookkeeping) {
  minimap_dirty = 0;
  press(10, 12, kf_rbutton);  // acts as a left press with L latched
  EXPECT_EQ(press_left, 1);
  EXPECT_EQ(press_right, 0);
  EXPECT_EQ(drag_box, 1);
  EXPECT_EQ(press_x, 10);
  EXPECT_EQ(press_y, 12);
  EXPECT_TRUE(page_pressed());
  EXPECT_EQ(minimap_dirty, 0);  // a right press would have marked the minimap
  event(ev_mousemove, 20, 20, 0, 0);
  EXPECT_EQ(drag_box, 1);
  release(20, 20, 0);
  // The release regains the pressed button: a left click, which selects the
  // tank on the cell.
  EXPECT_TRUE(map_clicked());
  EXPECT_EQ(std::count(ui_calls.begin(), ui_calls.end(), "cmd 111 " + std::to_string(tank) + " 2 1 0"), 1);
  EXPECT_EQ(press_left, 0);
  EXPECT_EQ(drag_box, 0);
}

TEST_F(InputModel, TheErrorBoxSwallowsWhatDismissesIt) {
  error_box_shown = 1;
  press(10, 10);
  EXPECT_EQ(error_box_shown, 0);
  release(10, 10);
  EXPECT_FALSE(page_pressed());
  EXPECT_FALSE(map_clicked());
  error_box_shown = 1;
  key('x');
  EXPECT_EQ(error_box_shown, 1);
  key(27);  // Esc closes it, and its release does not act (no game menu)
  EXPECT_EQ(error_box_shown, 0);
  EXPECT_FALSE(menu_asked());
  key(27);
  EXPECT_TRUE(menu_asked());
}

TEST_F(InputModel, CursorCellInsideTheFieldWithBoundedLookUp) {
  // The map window's one table serves both axes; the field is scrolled one
  // map pixel to the right and two down.
  const map_window_rec kept = mapview;
  mapview.cell_of = {0, 0, 1, 1, 2, 2};
  mapview.left = 1;
  mapview.top = 2;
  gamefield_x = 100, gamefield_y = 50, gamefield_w = 40, gamefield_h = 40;
  stage_game.game_state = 1;
  struct Case {
    int32_t x, y, cx, cy;
  };
  const Case cases[] = {{100, 60, -1, -1}, {101, 51, 1, 1}, {103, 52, 2, 2}, {105, 51, -1, -1},
                        {101, 54, -1, -1}, {139, 60, -1, -1}};
  for (const Case& c : cases) {
    ui_calls.clear();
    update_cursor_cell(kf_shift | kf_ctrl, c.x, c.y);
    EXPECT_EQ(cursor_cell_x, c.cx) << c.x << "," << c.y;
    EXPECT_EQ(cursor_cell_y, c.cy) << c.x << "," << c.y;
    EXPECT_EQ(ui_calls, std::vector<std::string>{"cmd 108 " + std::to_string(c.cx) + " " + std::to_string(c.cy) + " 1 0"});
  }
  gamefield_x = gamefield_y = gamefield_w = gamefield_h = 0;
  mapview = kept;
}

TEST_F(InputModel, DoubleClickWithinHalfASecond) {
  click_clock = 0.4;
  EXPECT_TRUE(is_double_click(true));
  EXPECT_FALSE(is_double_click(false));
  click_clock = 0.6;
  EXPECT_FALSE(is_double_click(true));
  press(5, 5);
  release(5, 5);
  EXPECT_EQ(click_clock, 0);
}

TEST_F(InputModel, WidgetsTakeTheEventBeforeThePage) {
  uint8_t v = 0;
  new_checkbox(menus_and_play, page0, 0, 0, 1, nullptr, &v, nullptr, 0);
  std::string s;
  new_inputbox(menus_and_play, page0, 0, 30, 170, 0, &s, nullptr, 0, "");
  press(40, 35);
  EXPECT_FALSE(page_pressed());
  stage_game.game_state = 0;
  frame_menu_id = fm_mainmenu;
  event(ev_keydown, 0, 0, 'o', 0);  // on the main menu the page would open the options
  EXPECT_EQ(s, "o");
  EXPECT_EQ(frame_menu_id, fm_mainmenu);
}

TEST(ScreenAnchoring, ElementsCountFromTheirEdges) {
  screen_width = 640;
  screen_height = 480;
  const int_elem_rec far{.x = 110, .y = 60, .sx = 100, .sy = 20, .top = 0, .left = 0};
  const int_elem_rec near{.x = 110, .y = 60, .sx = 100, .sy = 20, .top = 1, .left = 1};
  int32_t x = 0, y = 0;
  anchor_pos(far, x, y);
  EXPECT_EQ(x, 530);
  EXPECT_EQ(y, 420);
  anchor_center(far, x, y);
  EXPECT_EQ(x, 580);
  EXPECT_EQ(y, 430);
  EXPECT_EQ(anchor_x(near), 110);
  EXPECT_EQ(anchor_y(near), 60);
  EXPECT_TRUE(in_anchor_rect(630, 440, far));
  EXPECT_FALSE(in_anchor_rect(631, 440, far));
  EXPECT_FALSE(in_anchor_rect(630, 441, far));
  EXPECT_EQ(anchor_coord(far, 2), 0);
}

}  // namespace
