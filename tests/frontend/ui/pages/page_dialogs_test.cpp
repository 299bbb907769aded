/*
 * Builds the widgets of the dialogs and the handover page over a staged game and checks them
 * mostly from outside, by pressing, typing and turning the wheel at page points. Tables list the
 * points with the widget, variable and callback each must reach, and the probe compares them by
 * address. Game rules and the player count are read while building, so a test that changes either
 * has to call build() again before it looks. Handles, lists, backgrounds and labels are checked
 * directly.
 */
#include "frontend/ui/pages/page_dialogs.h"

#include <algorithm>
#include <functional>

#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/ui/widgets/widget_input.h"
#include "frontend/ui/page_probe.h"

namespace {

// The handover page is page 6 of game state 2, while the dialogs belong to state 1. Both numbers
// are needed to name a page.
constexpr int32_t handover_state = 2, handover_id = 6;
// These two are callback names as the probe reports them.
constexpr const char* clicked = "button_clicked";
constexpr const char* stepped = "scrollbox_changed";

struct DialogPages : PageTest {
  // The base set-up runs first, since the steps below write to the stage it prepares. A text that
  // went through the language lookup comes out in angle brackets, such as "<back>". The player
  // names are bracketed keys too, so a label reading plain "plr2" shows that it was not looked up.
  void SetUp() override {
    PageTest::SetUp();
    // Every caption and label the cases name, as the language shows them,
    // and the player names, which are not looked up.
    bracket_keys({"Enemy", "plr1", "plr2", "plr3", "plr4", "gm-colors", "gm-allies", "mm-save", "surrender",
                  "saveld", "mm-cexit", "mm-exit", "back", "cancel", "path", "depotutil0", "depotutil3", "depotutil4",
                  "boom", "done", "rp-units", "rp-casualties", "rp-messages", "rp-enemy", "mm-next-player-long",
                  "mm-exit-long", "mm-cexit-long", "mm-save-close", "mm-save-menu", "mm-save-upload", "rsrchfrm",
                  "labs", "topics", "turns", "attack", "shots", "range", "armor", "hits", "speed", "scan", "cost",
                  "endoturn", "fbld-reverse"});
    stage_game.game_state = 1;
    // Both rules are needed for the fuel row of the transfer dialog, so the tables can count on
    // four rows.
    stage_game.rules.fuel = stage_game.rules.fuel_transfer = 1;
    set_players(2);
    // Texts the boxes type into are globals other suites fill.
    save_name_text.clear();
    handover_password_text.clear();
    rename_text.clear();
  }
  // Names every slot of the player table and not just the first n, so a test can change the count
  // later without meeting empty names. Widgets already built do not follow; call build()
  // afterwards.
  static void set_players(int32_t n) {
    stage_game.player_count = n;
    for (int32_t p = 0; p < max_players; ++p)
      kv_assign(stage_game.players[static_cast<size_t>(p)].name, "plr" + std::to_string(p + 1));
  }
  // Frees the previous widgets before making new ones, so lists and handles hold one set. The
  // backgrounds are cleared as well, so any found afterwards were set by this build.
  void build() {
    free_gui();
    clear_backgrounds();
    build_dialog_widgets();
  }
  // The caption of the one button a press at the page point reaches.
  std::string caption_at(int32_t x, int32_t y) {
    const std::vector<reached> got = probe(x, y);
    // The widget pointer has no type, so the cast is valid only once the kind is known to be a
    // button. No hit, several hits or another kind give an empty caption, which matches no case.
    return got.size() == 1 && got[0].kind == "button" ? static_cast<const button_type*>(got[0].widget)->caption
                                                      : "";
  }
};

// A reference to the core's own record, so that &m.bm_first is the very address a widget is bound
// to.
menusrec& m = stage_menus;

// A button's page point, its caption and its action.
struct button_case {
  int32_t state, page, x, y;
  const char* caption;
  int32_t action;
};
// Actions 1001 and 1002 come back on many pages, so the action alone does not tell the buttons
// apart. The caption does: on the self-destruct page 1001 is "<boom>". "OK" has no brackets
// because it is not among the bracketed keys.
const button_case button_cases[] = {
    {1, dlg_none, 640 - 452 + 3, 3, "<gm-colors>", 601},
    {1, dlg_none, 640 - 552 + 3, 3, "<gm-allies>", 602},
    {1, dlg_gamemenu, 210 + 8, 78, "<mm-save>", 28},
    {1, dlg_gamemenu, 53, 123, "<surrender>", 940},
    {1, dlg_gamemenu, 43, 203, "<saveld>", 12},
    {1, dlg_gamemenu, 98, 203, "<mm-cexit>", 13},
    {1, dlg_gamemenu, 153, 203, "<mm-exit>", 14},
    {1, dlg_gamemenu, 208, 203, "<back>", 1001},
    {1, dlg_build, 295, 456, "<cancel>", 1002},
    {1, dlg_build, 401, 456, "OK", 1001},
    {1, dlg_build, 333, 431, "<path>", 37},
    {1, dlg_transfer, 80, 240, "<cancel>", 1002},
    {1, dlg_transfer, 168, 240, "OK", 1001},
    {1, dlg_storage, 514, 391, "<back>", 1002},
    {1, dlg_storage, 514, 260, "<depotutil0>", 501},
    {1, dlg_storage, 514, 335, "<depotutil3>", 504},
    {1, dlg_storage, 514, 360, "<depotutil4>", 505},
    {1, dlg_selfdestruct, 92, 17, "<boom>", 1001},
    {1, dlg_selfdestruct, 92, 48, "<cancel>", 1002},
    {1, dlg_research, 203, 300, "<done>", 1001},
    {1, dlg_research, 93, 300, "<cancel>", 1002},
    {1, dlg_allocation, 499, 431, "<done>", 1001},
    {1, dlg_unitinfo, 487, 456, "OK", 1001},
    {1, dlg_reports, 512, 401, "OK", 1001},
    {1, dlg_reports, 512, 54, "<rp-units>", 801},
    {1, dlg_reports, 512, 83, "<rp-casualties>", 802},
    {1, dlg_reports, 512, 141, "<rp-messages>", 804},
    {1, dlg_reports, 512, 170, "<rp-enemy>", 805},
    {1, dlg_rename, 63, 183, "<cancel>", 1002},
    {1, dlg_rename, 168, 183, "OK", 1001},
    {1, dlg_claninfo, 168, 383, "OK", 1001},
    {1, dlg_colours, 168, 383, "OK", 1001},
    {1, dlg_diplomacy, 168, 383, "OK", 1001},
    {handover_state, handover_id, 28, 39, "<mm-next-player-long>", 1001},
    {handover_state, handover_id, 28, 61, "<mm-exit-long>", 14},
    {handover_state, handover_id, 28, 83, "<mm-cexit-long>", 13},
    {handover_state, handover_id, 418, 39, "<mm-save-close>", 928},
    {handover_state, handover_id, 418, 61, "<mm-save-menu>", 929},
    {handover_state, handover_id, 418, 83, "<mm-save-upload>", 930},
};

// check_point goes first because it shows the case's page, and caption_at then presses on whatever
// page is showing.
TEST_F(DialogPages, EveryButtonReachesItsAction) {
  build();
  for (const button_case& c : button_cases) {
    check_point({c.state, c.page, c.x, c.y, "button", c.action, nullptr, clicked});
    EXPECT_EQ(caption_at(c.x, c.y), c.caption) << c.state << "/" << c.page << " at " << c.x << "," << c.y;
  }
}

TEST_F(DialogPages, EveryOtherWidgetPointReachesItsVariable) {
  // An empty kind means the press must reach nothing. Index order is not always screen order: the
  // box of filter 8 at y 293 sits between filters 3 and 4, and y 310 falls into the gap below it.
  // The arrows of bm_job and rename_serial are swapped, with the decreasing one on the right.
  const point_case cases[] = {
      // Build dialog.
      {1, dlg_build, 294, 267, "check", 0, &show_description, "none"},
      {1, dlg_build, 448, 325, "check", 70, &m.bm_reverse, "checkbox_changed"},
      {1, dlg_build, 474, 444, "arrow-", 36, &m.bm_first, stepped},
      {1, dlg_build, 494, 444, "arrow+", 36, &m.bm_first, stepped},
      {1, dlg_build, 331, 296, "arrow-", 36, &m.bq_first, stepped},
      {1, dlg_build, 351, 296, "arrow+", 36, &m.bq_first, stepped},
      {1, dlg_build, 350, 303, "arrow-", 201, &m.bm_job, stepped},
      {1, dlg_build, 325, 303, "arrow+", 201, &m.bm_job, stepped},
      // Transfer dialog, first and last rows.
      {1, dlg_transfer, 20, 92, "arrow-", 62, &m.gm3_amount[0], stepped},
      {1, dlg_transfer, 281, 92, "arrow+", 62, &m.gm3_amount[0], stepped},
      {1, dlg_transfer, 20, 166, "arrow-", 64, &m.gm3_amount[2], stepped},
      {1, dlg_transfer, 281, 203, "arrow+", 65, &m.gm3_amount[3], stepped},
      // Storage dialog.
      {1, dlg_storage, 508, 464, "arrow-", 39, &m.gm4_scroll, stepped},
      {1, dlg_storage, 534, 464, "arrow+", 39, &m.gm4_scroll, stepped},
      // Research dialog, first, fourth and last topics.
      {1, dlg_research, 76, 73, "arrow-", 300, &research_alloc[0], stepped},
      {1, dlg_research, 145, 73, "arrow+", 300, &research_alloc[0], stepped},
      {1, dlg_research, 145, 157, "arrow+", 303, &research_alloc[3], stepped},
      {1, dlg_research, 76, 269, "arrow-", 307, &research_alloc[7], stepped},
      // Reports dialog: the arrows and a sample of the filter boxes.
      {1, dlg_reports, 490, 429, "arrow-", 131, &report_pos, stepped},
      {1, dlg_reports, 519, 429, "arrow+", 131, &report_pos, stepped},
      {1, dlg_reports, 499, 221, "check", 800, &report_filters[0], "checkbox_changed"},
      {1, dlg_reports, 499, 275, "check", 800, &report_filters[3], "checkbox_changed"},
      {1, dlg_reports, 499, 293, "check", 800, &report_filters[8], "checkbox_changed"},
      {1, dlg_reports, 499, 325, "check", 800, &report_filters[4], "checkbox_changed"},
      {1, dlg_reports, 499, 361, "check", 800, &report_filters[6], "checkbox_changed"},
      {1, dlg_reports, 499, 379, "check", 800, &report_filters[7], "checkbox_changed"},
      {1, dlg_reports, 499, 310, "", 0, nullptr, ""},
      // Rename dialog: the decreasing arrow is the right one.
      {1, dlg_rename, 143, 112, "arrow-", 80, &rename_serial, stepped},
      {1, dlg_rename, 118, 112, "arrow+", 80, &rename_serial, stepped},
      // Input boxes, none with a callback.
      {1, dlg_gamemenu, 20, 80, "input", 0, &save_name_text, "none"},
      {1, dlg_rename, 65, 85, "input", 0, &rename_text, "none"},
      {handover_state, handover_id, 220, 52, "input", 0, &handover_password_text, "none"},
      {handover_state, handover_id, 220, 82, "input", 0, &save_name_text, "none"},
      // Other pages' points reach nothing.
      {1, dlg_gamemenu, 168, 383, "", 0, nullptr, ""},
      {1, dlg_build, 208, 203, "", 0, nullptr, ""},
      {1, dlg_saveload, 168, 240, "", 0, nullptr, ""},
      {1, dlg_upgrades, 512, 54, "", 0, nullptr, ""},
      {1, dlg_unitpalette, 20, 92, "", 0, nullptr, ""},
      {0, dlg_none, 640 - 452 + 3, 3, "", 0, nullptr, ""},
      {handover_state, dlg_gamemenu, 20, 80, "", 0, nullptr, ""},
      {3, handover_id, 28, 39, "", 0, nullptr, ""},
  };
  // One build serves all cases, since check_point changes only the page shown.
  build();
  for (const point_case& c : cases) check_point(c);
}

// The points of a pair of arrows and the limits of their value. value returns a reference, so the
// test can both set the variable and watch it change.
struct arrows_case {
  int32_t page, down_x, down_y, up_x, up_y;
  std::function<int32_t&()> value;
  int32_t step, lo, hi;
};

TEST_F(DialogPages, ArrowsStepTheirValueWithinTheirRange) {
  // With step 10 from 0, the list of the build dialog starts at 10, goes to 20 on one press up,
  // and then takes 10, 0 and 0 on three presses down.
  const arrows_case cases[] = {
      {dlg_build, 474, 444, 494, 444, []() -> int32_t& { return m.bm_first; }, 10, 0, 1000},
      {dlg_build, 331, 296, 351, 296, []() -> int32_t& { return m.bq_first; }, 5, 0, 1000},
      {dlg_build, 350, 303, 325, 303, []() -> int32_t& { return m.bm_job; }, 1, 0, 60},
      {dlg_transfer, 20, 92, 281, 92, []() -> int32_t& { return m.gm3_amount[0]; }, 1, 0, 1000},
      {dlg_transfer, 20, 203, 281, 203, []() -> int32_t& { return m.gm3_amount[3]; }, 1, 0, 1000},
      {dlg_storage, 508, 464, 534, 464, []() -> int32_t& { return m.gm4_scroll; }, 1, 0, 2},
      {dlg_reports, 490, 429, 519, 429, []() -> int32_t& { return report_pos; }, 8, 0, 1000},
      {dlg_rename, 143, 112, 118, 112, []() -> int32_t& { return rename_serial; }, 1, 0, 999},
  };
  build();
  m.bm_count = 1005;  // a build list long enough for the list arrows' whole range
  for (const arrows_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " arrows at " + std::to_string(c.down_x) + "," + std::to_string(c.down_y));
    show(1, c.page);
    // This is the bound variable itself. Writing it changes the value without telling the widget,
    // and the next press has to start from what was written.
    int32_t& v = c.value();
    v = c.lo + c.step;
    click_page(c.up_x, c.up_y);
    EXPECT_EQ(v, c.lo + 2 * c.step);
    // Two presses are enough to reach the lower limit, so the third shows that the value stops
    // there.
    for (int i = 0; i < 3; ++i) click_page(c.down_x, c.down_y);
    EXPECT_EQ(v, c.lo);
    // One more press up at the upper limit must change nothing.
    v = c.hi;
    click_page(c.up_x, c.up_y);
    EXPECT_EQ(v, c.hi);
  }
}

// A point inside a wheel area and the variable that must move. The point is relative to the page,
// like those of the presses.
struct area_case {
  int32_t page, x, y;
  std::function<int32_t&()> value;
  int32_t notch;  // the change of one notch down the wheel
};

TEST_F(DialogPages, WheelAreasMoveTheListsTheyCover) {
  // The lists move by the step of their arrows, here 10, 5 and 8, while the transfer amounts move
  // by 5 and fall when the wheel goes down. Transfer rows are 37 apart, so the last row's point
  // lies at y 86 + 111 + 19 = 216.
  const area_case cases[] = {
      {dlg_build, 470 + 80, 80 + 150, []() -> int32_t& { return m.bm_first; }, 10},
      {dlg_build, 340 + 10, 30 + 10, []() -> int32_t& { return m.bq_first; }, 5},
      {dlg_transfer, 44 + 100, 86 + 10, []() -> int32_t& { return m.gm3_amount[0]; }, -5},
      {dlg_transfer, 44 + 223, 86 + 37 * 3 + 19, []() -> int32_t& { return m.gm3_amount[3]; }, -5},
      {dlg_reports, 250, 200, []() -> int32_t& { return report_pos; }, 8},
  };
  build();
  m.bm_count = 1005;
  for (const area_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " area at " + std::to_string(c.x) + "," + std::to_string(c.y));
    show(1, c.page);
    int32_t& v = c.value();
    // 100 is far enough from both limits that no change is cut short: it becomes 110, 105, 95 or
    // 108.
    v = 100;
    // The wheel takes stage positions, so the page origin is added here. It returns true when an
    // area took the notch.
    EXPECT_TRUE(mwheelint(0, probe_ox + c.x, probe_oy + c.y, 1));
    EXPECT_EQ(v, 100 + c.notch);
  }
  // Each area is tied to a scroll box and shares its variable and callback, so the wheel and the
  // arrows cannot drift apart.
  for (const auto* a : scrollarea_list) {
    EXPECT_EQ(a->on_change, &scrollbox_changed);
    EXPECT_NE(a->linked, nullptr);
    EXPECT_EQ(a->value, a->linked->value);
  }
  // Between two transfer rows nothing moves.
  show(1, dlg_transfer);
  // The point is 25 below the top of the first row. That row answers at least up to 19 and the
  // next begins at 37, so this falls between them.
  EXPECT_FALSE(mwheelint(0, probe_ox + 144, probe_oy + 86 + 25, 1));
}

// The save name has a box on two pages, both bound to one variable, so "second" typed at the
// handover replaces "first" from the game menu.
TEST_F(DialogPages, TypedTextsReachTheirVariables) {
  build();
  show(1, dlg_gamemenu);
  type_into(20, 80, "first");
  EXPECT_EQ(save_name_text, "first");
  show(handover_state, handover_id);
  type_into(220, 82, "second");
  EXPECT_EQ(save_name_text, "second");
  type_into(220, 52, "s3cret");
  EXPECT_EQ(handover_password_text, "s3cret");
  show(1, dlg_rename);
  type_into(65, 85, "Scout");
  EXPECT_EQ(rename_text, "Scout");
}

TEST_F(DialogPages, OnlyTheHandoverPasswordBoxHidesItsText) {
  build();
  ASSERT_NE(pass_inputbox, nullptr);
  EXPECT_EQ(pass_inputbox->text, &handover_password_text);
  // Compares the flag of every input box with its identity, so both a bare password box and a
  // wrongly hidden ordinary one would fail.
  for (auto* b : inputbox_list) EXPECT_EQ(b->password, b == pass_inputbox);
}

// The rules are read during the build, so each case builds anew. The first three rows must exist
// in every case, and the fourth only when both rules are on.
TEST_F(DialogPages, TheFuelRowNeedsBothFuelRules) {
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
    // The same point is pressed in each case. Without the row, nothing else may lie under it, so
    // the press must reach nothing.
    const point_case fuel_arrow{1, dlg_transfer, 281, 203, c.fuel_row ? "arrow+" : "", 65,
                                c.fuel_row ? &m.gm3_amount[3] : nullptr, c.fuel_row ? stepped : ""};
    check_point(fuel_arrow);
  }
}

// Each player has a grid of its own with a row for each of the others. Cells for a player itself,
// or for players beyond the count, must stay null.
TEST_F(DialogPages, DiplomacyHasOneRowPerOtherPlayer) {
  for (int32_t count : {2, 5, 20}) {
    SCOPED_TRACE(count);
    set_players(count);
    build();
    for (int32_t a = 0; a < max_players; ++a) {
      const auto pa = static_cast<size_t>(a);
      // Rows are counted separately from player numbers, because a player's own row is left out
      // without a gap. In player 2's grid, player 3 takes row 2, so its check box is at y 70 + 50
      // = 120.
      int32_t r = 0;
      for (int32_t b = 0; b < max_players; ++b) {
        const auto pb = static_cast<size_t>(b);
        const bool exists = a < count && b < count && a != b;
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
      // An existing player has one row fewer than there are players, and a player beyond the count
      // has none.
      EXPECT_EQ(r, a < count ? count - 1 : 0);
    }
  }
}

// All grids lie on the same spot of the page, so only the enabled boxes decide whose alliances a
// press changes.
TEST_F(DialogPages, ADiplomacyBoxSetsTheAllianceWishOfItsGrid) {
  set_players(4);
  build();
  // As the painter does: only player 2's grid takes part.
  for (auto* c : checkbox_list) c->enabled = false;
  for (size_t b : {0u, 1u, 3u}) diplo_checks[2][b]->enabled = true;
  // Player 2 has no row of its own, so the third row, at y 123, belongs to player 3. With four
  // players there are three rows, and y 148 is empty.
  const point_case cases[] = {
      {1, dlg_diplomacy, 23, 73, "check", 0, &stage_game.players[2].alliances[0], "none"},
      {1, dlg_diplomacy, 23, 98, "check", 0, &stage_game.players[2].alliances[1], "none"},
      {1, dlg_diplomacy, 23, 123, "check", 0, &stage_game.players[2].alliances[3], "none"},
      {1, dlg_diplomacy, 23, 148, "", 0, nullptr, ""},
  };
  for (const point_case& c : cases) check_point(c);
}

// The count may come from a damaged record and must not lead the build outside the fixed tables.
// Below 2 there are no pairs at all, and above the table size the build stops at its end.
TEST_F(DialogPages, ADamagedPlayerCountBuildsNoMoreThanThePlayerTable) {
  for (int32_t count : {-3, 0, 1, 21, 1000}) {
    // The count is written directly, leaving the names from the set-up in place.
    stage_game.player_count = count;
    build();
    const int32_t n = std::clamp(count, 0, max_players);
    // Every ordered pair of different players has one cell, so n players make n * (n - 1): 4 would
    // make 12.
    const size_t expected = n > 1 ? static_cast<size_t>(n * (n - 1)) : 0;
    size_t cells = 0;
    for (auto& row : diplo_checks)
      for (auto* h : row) cells += h != nullptr;
    EXPECT_EQ(cells, expected) << count;
  }
}

TEST_F(DialogPages, BackgroundsOfTheDialogsAndTheHandover) {
  build();
  // The expected table starts with no background anywhere, and the whole of it is compared. A
  // background set on a page not listed here fails as surely as a missing one.
  int32_t expected[4][17];
  for (auto& state : expected) std::fill(std::begin(state), std::end(state), screen_bg_none);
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

TEST_F(DialogPages, LabelsOfTheResearchAndHandoverPages) {
  build();
  // The topics lie 28 apart, so topic i has its label at y 74 + 28 * i: scan, topic 6, is at 242.
  // The arrows of the research page follow the same spacing from y 73.
  EXPECT_EQ(labels_on(1, dlg_research),
            (std::vector<std::string>{"176,22 <rsrchfrm>", "80,48 <labs>", "215,48 <topics>", "310,48 <turns>",
                                      "180,74 <attack>", "180,102 <shots>", "180,130 <range>", "180,158 <armor>",
                                      "180,186 <hits>", "180,214 <speed>", "180,242 <scan>", "180,270 <cost>"}));
  // The three headings are never drawn.
  for (const auto* l : label_list) {
    if (on_page(l->modes, l->pages, 1, dlg_research) && l->y == 48) {
      EXPECT_EQ(l->align, 3);
    }
  }
  EXPECT_EQ(labels_on(handover_state, handover_id), std::vector<std::string>{"300,12 <endoturn>"});
}

// A build sets entries 0 to 3 and 8 and leaves 4 to 7 alone. The second pattern is the opposite of
// the first in 4 to 7, so a build that always set or always cleared one of them would fail in one
// of the two.
TEST_F(DialogPages, EveryBuildIncludesEveryUnitAgainAndKeepsTheFilters) {
  report_filters = {0, 0, 0, 0, 1, 0, 1, 0, 0};
  build();
  EXPECT_EQ(report_filters, (std::array<uint8_t, 9>{1, 1, 1, 1, 1, 0, 1, 0, 1}));
  report_filters = {0, 1, 0, 0, 0, 1, 0, 1, 0};
  build();
  EXPECT_EQ(report_filters, (std::array<uint8_t, 9>{1, 1, 1, 1, 0, 1, 0, 1, 1}));
}

// The handles are globals that point into the widget lists. Once the widgets are freed they have
// to be null, or page code would go on using freed memory. The array entries checked are spread
// over several tables.
TEST_F(DialogPages, HandlesAreClearedByFreeGui) {
  build();
  EXPECT_NE(colors_button, nullptr);
  EXPECT_EQ(build_textbox->text, &build_amount_text);
  EXPECT_EQ(build_reverse_label->text, "<fbld-reverse>");
  free_gui();
  EXPECT_EQ(colors_button, nullptr);
  EXPECT_EQ(build_scrollbox3, nullptr);
  EXPECT_EQ(transfer_scrollarea[2], nullptr);
  EXPECT_EQ(research_scrollboxes[7], nullptr);
  EXPECT_EQ(pass_inputbox, nullptr);
  EXPECT_EQ(report_tabs[4], nullptr);
  EXPECT_EQ(diplo_status[1][0], nullptr);
}

// The widgets bind to addresses inside the menu record, so without it the build has to throw
// before binding anything to a null record.
TEST_F(DialogPages, WithoutTheCoreRecordsTheBuildFails) {
  pmenus = nullptr;
  free_gui();
  EXPECT_THROW(build_dialog_widgets(), std::runtime_error);
}

}  // namespace
