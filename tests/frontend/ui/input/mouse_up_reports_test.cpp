#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/commands/command_dispatch.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/mouse_up.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/screen_fixture.h"
#include "support/core_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The reports dialog open on the 640 x 480 screen: its corner is (0, 0) and
// row r of its lists spans (21, 16 + 56 r) to (477, 72 + 56 r); the left part
// of a log row ends at x = 249.
int32_t row_y(int32_t r) { return 16 + 56 * r + 28; }
constexpr int32_t left_x = 100, right_x = 400;
const std::string close_dialog = "cmd 102 0 0 0 0";

struct ReportsRelease : ScreenTest {
  scrollbox_type scroll;
  int32_t tank = 0;
  // The rows of the own and the enemy list; the map view chooses them (its
  // tests show which), the release acts on them.
  static inline std::vector<int32_t> own_rows, enemy_rows;
  void SetUp() override {
    ScreenTest::SetUp();
    own_rows.clear();
    enemy_rows.clear();
    ui_hooks.report_units = [](bool enemy) { return enemy ? enemy_rows : own_rows; };
    fixture_type t;
    t.name = "tank";
    tank = fixture_add_type(t);
    game.game_state = 1;
    game.turn = 1;
    menus.dialog_id = dlg_reports;
    touch_toolbar = toolbar_press = error_box_shown = text_entry_on = 0;
    press_left = press_right = press_middle = drag_scrolled = 0;
    report_tab = 3;
    report_pos = 0;
    report_last = -1;
    report_filters = {1, 1, 1, 1, 0, 0, 0, 0, 1};
    report_scrollbox = &scroll;
    // The screen command is carried out too: once the dialog is closed the
    // view may move again.
    record = hooks.DoCommandProc;
    hooks.DoCommandProc = [](int32_t c, int32_t a, int32_t b, int32_t d, int32_t e) {
      record(c, a, b, d, e);
      if (c == cmd_screen) do_command(c, a, b, d, e);
    };
    // At zoom 1 on the empty field the view of cell (x, y) is 64 (x + 1),
    // 64 (y + 1); the stage's view is elsewhere.
    game.players[0].zoom = 1;
    game.players[0].view_x = game.players[0].view_y = 0;
  }
  static inline do_command_proc record = nullptr;
  // The current player's view: "view x y".
  static std::string view() {
    return "view " + std::to_string(game.players[0].view_x) + " " + std::to_string(game.players[0].view_y);
  }
  static std::string cell_view(int32_t x, int32_t y) {
    return "view " + std::to_string(64 * (x + 1)) + " " + std::to_string(64 * (y + 1));
  }
  void TearDown() override {
    report_scrollbox = nullptr;
    ScreenTest::TearDown();
  }
  // The calls of a press and its release at (x, y) through the event
  // callback, the cursor commands left out.
  Calls click(int32_t x, int32_t y, uint32_t button = kf_lbutton, uint32_t keys = 0) {
    dispatch_input_event(ev_mousedown, x, y, 0, button | keys);
    screen_calls.clear();
    dispatch_input_event(ev_mouseup, x, y, 0, keys);
    Calls out;
    for (const std::string& c : screen_calls)
      if (c.rfind("cmd 108 ", 0) != 0) out.push_back(c);
    return out;
  }
  // A log entry of player 0: cells (x, y) and (x2, y2), unit type A.
  void log(uint8_t kind, int16_t x, int16_t y, int16_t x2 = -1, int16_t y2 = -1, int16_t type = -1) {
    AddLogMsg(0, kind, {x, y, type, 0, -1, 7, x2, y2, -1, -1, -1, -1});
  }
  std::vector<int32_t> log_values() const {
    std::vector<int32_t> v;
    for (const logmsgtyp& e : game.players[0].message_log) v.push_back(e.kind);
    return v;
  }
  int32_t unit(int32_t x, int32_t y, int32_t owner = 0) { return fixture_unit("tank", x, y, owner); }
};

TEST_F(ReportsRelease, ALogRowCentresOnItsEventsCell) {
  log(5, 3, 2);        // entry 0: oldest, row 2
  log(5, 3, 2, 6, 1);  // entry 1: a second cell, row 1
  log(5, -1, -1);      // entry 2: no cell, row 0
  const std::string none = "view 0 0";
  struct Case {
    int32_t row, x;
    Calls calls;
    std::string view;
  } cases[] = {
      {2, left_x, {"snd 5", close_dialog}, cell_view(3, 2)},
      {2, right_x, {"snd 5", close_dialog}, cell_view(3, 2)},  // no second cell
      {1, right_x, {"snd 5", close_dialog}, cell_view(6, 1)},
      {1, left_x, {"snd 5", close_dialog}, cell_view(3, 2)},
      {1, 249, {"snd 5", close_dialog}, cell_view(3, 2)},
      {1, 250, {"snd 5", close_dialog}, cell_view(6, 1)},
      {0, left_x, {"snd 4"}, none},
      {3, left_x, {}, none},  // past the log's end
  };
  for (const Case& c : cases) {
    menus.dialog_id = dlg_reports;
    game.players[0].view_x = game.players[0].view_y = 0;
    EXPECT_EQ(click(c.x, row_y(c.row)), c.calls) << c.row << " " << c.x;
    EXPECT_EQ(view(), c.view) << c.row << " " << c.x;
  }
  menus.dialog_id = dlg_reports;
  game.players[0].view_x = game.players[0].view_y = 0;
  EXPECT_EQ(click(left_x, row_y(2), kf_mbutton), (Calls{"snd 5", close_dialog}));
  EXPECT_EQ(view(), cell_view(3, 2));
}

TEST_F(ReportsRelease, ABuiltUnitsEntrySelectsThatUnit) {
  unit(5, 1);
  const int32_t other = unit(3, 3), built = unit(3, 3);
  game.players[0].selection = {other, 4};
  log(2, 3, 3, -1, -1, static_cast<int16_t>(tank));
  game.units[static_cast<size_t>(other)]->alive = 0;  // no longer there: the next one of the type is chosen
  EXPECT_EQ(click(left_x, row_y(0)), (Calls{"snd 5", close_dialog}));
  EXPECT_EQ(view(), cell_view(3, 3));
  EXPECT_EQ(game.players[0].selection, std::vector<int32_t>{built});
  EXPECT_EQ(game.players[0].selection_count, 1);
}

TEST_F(ReportsRelease, AltClickDeletesTheEntryAndKeepsThePageWhenItCan) {
  for (uint8_t k = 1; k <= 10; ++k) log(k, 1, 1);
  report_last = 10;
  click(left_x, row_y(0), kf_lbutton, kf_alt);  // the newest, kind 10
  EXPECT_EQ(log_values(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(report_pos, 0);
  EXPECT_EQ(report_last, 8);
  EXPECT_EQ(scroll.max_value, 7);
  report_pos = 8;  // the second page shows entry 0 alone
  EXPECT_EQ(click(left_x, row_y(0), kf_lbutton, kf_alt), Calls{});
  EXPECT_EQ(log_values(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(report_pos, 0);
}

TEST_F(ReportsRelease, DeletingTheLastEntriesNeverMakesARangeNegative) {
  log(4, 1, 1);
  log(5, 1, 1);
  report_last = 2;
  click(left_x, row_y(1), kf_lbutton, kf_alt);
  EXPECT_EQ(log_values(), std::vector<int32_t>{5});
  EXPECT_EQ(report_last, 0);
  EXPECT_EQ(scroll.max_value, 0);
  report_last = 1;
  click(left_x, row_y(0), kf_lbutton, kf_alt);
  EXPECT_TRUE(log_values().empty());
  EXPECT_EQ(report_pos, 0);
  EXPECT_EQ(report_last, 0);
  EXPECT_EQ(scroll.max_value, 0);
}

TEST_F(ReportsRelease, AUnitRowChoosesTheUnitAndASecondClickGoesToIt) {
  report_tab = 0;
  const int32_t a = unit(1, 1), b = unit(2, 3), c = unit(3, 2);
  unit(0, 0, 1);  // another player's: not in the own list
  own_rows = {a, b, c};
  game.players[0].selection = {a, c};
  EXPECT_EQ(click(left_x, row_y(1)), Calls{});
  EXPECT_EQ(game.players[0].selection, (std::vector<int32_t>{b, c}));
  // A middle release also centres, but the dialog stays open, where the view
  // does not move.
  EXPECT_EQ(click(left_x, row_y(2), kf_mbutton), Calls{});
  EXPECT_EQ(game.players[0].selection, (std::vector<int32_t>{c, c}));
  EXPECT_EQ(view(), "view 0 0");
  EXPECT_EQ(click(left_x, row_y(2)), (Calls{"snd 5", close_dialog}));
  EXPECT_EQ(game.players[0].selection, std::vector<int32_t>{c});
  EXPECT_EQ(view(), cell_view(3, 2));
  EXPECT_EQ(click(left_x, row_y(3)), Calls{});  // no fourth row
  EXPECT_EQ(game.players[0].selection, std::vector<int32_t>{c});
}

TEST_F(ReportsRelease, ASecondClickOnAStoredUnitSelectsItsCarrier) {
  report_tab = 0;
  const int32_t carrier = unit(4, 2), cargo = unit(1, 1);
  typunits& u = *game.units[static_cast<size_t>(cargo)];
  u.stored = 1;
  u.carrier = carrier;
  own_rows = {carrier, cargo};
  game.players[0].selection = {cargo};
  EXPECT_EQ(click(left_x, row_y(1)), (Calls{"snd 5", close_dialog}));
  EXPECT_EQ(game.players[0].selection, std::vector<int32_t>{carrier});
  EXPECT_EQ(view(), cell_view(4, 2));  // the carrier's cell
  EXPECT_EQ(u.x, 4);
  EXPECT_EQ(u.y, 2);
}

TEST_F(ReportsRelease, TheEnemyListAndTheButtons) {
  report_tab = 4;
  const int32_t seen = unit(2, 2, 1);
  unit(1, 1);
  enemy_rows = {seen};
  game.players[0].scan_counters[0][static_cast<size_t>(2 + 2 * game.map_width)] = 1;
  EXPECT_EQ(click(left_x, row_y(0)), Calls{});
  EXPECT_EQ(game.players[0].selection[0], seen);
  // A release without a button does nothing; a right one shows the list from
  // its start (a right click through the handler closes the dialog first).
  report_pos = 8;
  report_last = 12;
  reports_release(0, left_x, row_y(0), 0, 0);
  EXPECT_EQ(report_pos, 8);
  reports_release(kf_rbutton, left_x, row_y(0), 0, 0);
  EXPECT_EQ(report_pos, 0);
  EXPECT_EQ(report_last, -1);
  EXPECT_EQ(click(left_x, row_y(0), kf_rbutton), Calls{close_dialog});
}

}  // namespace
