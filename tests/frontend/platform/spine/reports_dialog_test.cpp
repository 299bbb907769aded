/*
 * Draws the tabs of the reports dialog on the test canvas and checks the texts, icons and frames
 * found there. Each test places units or log entries, calls draw with a tab number and reads the
 * result by row and column: tab 0 lists own units, 1 casualties, 3 the message log and 4 enemy
 * units. Page position, filters and the jump request are globals that keep their values between
 * draws within a test, and SetUp resets them for the next one. Without a language table the dialog
 * shows its keys, so Russian expectations must be checked before the English table is loaded.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/kv_parser.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/view/screens/reports_dialog.h"
#include "report_scene.h"
#include "support/core_fixture.h"
#include "support/test_support.h"

namespace {

// On the 800 x 600 screen the dialog's corner is (80, 60); row r runs from
// y = 76 + 56 r for 56 pixels. Columns of the unit lists: number 110 (20
// wide), picture centred at 132, name 150 (80), cell 381 (50), status 431
// (120; 463 and 88 after a picture centred at 447).
constexpr int32_t ox = 80, oy = 60;
// The readers match one colour exactly, so each text expectation checks the ink as well: a text in
// another ink reads as empty.
constexpr uint8_t ink0 = 162, ink2 = 1, ink3 = 2, ink6 = 4, ink7 = 165, ink10 = 5;

int32_t top(int32_t r) { return oy + 16 + 56 * r; }
// The bit font draws one column per byte, so Russian expectations have to be in the one-byte code
// page made by _cp.
std::string cp(std::string_view s) { return std::string(s); }

// The front end's English table as the build wrote it.
void load_english_table() {
  const std::string text = read_host_file(KO_APP_DIR "/kvmedia/lng/eng.lng");
  lang_table.clear();
  for (const parserectyp& r : parse_text(text.data(), static_cast<uint32_t>(text.size()), 1, '=', true))
    lang_table.push_back({kv_str(r.key), kv_str(r.value)});
  // The bounds are inclusive, so the last index is passed, and sorting waits until all pairs are
  // in.
  SortLangTable(0, static_cast<int32_t>(lang_table.size()) - 1);
}

// The truck is added before the tank and so gets the lower type number, which puts trucks first in
// lists sorted by type.
struct Reports : ReportScene {
  scrollbox_type scroll;
  int32_t tank = 0, truck = 0;
  void SetUp() override {
    ReportScene::SetUp();
    truck = add_type("truck", 10);
    tank = add_type("tank", 10);
    report_scrollbox = &scroll;
    // Player 1's units are framed in colour 77 when player 0 looks at them; the frame checks count
    // that colour.
    for (int32_t p = 0; p < 3; ++p) player(p).colour_indexes = {9, 9, 77, 78};
  }
  void TearDown() override {
    lang_table.clear();
    // The scrollbox is a member of this fixture, so the global pointer must not outlive it.
    report_scrollbox = nullptr;
    ReportScene::TearDown();
  }
  typunits& u(int32_t id) { return *game.units[static_cast<size_t>(id)]; }
  std::vector<std::string> in_row(int32_t r, int32_t x1, int32_t x2, uint8_t ink) const {
    // The box ends at the row's 56th pixel, so texts of the next row stay out.
    return texts_in(x1, top(r), x2, top(r) + 55, ink);
  }
  // For columns that should hold one text at most: empty when there is none, and the word
  // "several" when there are more, so a doubled text fails the comparison.
  std::string one(int32_t r, int32_t x1, int32_t x2, uint8_t ink) const {
    const std::vector<std::string> t = in_row(r, x1, x2, ink);
    return t.empty() ? "" : t.size() == 1 ? t[0] : "several";
  }
  // Row r of a unit list as "number|name|cell".
  std::string unit_row(int32_t r) const {
    // A row with nothing drawn reads as "||", which the tests use to show that a list has ended.
    return one(r, 110, 129, ink0) + "|" + one(r, 150, 229, ink0) + "|" + one(r, 381, 430, ink0);
  }
  void draw(int32_t tab) {
    clear_screen();
    report_tab = tab;
    draw_reports(&screen, ox, oy);
  }
  void seen_by_player0(int32_t x, int32_t y) {
    // Cells are stored row by row: on the 12-wide map, (5, 5) is entry 5 + 5 * 12 = 65.
    player(0).scan_counters[0][static_cast<size_t>(x + y * game.map_width)] = 1;
  }
};

TEST(ReportStatus, PartsAreJoinedWithCommasAndEndInTwoBlanks) {
  // With no parts the two closing blanks are left out as well.
  EXPECT_EQ(join_status({}), "");
  EXPECT_EQ(join_status({"a"}), "a  ");
  EXPECT_EQ(join_status({"a", "b#c", "d"}), "a, b#c, d  ");
}

TEST_F(Reports, OwnUnitsRunInTypeOrderWithTheirCellsAndStatus) {
  const int32_t tank_a = unit("tank", 1, 1, 0), lorry = unit("truck", 2, 2, 0), tank_b = unit("tank", 3, 3, 0);
  unit("tank", 5, 5, 1);
  // An own name takes the place of the type name, while the unit's number still follows it: "Mk I
  // Box#2 1" in the list, "Box#2 1" in the lorry's status.
  kv_assign(u(tank_a).own_name, "Box#2");
  u(lorry).stored = 1;
  u(lorry).carrier = tank_a;
  u(tank_b).moving = 1;
  u(tank_b).order_kind = 4;
  // The target appears only in the attack part (7:8); the move part shows (3:3), the cell the tank
  // stands in.
  u(tank_b).target_x = 7, u(tank_b).target_y = 8;
  draw(0);
  EXPECT_EQ(unit_row(0), "1|Mk I truck 1|1:1");
  EXPECT_EQ(unit_row(1), "1|Mk I Box#2 1|1:1");
  EXPECT_EQ(unit_row(2), "2|Mk I tank 2|3:3");
  EXPECT_EQ(unit_row(3), "||");
  EXPECT_EQ(u(lorry).x, 1);  // moved to its carrier's cell
  EXPECT_EQ(one(0, 431, 550, ink0), cp("Спрятан в \"Box#2 1\""_cp));
  EXPECT_EQ(one(1, 431, 550, ink0), "");
  EXPECT_EQ(one(2, 431, 550, ink0), cp("Двигается в (3:3), Атакует (7:8)"_cp));
  load_english_table();
  draw(0);
  EXPECT_EQ(one(0, 431, 550, ink0), "Hidden in \"Box#2 1\"");
  EXPECT_EQ(one(2, 431, 550, ink0), "Moving to (3:3), Attacking (7:8)");
  // Pictures in neutral colours centred at (132, row middle).
  EXPECT_EQ(count(icon_colour + truck, 117, top(0) + 13, 146, top(0) + 42), 900);
  EXPECT_EQ(count(icon_colour + tank, 117, top(2) + 13, 146, top(2) + 42), 900);
  // All three units fit on the page, so this equals the number of rows listed.
  EXPECT_EQ(report_last, 3);
}

TEST_F(Reports, StatusPartsOfWorkBuildingAndConcealment) {
  const int32_t factory = add_type("factory", 20, {0});
  const int32_t spy = add_type("spy", 20, {5});
  sysrec.unit_type_table[static_cast<size_t>(factory)].builder = 1;
  const int32_t idle = unit("factory", 1, 1, 0), busy = unit("factory", 3, 1, 0), done = unit("factory", 5, 1, 0);
  const int32_t hidden = unit("spy", 1, 5, 0);
  const int32_t stunned = unit("tank", 2, 5, 0), clearing = unit("tank", 3, 5, 0);
  // All three factories have a tank at the head of the queue, so they differ only in the state set
  // below, and each shows the tank's picture before its status text.
  for (int32_t f : {idle, busy, done}) {
    u(f).queue_length = 1;
    u(f).build_queue[0].type_index = tank;
  }
  u(idle).building = 1;
  u(idle).build_queue[0].turns_left = 3;
  u(busy).building = u(busy).working = 1;
  u(busy).build_queue[0].turns_left = 2;
  // The two figures differ so that the expected "Uses: 6" shows which one is displayed: need_next,
  // not need.
  u(busy).res.need[0] = 4, u(busy).res.need_next[0] = 6;
  u(done).job_done = 1;
  u(hidden).detected[1] = 1;
  u(stunned).disabled_turns = 2;
  u(clearing).clearing = 1, u(clearing).clearing_turns = 3;
  // Report order: tank (type 1), factory (2), spy (3). The Russian texts
  // are their own keys: without a table they show as they are, and the
  // program's English table translates them.
  struct Row {
    int32_t r;
    std::string rus, eng;
    uint8_t ink;
    bool picture;
  } rows[] = {
      {0, cp("Вырублен на 2"_cp), "Disabled for 2", ink0, false},
      {1, cp("Чистит, ходов до окончания: 3"_cp), "Clearing, turns to finish: 3", ink0, false},
      {2, cp("Выключено, Ходов: 3"_cp), "Switched off, Turns: 3", ink6, true},
      {3, cp("Ходов: 2, Потребляет: 6"_cp), "Turns: 2, Uses: 6", ink0, true},
      {4, cp("Построено"_cp), "Built", ink6, true},
      {5, cp("виден для plr2"_cp), "seen by plr2", ink6, false},
  };
  // Russian goes first, because a loaded table stays until TearDown.
  for (const bool english : {false, true}) {
    if (english) load_english_table();
    draw(0);
    for (const Row& row : rows) {
      // A picture pushes the status text from column 431 to 463.
      const int32_t x = row.picture ? 463 : 431;
      EXPECT_EQ(one(row.r, x, 550, row.ink), english ? row.eng : row.rus) << row.r;
      EXPECT_EQ(count(icon_colour + tank, 432, top(row.r) + 13, 462, top(row.r) + 42), row.picture ? 900 : 0)
          << row.r;
    }
  }
  (void)spy;
  // Without the three factories in rows 2 to 4, the spy moves up from row 5 to row 2.
  report_filters[rf_buildings] = 0;
  draw(0);
  EXPECT_EQ(unit_row(2), "1|Mk I spy 1|1:5");
}

TEST_F(Reports, UnitListsPageByEightAndJumpToTheSelection) {
  std::vector<int32_t> tanks;
  for (int32_t i = 0; i < 10; ++i) tanks.push_back(unit("tank", i % 10, 1 + i / 10, 0));
  draw(0);
  EXPECT_EQ(unit_row(7), "8|Mk I tank 8|7:1");
  EXPECT_EQ(unit_row(8), "||");
  EXPECT_EQ(report_last, 9);  // one row past the page: the next page exists
  // Positions are multiples of the page size, so with ten units the last page starts at 8.
  EXPECT_EQ(scroll.max_value, 8);
  report_pos = 8;
  draw(0);
  EXPECT_EQ(unit_row(0), "9|Mk I tank 9|8:1");
  EXPECT_EQ(unit_row(1), "10|Mk I tank 10|9:1");
  // The last page has no row beyond it, so the value is the full count of ten.
  EXPECT_EQ(report_last, 10);
  // Jump: nothing drawn, the page of the selected unit chosen.
  report_pos = 0;
  // The tenth tank has list index 9, and 9 / 8 * 8 = 8 is the start of its page.
  player(0).selection = {tanks[9]};
  report_selected = 1;
  draw(0);
  EXPECT_EQ(report_pos, 8);
  // The jump request is used up by one draw, so the next draw shows the chosen page.
  EXPECT_EQ(report_selected, 0);
  EXPECT_EQ(count(0, 0, 0, scene_w - 1, scene_h - 1), scene_w * scene_h);
  draw(0);
  EXPECT_EQ(unit_row(1), "10|Mk I tank 10|9:1");
  // The first selected unit has thin brackets in colour 255.
  EXPECT_EQ(at(116, top(1) + 12), 255);
  EXPECT_EQ(at(148, top(1) + 44), 255);
}

TEST_F(Reports, TheEnemyListShowsOnlyWhatThePlayerSees) {
  const int32_t road = add_type("road", 10, {4});
  (void)road;
  // Of the five units placed, one may be listed. The others drop out for different reasons: out of
  // sight, carried by another unit, a road type, or player 0's own.
  const int32_t seen = unit("tank", 5, 5, 1), unseen = unit("tank", 9, 9, 2), cargo = unit("truck", 5, 6, 1);
  const int32_t cover = unit("road", 6, 6, 1);
  unit("tank", 1, 1, 0);
  u(cargo).stored = 1;
  u(cargo).carrier = seen;
  u(seen).disabled_turns = 2;
  // Movement is set too, yet the status expected below has only the disabled part.
  u(seen).moving = 1;
  // Clears any sight gained while the units were placed, leaving just the three cells marked next.
  for (auto& c : player(0).scan_counters) std::fill(c.begin(), c.end(), int16_t{0});
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{5, 5}, {5, 6}, {6, 6}}) seen_by_player0(x, y);
  (void)unseen;
  (void)cover;
  draw(4);
  EXPECT_EQ(unit_row(0), "1|Mk I tank 1|5:5");
  EXPECT_EQ(unit_row(1), "||");
  EXPECT_EQ(one(0, 431, 550, ink0), cp("Вырублен на 2"_cp));
  // A frame in the colour player 0 sees player 1 in.
  EXPECT_EQ(count(77, 117, top(0) + 13, 147, top(0) + 43), 120);
}

TEST_F(Reports, CasualtiesShowFourPlayersAndTheTypesWithLosses) {
  fixture_players(5);
  for (int32_t p = 0; p < 5; ++p) player(p).colour_indexes = {9, 9, 77, 78, 79, 80};
  add_type("scout", 3);
  // Each unit is deleted as soon as it is made, so all of them can use cell (2, 2), and each
  // deletion counts as a loss for its owner.
  for (const auto& [type, owner] : std::vector<std::pair<const char*, int32_t>>{
           {"tank", 0}, {"tank", 0}, {"tank", 2}, {"scout", 1}, {"truck", 4}})
    core_delete_unit(unit(type, 2, 2, owner), false, true);
  draw(1);
  // Centre of the first player's column; the others follow every 72 pixels, so player 3 is at 300
  // + 3 * 72 = 516. Reading 30 pixels to each side stays within one column.
  const int32_t x0 = ox + 220;
  for (int32_t p = 0; p < 4; ++p) {
    EXPECT_EQ(texts_in(x0 + 72 * p - 30, oy + 17, x0 + 72 * p + 30, oy + 27, ink0).at(0), "plr" + std::to_string(p + 1));
  }
  // Units lost, then their summed cost: two tanks at 10 give "2 (20)". Player 1's scout is in
  // neither the totals nor the rows.
  const std::vector<std::string> totals = {"2 (20)", "0 (0)", "1 (10)", "0 (0)"};
  for (int32_t p = 0; p < 4; ++p)
    EXPECT_EQ(texts_in(x0 + 72 * p - 30, oy + 28, x0 + 72 * p + 30, oy + 38, ink0), std::vector<std::string>{totals[p]});
  EXPECT_TRUE(texts_in(x0 + 72 * 4 - 30, oy + 17, x0 + 72 * 4 + 30, oy + 60, ink0).empty());
  // The truck's loss is player 4's, who is not shown: only the tank has a row.
  EXPECT_EQ(text_at(ox + 55, oy + 50, ink0), "T-tank");
  // Type rows are 43 pixels apart, so a second type would have its name at 50 + 43 = 93.
  EXPECT_EQ(text_at(ox + 55, oy + 93, ink0), "");
  const std::vector<std::string> losses = {"2", "0", "1", "0"};
  for (int32_t p = 0; p < 4; ++p)
    EXPECT_EQ(texts_in(x0 + 72 * p - 10, oy + 47, x0 + 72 * p + 10, oy + 57, ink0), std::vector<std::string>{losses[p]});
  EXPECT_EQ(count(icon_colour + tank, ox + 22, oy + 37, ox + 51, oy + 66), 900);
  EXPECT_EQ(report_last, 1);
  // Types the filter leaves out count in no total.
  report_filters[rf_ground] = 0;
  draw(1);
  EXPECT_EQ(texts_in(x0 - 30, oy + 28, x0 + 30, oy + 38, ink0), std::vector<std::string>{"0 (0)"});
  EXPECT_EQ(text_at(ox + 55, oy + 50, ink0), "");
}

TEST_F(Reports, TheMessageLogShowsEachKindNewestFirst) {
  const int32_t enemy = unit("tank", 4, 4, 1), own = unit("truck", 2, 2, 0);
  struct Entry {
    uint8_t kind;
    int16_t topic, value;
    std::string text;
    uint8_t ink;
  } entries[] = {
      {1, -1, 1, "lmt-landing", ink0},
      {1, -1, 5, "trnstr#5", ink0},
      {2, -1, -1, "lmt-bld-cmplt", ink10},
      {3, 2, 15, "lmt-rsrch-cmplt Range(+15%)", ink10},
      {3, 9, 15, "lmt-rsrch-cmplt 9(+15%)", ink10},
      {4, -1, -1, "lmt-no-res", ink6},
      {4, 5, -1, "lmt-no-res: lmt-res5", ink6},
      {5, -1, -1, "lmt-unt-attckd", ink6},
      {6, -1, 3, "lmt-unt-dsbl (3)", ink2},
      {7, -1, -1, "lmt-unt-stld", ink2},
      {8, -1, -1, "lmt-enm-unt-sptd", ink3},
      {9, -1, -1, "lmt-enm-unt-hdn", ink6},
      {10, -1, -1, "lmt-enm-unt-mvd", ink7},
      {11, -1, -1, "lmt-aircrsh", ink2},
      // Kind 12 as the surrender writes it: the loser is the entry's player
      // (the value here), every value -1; a player who is not in the game
      // shows no number.
      {12, -1, 1, "lmt-plr-lost plr2", ink0},
      {12, -1, 7, "lmt-plr-lost", ink0},
      {12, -1, -1, "lmt-plr-lost", ink0},
      {13, -1, -1, "lmt-unt-dstr", ink2},
      {14, 4, -1, "lmt-output-unused: lmt-res4", ink6},
      {99, -1, -1, "99", ink0},
  };
  const int32_t n = static_cast<int32_t>(std::size(entries));
  for (const Entry& e : entries) {
    // The unit passed decides the icon and frame checked later: the enemy tank for kind 8, the own
    // truck for the rest.
    AddUnitLogMsg(0, e.kind, e.kind == 8 ? enemy : own, -1, e.topic, e.kind == 12 ? -1 : e.value);
    if (e.kind == 12) player(0).message_log.back().player = e.value;
  }
  for (int32_t page = 0; page * 8 < n; ++page) {
    report_pos = page * 8;
    draw(3);
    // In the log this is the number of all entries on every page, whereas the unit lists stop one
    // row past the page.
    EXPECT_EQ(report_last, n);
    for (int32_t r = 0; r < 8; ++r) {
      // Newest first: with 20 entries, row 0 of page 2 shows index 20 - 1 - 16 = 3, numbered 4.
      // Rows 4 to 7 of that page come out negative and must be empty.
      const int32_t e = n - 1 - page * 8 - r;
      if (e < 0) {
        EXPECT_TRUE(in_row(r, 100, 560, ink0).empty());
        continue;
      }
      EXPECT_EQ(one(r, 106, 125, ink0), std::to_string(e + 1));
      EXPECT_EQ(one(r, 165, 484, entries[e].ink), entries[e].text) << e;
      const int32_t type = entries[e].kind == 8 ? tank : truck;
      EXPECT_EQ(count(icon_colour + type, 120, top(r) + 13, 150, top(r) + 43), 900) << e;
      // Only another player's unit is framed in his colour; the icon drawn
      // over the frame leaves its right and bottom sides.
      EXPECT_EQ(count(77, 120, top(r) + 13, 150, top(r) + 43), entries[e].kind == 8 ? 61 : 0) << e;
    }
  }
}

TEST_F(Reports, LogEntriesFromASaveWithBadIndexesDrawWithoutThem) {
  // The third value, 77, is a type number beyond the types made here, and the tenth, 33, is a
  // player number beyond the players. The second unit's type, 1, is the tank and stays valid.
  AddLogMsg(0, 5, {1, 1, 77, 1, -1, -1, 2, 2, 1, 33, -1, -1});
  draw(3);
  EXPECT_EQ(one(0, 165, 484, ink6), "lmt-unt-attckd");
  // Owner 1 would be framed in colour 77, so a count of 0 shows that the frame is left out along
  // with the icon.
  EXPECT_EQ(count(77, 0, 0, scene_w - 1, scene_h - 1), 0);  // no unit A: its type names nothing
  EXPECT_EQ(count(icon_colour + tank, ox + 430, top(0) + 13, ox + 460, top(0) + 43), 900);
  EXPECT_EQ(count(4, ox + 430, top(0) + 13, ox + 460, top(0) + 43), 61);  // owner 33: the no-player colour
}

TEST_F(Reports, AnEmptyLogDrawsNothingAndTheOtherTabs) {
  draw(3);
  EXPECT_EQ(report_last, 0);
  EXPECT_EQ(count(0, 0, 0, scene_w - 1, scene_h - 1), scene_w * scene_h);
  button_type tab;
  report_tabs[2] = &tab;
  draw(2);
  // Drawing also marks the button of the current tab as pressed.
  EXPECT_TRUE(tab.pressed);
  EXPECT_EQ(text_at(ox + 100, oy + 100, ink2), "Under construction");
  // The button is local to this test, so the global pointer is cleared before it goes.
  report_tabs[2] = nullptr;
}

}  // namespace
