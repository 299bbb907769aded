/*
 * Drives the dialog and handover widgets with simulated mouse, wheel and key input, and compares
 * what they do with tables of expected positions, values and action numbers. The fixture points
 * the UI hooks at local records, and its build step creates the widgets and swaps their callbacks
 * for recorders, so a click leaves a line of text instead of starting the real action. A test then
 * selects a state and page, acts on a point, and reads the recorded lines or the bound variable.
 * The widgets are built before the page is selected, and one build serves many pages. Some tests
 * look at the built tables and handles instead, without any input.
 */
#include "frontend/ui/page_dialogs.h"

#include <functional>

#include "core/model/game_records.h"
#include "frontend/ui/button_actions.h"
#include "frontend/ui/page_building.h"
#include "frontend/ui/page_ids.h"
#include "frontend/ui/screen_helpers.h"
#include "frontend/ui/ui_hooks.h"
#include "frontend/ui/widget_input.h"
#include "ui_fixture.h"

namespace {

// The menus hook hands out this record's address, so the widgets and the case tables work on the
// same fields. It sits at file scope because the hook's lambda captures nothing.
menusrec stage_menus;
// "action arg" per callback the widgets made, in order.
std::vector<std::string> actions;

// The first number is the widget's own action number, the second tells what happened: 0 for a
// button, 1 for a down arrow or a wheel notch down, 2 for an up arrow. An up click on the arrows
// with action 36 gives "36 2".
void record(int32_t user, int32_t code) { actions.push_back(std::to_string(user) + " " + std::to_string(code)); }
// Turns the new state of a box into the same text form, so ticking the box with action 70 gives
// "70 1" and clearing it "70 0".
void record_check(int32_t user, bool value) { record(user, value ? 1 : 0); }

constexpr uint8_t handover_state = 2, handover_id = 6;

struct DialogWidgets : UiTest {
  void SetUp() override {
    // The base set-up runs first, so that the hooks and stage values assigned below have the last
    // word.
    UiTest::SetUp();
    stage_menus = menusrec{};
    ui_hooks.menus = [] { return &stage_menus; };
    // Returns the key itself in angle brackets, so an expected caption shows which key was looked
    // up. A caption without brackets, such as "OK", did not come through this hook, and in
    // "<depotutil>3" the digit was added after the lookup.
    ui_hooks.lang_str = [](const std::string& key) { return "<" + key + ">"; };
    // Narrow end pieces, so an input box ends before the button beside it.
    inputbox_border = 4;
    actions.clear();
    save_name_text = rename_text = handover_password_text = "";
    research_alloc.fill(0);
    report_pos = rename_serial = 0;
    stage_game.game_state = 1;
    // With both rules on, the build makes the fourth transfer row, which the arrow and wheel
    // tables below rely on.
    stage_game.rules.fuel = stage_game.rules.fuel_transfer = 1;
    set_players(2);
  }
  void TearDown() override {
    // The border is a global, so it is put back before another test can meet the narrow value.
    inputbox_border = default_inputbox_border;
    UiTest::TearDown();
  }
  // Names all slots of the player table, not just the first n. n itself is stored unchecked, which
  // lets a test pass a count outside the table.
  static void set_players(int32_t n) {
    stage_game.player_count = n;
    for (int32_t p = 0; p < max_players; ++p)
      kv_assign(stage_game.players[static_cast<size_t>(p)].name, "plr" + std::to_string(p + 1));
  }
  // Builds as the page rebuild does, then makes every adapter a recorder,
  // checking first that each callback is the adapter of its kind.
  void build() {
    // A test may build several times. Freeing first keeps widgets that already carry a recorder
    // from meeting the adapter checks below a second time.
    free_gui();
    // Resets the whole table, so that afterwards it holds only the backgrounds written by this
    // build.
    for (auto& state : screen_bg)
      for (int32_t& entry : state) entry = screen_bg_none;
    build_dialog_widgets();
    for (auto* b : button_list) {
      EXPECT_EQ(b->on_click, &button_clicked) << b->caption;
      b->on_click = record;
    }
    for (auto* c : checkbox_list) {
      // A box without a callback only changes its variable. It stays that way, so a click on it
      // records nothing.
      if (!c->on_change) continue;
      EXPECT_EQ(c->on_change, &checkbox_changed);
      c->on_change = record_check;
    }
    for (auto* s : scrollbox_list) {
      EXPECT_EQ(s->on_change, &scrollbox_changed);
      s->on_change = record;
    }
    // Scroll areas share the adapter of the scroll boxes, so a wheel notch and an arrow click are
    // recorded in the same form.
    for (auto* a : scrollarea_list) {
      EXPECT_EQ(a->on_change, &scrollbox_changed);
      a->on_change = record;
    }
  }
  // Only sets the two globals. The widgets compare them with their own state and page when input
  // arrives, so no new build is needed after this call.
  void show(int32_t state, int32_t page) {
    stage_game.game_state = state;
    page_now = page;
  }
  // Presses and releases two pixels inside a widget's corner; the caption of
  // the one button left pressed by the press, "" when none.
  std::string click_at(int32_t x, int32_t y) {
    // The buttons must be read between press and release, while the flag is still set. Arrows,
    // check boxes and input boxes are not in the button list, so a hit on one of them returns "".
    press(x + 2, y + 2);
    std::string caption;
    int32_t pressed = 0;
    for (auto* b : button_list)
      if (b->pressed) {
        caption = b->caption;
        ++pressed;
      }
    EXPECT_LE(pressed, 1);
    release(x + 2, y + 2);
    return caption;
  }
  void type(const std::string& text) {
    for (char c : text) key(static_cast<uint8_t>(c));
    // Key 13 is Enter, which commits the text and ends the entry.
    key(13);
  }
};

// The action is the expected first number of the recorded line; the second is 0 for all buttons.
struct button_case {
  int32_t state, page, x, y;
  std::string caption;
  int32_t action;
};

TEST_F(DialogWidgets, ButtonsReachTheirActions) {
  const button_case cases[] = {
      {1, dlg_none, 640 - 452, 0, "<gm-colors>", 601},
      {1, dlg_none, 640 - 552, 0, "<gm-allies>", 602},
      {1, dlg_gamemenu, 210, 75, "<mm-save>", 28},
      {1, dlg_gamemenu, 50, 120, "<surrender>", 940},
      {1, dlg_gamemenu, 40, 200, "<saveld>", 12},
      {1, dlg_gamemenu, 95, 200, "<mm-cexit>", 13},
      {1, dlg_gamemenu, 150, 200, "<mm-exit>", 14},
      {1, dlg_gamemenu, 205, 200, "<back>", 1001},
      {1, dlg_build, 292, 453, "<cancel>", 1002},
      {1, dlg_build, 398, 453, "OK", 1001},
      {1, dlg_build, 330, 428, "<path>", 37},
      {1, dlg_transfer, 77, 237, "<cancel>", 1002},
      {1, dlg_transfer, 165, 237, "OK", 1001},
      {1, dlg_storage, 511, 388, "<back>", 1002},
      {1, dlg_storage, 511, 257, "<depotutil>0", 501},
      {1, dlg_storage, 511, 332, "<depotutil>3", 504},
      {1, dlg_storage, 511, 357, "<depotutil>4", 505},
      {1, dlg_selfdestruct, 89, 14, "<boom>", 1001},
      {1, dlg_selfdestruct, 89, 45, "<cancel>", 1002},
      {1, dlg_research, 200, 297, "<done>", 1001},
      {1, dlg_research, 90, 297, "<cancel>", 1002},
      {1, dlg_allocation, 496, 428, "<done>", 1001},
      {1, dlg_unitinfo, 484, 453, "OK", 1001},
      {1, dlg_reports, 509, 398, "OK", 1001},
      {1, dlg_reports, 509, 51, "<rp-units>", 801},
      {1, dlg_reports, 509, 80, "<rp-casualties>", 802},
      {1, dlg_reports, 509, 167, "<rp-enemy>", 805},
      {1, dlg_rename, 60, 180, "<cancel>", 1002},
      {1, dlg_rename, 165, 180, "OK", 1001},
      {1, dlg_claninfo, 165, 380, "OK", 1001},
      {1, dlg_colours, 165, 380, "OK", 1001},
      {1, dlg_diplomacy, 165, 380, "OK", 1001},
      {handover_state, handover_id, 25, 36, "<mm-next-player-long>", 1001},
      {handover_state, handover_id, 25, 58, "<mm-exit-long>", 14},
      {handover_state, handover_id, 25, 80, "<mm-cexit-long>", 13},
      {handover_state, handover_id, 415, 36, "<mm-save-close>", 928},
      {handover_state, handover_id, 415, 58, "<mm-save-menu>", 929},
      {handover_state, handover_id, 415, 80, "<mm-save-upload>", 930},
  };
  build();
  for (const button_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.page) + " at " + std::to_string(c.x) +
                 "," + std::to_string(c.y));
    // The page must be set before the click. Three dialogs have an OK button at 165,380, and only
    // the current page decides which of them answers.
    show(c.state, c.page);
    actions.clear();
    EXPECT_EQ(click_at(c.x, c.y), c.caption);
    // Comparing the whole list also catches a second callback from the same click. The first case
    // presses at 190,2 and must leave exactly "601 0".
    EXPECT_EQ(actions, std::vector<std::string>{std::to_string(c.action) + " 0"});
  }
}

// Uses points where a button answers under another state or page. The point of the colours button,
// for example, records action 601 in state 1 and must do nothing in state 0.
TEST_F(DialogWidgets, ButtonsBelongToTheirOwnPageOnly) {
  struct miss {
    int32_t state, page, x, y;
  };
  // Points of other pages' buttons.
  const miss cases[] = {
      {1, dlg_gamemenu, 165, 380},        // the prefs dialogs' OK
      {1, dlg_build, 205, 200},           // the game menu's back
      {1, dlg_saveload, 165, 237},        // the transfer dialog's OK
      {1, dlg_upgrades, 509, 51},         // a report tab
      {0, dlg_none, 640 - 452, 0},        // the colours button outside play
      {handover_state, 9, 210, 75},       // the game menu's save in the handover state
      {3, handover_id, 25, 36},           // the handover's next player in set-up
  };
  build();
  for (const miss& c : cases) {
    show(c.state, c.page);
    EXPECT_EQ(click_at(c.x, c.y), "") << c.state << "/" << c.page;
  }
  // The list is not cleared between the cases, so this one check covers all of them.
  EXPECT_TRUE(actions.empty());
}

// Down and up mean the effect on the value, not the place on screen: for bm_job the down arrow at
// x 347 lies to the right of the up arrow at 322. The value function returns a reference, so the
// test can both set and read the variable.
struct arrows_case {
  int32_t page, down_x, down_y, up_x, up_y;
  std::function<int32_t&()> value;
  int32_t step, lo, hi, action;
};

TEST_F(DialogWidgets, ArrowsStepTheirValueWithinTheRange) {
  const arrows_case cases[] = {
      {dlg_build, 471, 441, 491, 441, []() -> int32_t& { return stage_menus.bm_first; }, 10, 0, 1000, 36},
      {dlg_build, 328, 293, 348, 293, []() -> int32_t& { return stage_menus.bq_first; }, 5, 0, 1000, 36},
      {dlg_build, 347, 300, 322, 300, []() -> int32_t& { return stage_menus.bm_job; }, 1, 0, 60, 201},
      {dlg_transfer, 17, 89, 278, 89, []() -> int32_t& { return stage_menus.gm3_amount[0]; }, 1, 0, 1000, 62},
      {dlg_transfer, 17, 163, 278, 163, []() -> int32_t& { return stage_menus.gm3_amount[2]; }, 1, 0, 1000, 64},
      {dlg_transfer, 17, 200, 278, 200, []() -> int32_t& { return stage_menus.gm3_amount[3]; }, 1, 0, 1000, 65},
      {dlg_storage, 505, 461, 531, 461, []() -> int32_t& { return stage_menus.gm4_scroll; }, 1, 0, 2, 39},
      {dlg_research, 73, 70, 142, 70, []() -> int32_t& { return research_alloc[0]; }, 1, 0, 100, 300},
      {dlg_research, 73, 154, 142, 154, []() -> int32_t& { return research_alloc[3]; }, 1, 0, 100, 303},
      {dlg_research, 73, 266, 142, 266, []() -> int32_t& { return research_alloc[7]; }, 1, 0, 100, 307},
      {dlg_reports, 487, 426, 516, 426, []() -> int32_t& { return report_pos; }, 8, 0, 1000, 131},
      {dlg_rename, 140, 109, 115, 109, []() -> int32_t& { return rename_serial; }, 1, 0, 999, 80},
  };
  build();
  for (const arrows_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " arrows at " + std::to_string(c.down_x) + "," +
                 std::to_string(c.down_y));
    show(1, c.page);
    int32_t& v = c.value();
    // Starting one step above the minimum lets one up click and two down clicks end exactly on it.
    // With step 10 and minimum 0 the value runs 10, 20, 10, 0. For gm4_scroll the first click
    // already reaches its maximum of 2.
    v = c.lo + c.step;
    actions.clear();
    click_at(c.up_x, c.up_y);
    EXPECT_EQ(v, c.lo + 2 * c.step);
    click_at(c.down_x, c.down_y);
    click_at(c.down_x, c.down_y);
    EXPECT_EQ(v, c.lo);
    click_at(c.down_x, c.down_y);  // at the minimum: no change, no action
    EXPECT_EQ(v, c.lo);
    // Set directly to the maximum, where the up arrow must leave the value alone and record
    // nothing.
    v = c.hi;
    click_at(c.up_x, c.up_y);
    EXPECT_EQ(v, c.hi);
    const std::string up = std::to_string(c.action) + " 2", down = std::to_string(c.action) + " 1";
    // Five clicks leave only three lines, because the two clicks at the limits change nothing. For
    // bm_first these are "36 2", "36 1" and "36 1".
    EXPECT_EQ(actions, (std::vector<std::string>{up, down, down}));
  }
}

struct area_case {
  int32_t page, x, y;
  std::function<int32_t&()> value;
  int32_t notch, action;  // the change of one notch down the wheel
};

// A notch down moves a list forward but lowers a transfer amount: from 100, bm_first goes to 110
// and gm3_amount[0] to 95. The recorded code is 1 in both cases, so it follows the wheel and not
// the sign of the change.
TEST_F(DialogWidgets, WheelAreasMoveTheListsTheyCover) {
  const area_case cases[] = {
      {dlg_build, 470 + 80, 80 + 150, []() -> int32_t& { return stage_menus.bm_first; }, 10, 36},
      {dlg_build, 340 + 10, 30 + 10, []() -> int32_t& { return stage_menus.bq_first; }, 5, 36},
      {dlg_transfer, 44 + 100, 86 + 10, []() -> int32_t& { return stage_menus.gm3_amount[0]; }, -5, 62},
      {dlg_transfer, 44 + 223, 86 + 37 * 3 + 19, []() -> int32_t& { return stage_menus.gm3_amount[3]; }, -5, 65},
      {dlg_reports, 250, 200, []() -> int32_t& { return report_pos; }, 8, 131},
  };
  build();
  for (const area_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " area at " + std::to_string(c.x) + "," + std::to_string(c.y));
    show(1, c.page);
    int32_t& v = c.value();
    // Far enough from 0 and 1000 for a full notch in either direction.
    v = 100;
    actions.clear();
    EXPECT_TRUE(mwheelint(0, c.x, c.y, 1));
    EXPECT_EQ(v, 100 + c.notch);
    EXPECT_EQ(actions, std::vector<std::string>{std::to_string(c.action) + " 1"});
  }
  // Beside the transfer rows nothing moves.
  show(1, dlg_transfer);
  // The rows start 37 pixels apart, at y 86 and 123, so y 111 falls into the gap between the first
  // two. The result is false because no area took the notch.
  EXPECT_FALSE(mwheelint(0, 44 + 100, 86 + 25, 1));
}

struct check_case {
  int32_t page, x, y;
  std::function<uint8_t&()> value;
  std::string action;  // "" for a box without a callback
};

// The index of a report filter does not follow the order on screen: the box at y 290 holds entry
// 8, between entry 3 at 272 and entry 4 at 322. The filter boxes share action 800, so only the
// variable tells them apart.
TEST_F(DialogWidgets, CheckBoxesToggleTheirVariables) {
  const check_case cases[] = {
      {dlg_build, 291, 264, []() -> uint8_t& { return show_description; }, ""},
      {dlg_build, 445, 322, []() -> uint8_t& { return stage_menus.bm_reverse; }, "70"},
      {dlg_reports, 496, 218, []() -> uint8_t& { return report_filters[0]; }, "800"},
      {dlg_reports, 496, 272, []() -> uint8_t& { return report_filters[3]; }, "800"},
      {dlg_reports, 496, 290, []() -> uint8_t& { return report_filters[8]; }, "800"},
      {dlg_reports, 496, 322, []() -> uint8_t& { return report_filters[4]; }, "800"},
      {dlg_reports, 496, 358, []() -> uint8_t& { return report_filters[6]; }, "800"},
      {dlg_reports, 496, 376, []() -> uint8_t& { return report_filters[7]; }, "800"},
  };
  build();
  for (const check_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " box at " + std::to_string(c.x) + "," + std::to_string(c.y));
    show(1, c.page);
    uint8_t& v = c.value();
    // A build switches some report filters on, so the start value has to be set here for the first
    // click to give 1.
    v = 0;
    actions.clear();
    click_at(c.x, c.y);
    EXPECT_EQ(v, 1);
    click_at(c.x, c.y);
    EXPECT_EQ(v, 0);
    const std::vector<std::string> expected =
        c.action.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.action + " 1", c.action + " 0"};
    EXPECT_EQ(actions, expected);
  }
}

// Two of the boxes, one in the game menu and one in the handover, edit the same save name. Each
// case therefore empties the text before it types.
TEST_F(DialogWidgets, InputBoxesEditTheirTexts) {
  struct entry_case {
    int32_t state, page, x, y;
    std::string* text;
  };
  const entry_case cases[] = {
      {1, dlg_gamemenu, 15, 75, &save_name_text},
      {1, dlg_rename, 60, 80, &rename_text},
      {handover_state, handover_id, 214, 47, &handover_password_text},
      {handover_state, handover_id, 214, 77, &save_name_text},
  };
  build();
  for (const entry_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " entry at " + std::to_string(c.x) + "," + std::to_string(c.y));
    show(c.state, c.page);
    *c.text = "";
    click_at(c.x, c.y);
    // Stops the test here if the click gave no box the focus, since the keys typed next would then
    // not belong to this entry.
    ASSERT_EQ(text_entry_on, 1);
    type("ab7");
    EXPECT_EQ(*c.text, "ab7");
    EXPECT_EQ(text_entry_on, 0);
  }
  // The build puts no recorder on input boxes, so a line here would mean that a click had hit a
  // neighbouring widget.
  EXPECT_TRUE(actions.empty());
}

TEST_F(DialogWidgets, TheHandoverPasswordIsNeverShownInClear) {
  build();
  ASSERT_NE(pass_inputbox, nullptr);
  EXPECT_EQ(pass_inputbox->text, &handover_password_text);
  // The equality works both ways: the handover box must hide its text, and the other input boxes
  // must not.
  for (auto* b : inputbox_list) EXPECT_EQ(b->password, b == pass_inputbox);
}

// The rules are read while the widgets are built, so each case sets them first and builds again.
// The first three rows exist whatever the rules are.
TEST_F(DialogWidgets, TheFuelRowNeedsBothFuelRules) {
  struct rules_case {
    uint8_t fuel, fuel_transfer;
    bool fuel_row;
  };
  for (const rules_case& c : {rules_case{1, 1, true}, rules_case{0, 1, false}, rules_case{1, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.fuel) + std::to_string(c.fuel_transfer));
    stage_game.rules.fuel = c.fuel;
    stage_game.rules.fuel_transfer = c.fuel_transfer;
    build();
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NE(transfer_scrollbox[i], nullptr);
      EXPECT_NE(transfer_scrollarea[i], nullptr);
    }
    EXPECT_EQ(transfer_scrollbox[3] != nullptr, c.fuel_row);
    EXPECT_EQ(transfer_scrollarea[3] != nullptr, c.fuel_row);
    show(1, dlg_transfer);
    stage_menus.gm3_amount[3] = 0;
    // This is the up arrow of the fourth row, at y 89 + 37 * 3 = 200. Without the row the click
    // finds nothing and the amount stays 0.
    click_at(278, 89 + 37 * 3);
    EXPECT_EQ(stage_menus.gm3_amount[3], c.fuel_row ? 1 : 0);
  }
}

// Each existing player has a grid with one row for each of the others. The row number r counts
// only existing pairs, so a player's own index leaves no gap: with five players, grid 2 shows
// player index 3 in row 2, with its box at y 120 and its label "plr4" at y 123.
TEST_F(DialogWidgets, DiplomacyHasOneRowPerOtherPlayer) {
  for (int32_t count : {2, 5, 20}) {
    SCOPED_TRACE(count);
    set_players(count);
    build();
    for (int32_t a = 0; a < max_players; ++a) {
      const auto pa = static_cast<size_t>(a);
      int32_t r = 0;
      for (int32_t b = 0; b < max_players; ++b) {
        const auto pb = static_cast<size_t>(b);
        const bool exists = a < count && b < count && a != b;
        // Must be an assertion that ends the test, because the pointers are dereferenced just
        // below.
        ASSERT_EQ(diplo_checks[pa][pb] != nullptr, exists) << a << "," << b;
        ASSERT_EQ(diplo_labels[pa][pb] != nullptr, exists);
        ASSERT_EQ(diplo_status[pa][pb] != nullptr, exists);
        if (!exists) continue;
        EXPECT_EQ(diplo_checks[pa][pb]->y, 70 + 25 * r);
        EXPECT_EQ(diplo_labels[pa][pb]->y, 73 + 25 * r);
        EXPECT_EQ(diplo_labels[pa][pb]->text, "plr" + std::to_string(b + 1));
        EXPECT_EQ(diplo_status[pa][pb]->text, "<Enemy>");
        ++r;
      }
      EXPECT_EQ(r, a < count ? count - 1 : 0);
    }
  }
}

TEST_F(DialogWidgets, ADiplomacyBoxSetsTheAllianceWishOfItsGrid) {
  set_players(4);
  build();
  show(1, dlg_diplomacy);
  // As the painter does: only player 2's grid takes part.
  for (auto* c : checkbox_list) c->enabled = false;
  // Index 2 is left out because a player has no box for himself; that pointer is null.
  for (size_t b : {0u, 1u, 3u}) diplo_checks[2][b]->enabled = true;
  auto& wish = stage_game.players[2].alliances;
  wish = {};
  click_at(20, 70 + 25 * 2);  // third row: player 4
  EXPECT_EQ(wish[3], 1);
  click_at(20, 70);  // first row: player 1
  EXPECT_EQ(wish[0], 1);
  EXPECT_EQ(wish[1], 0);
  // The wish is one-sided: player index 2 wants the alliance, and the entry in the other player's
  // record stays 0.
  EXPECT_EQ(stage_game.players[3].alliances[2], 0);
}

TEST_F(DialogWidgets, ADamagedPlayerCountBuildsNoMoreThanThePlayerTable) {
  for (int32_t count : {-3, 0, 1, 21, 1000}) {
    stage_game.player_count = count;
    build();
    // The expectation clamps the count as the build must: -3 counts as 0, and 1000 gives the cells
    // of a full table. n * (n - 1) is the number of ordered pairs of different players.
    const int32_t n = std::clamp(count, 0, max_players);
    const size_t expected = n > 1 ? static_cast<size_t>(n * (n - 1)) : 0;
    size_t cells = 0;
    for (auto& row : diplo_checks)
      for (auto* h : row) cells += h != nullptr;
    EXPECT_EQ(cells, expected) << count;
  }
}

TEST_F(DialogWidgets, BackgroundsOfTheDialogsAndTheHandover) {
  build();
  // The full table is compared, so a background written under a wrong state or page fails as well
  // as an absent one. Pages not assigned below, such as dlg_build and dlg_storage, must stay at
  // none.
  int32_t expected[4][17];
  for (auto& state : expected)
    for (int32_t& entry : state) entry = screen_bg_none;
  expected[1][dlg_transfer] = 30;
  expected[1][dlg_selfdestruct] = 47;
  expected[1][dlg_research] = 54;
  expected[1][dlg_allocation] = 48;
  expected[1][dlg_unitinfo] = 23;
  expected[1][dlg_gamemenu] = 25;
  expected[1][dlg_reports] = 60;
  expected[1][dlg_rename] = 25;
  expected[1][dlg_claninfo] = expected[1][dlg_colours] = expected[1][dlg_diplomacy] = 45;
  expected[2][handover_id] = screen_bg_panel;
  for (int32_t s = 0; s < 4; ++s)
    for (int32_t p = 0; p < 17; ++p) EXPECT_EQ(screen_bg[s][p], expected[s][p]) << s << "/" << p;
}

// Each build sets entries 0 to 3 and 8 to 1 and leaves 4 to 7 as they were. The second pattern
// inverts those four, so each of them is seen to keep both a 0 and a 1.
TEST_F(DialogWidgets, EveryBuildIncludesEveryUnitAgainAndKeepsTheFilters) {
  report_filters = {0, 0, 0, 0, 1, 0, 1, 0, 0};
  build();
  EXPECT_EQ(report_filters, (std::array<uint8_t, 9>{1, 1, 1, 1, 1, 0, 1, 0, 1}));
  report_filters = {0, 1, 0, 0, 0, 1, 0, 1, 0};
  build();
  EXPECT_EQ(report_filters, (std::array<uint8_t, 9>{1, 1, 1, 1, 0, 1, 0, 1, 1}));
}

TEST_F(DialogWidgets, HandlesAreClearedByFreeGuiAndRegisteredOnce) {
  build();
  const size_t registered = gui_handles.size();
  EXPECT_NE(colors_button, nullptr);
  EXPECT_NE(build_textbox, nullptr);
  EXPECT_EQ(build_textbox->text, &build_amount_text);
  EXPECT_EQ(build_reverse_label->text, "<fbld-reverse>");
  EXPECT_EQ(build_reverse_label->align, 2);
  build();
  // The handle addresses outlive free_gui, so a second build must not add them to the list again.
  EXPECT_EQ(gui_handles.size(), registered);
  free_gui();
  // The loop sees only registered handles. The named ones after it show that single pointers and
  // elements of arrays are cleared too.
  for (void** h : gui_handles) EXPECT_EQ(*h, nullptr);
  EXPECT_EQ(pass_inputbox, nullptr);
  EXPECT_EQ(report_tabs[4], nullptr);
  EXPECT_EQ(diplo_status[1][0], nullptr);
}

TEST_F(DialogWidgets, WithoutTheCoreRecordsTheBuildFails) {
  // The cast gives the lambda the pointer return type the hook needs. The next set-up installs the
  // usual hook again.
  ui_hooks.menus = [] { return static_cast<menusrec*>(nullptr); };
  free_gui();
  EXPECT_THROW(build_dialog_widgets(), std::runtime_error);
}

}  // namespace
