/*
 * Checks the new game page and the unit set page, pages 0 and 7 of game state 0, by pressing,
 * clicking and typing at points and by reading the labels back. The fixture fills the staged core
 * records, build() turns them into widgets, and show() selects the state and page that later
 * clicks go to. Labels and unit set rows are made from the records during the build, so a test
 * changes those records first and builds afterwards.
 */
#include "frontend/ui/pages/page_newgame.h"

#include <algorithm>

#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/ui/page_probe.h"

namespace {

struct NewGamePages : PageTest {
  void SetUp() override {
    // The base set-up goes first so that nothing it does to the staged records can undo the values
    // written below.
    PageTest::SetUp();
    stage_game.player_count = 2;
    kv_assign(stage_game.game_name, "Ann_Bor");
    kv_assign(stage_sys.plugin_name, "No AI");
  }
  void build() {
    // Clears the backgrounds so that a page the builder does not touch reads screen_bg_none, which
    // the background test expects of all but two entries.
    clear_backgrounds();
    build_newgame_pages();
  }
};

// A reference, not a copy: the tables below take the addresses of its fields and compare them with
// the variables the widgets edit.
rulestyp& rules = stage_sys.rules;

// Each row gives game state, page, x, y, the kind of widget, its user number, the variable it
// edits and its callback. An empty kind means that nothing may answer at that point.
const point_case page_cases[] = {
    // The buttons at the foot of the page and the map button.
    {0, 0, 17, 442, "button", 1002, nullptr, "button_clicked"},
    {0, 0, 227, 442, "button", 5, nullptr, "button_clicked"},
    {0, 0, 437, 442, "button", 1001, nullptr, "button_clicked"},
    {0, 0, 227, 199, "button", 22, nullptr, "button_clicked"},
    // Player count and current player: the decreasing arrow is the right one.
    {0, 0, 102, 92, "arrow-", 23, &stage_game.player_count, "scrollbox_changed"},
    {0, 0, 77, 92, "arrow+", 23, &stage_game.player_count, "scrollbox_changed"},
    {0, 0, 182, 123, "arrow-", 24, &stage_game.current_player, "scrollbox_changed"},
    {0, 0, 157, 123, "arrow+", 24, &stage_game.current_player, "scrollbox_changed"},
    {0, 0, 122, 201, "check", 0, &stage_sys.second_player_computer, "none"},
    {0, 0, 25, 155, "input", 1, &cur_player_name, "name_box_changed"},
    // Game name, gold, opening turns.
    {0, 0, 445, 95, "input", 0, nullptr, "name_box_changed"},
    {0, 0, 445, 138, "input", 1, &rules.starting_gold, "other"},
    {0, 0, 532, 135, "arrow-", 0, &rules.starting_gold, "none"},
    {0, 0, 507, 135, "arrow+", 0, &rules.starting_gold, "none"},
    {0, 0, 445, 178, "input", 1, &stage_game.opening_turns, "other"},
    {0, 0, 532, 175, "arrow-", 0, &stage_game.opening_turns, "none"},
    {0, 0, 507, 175, "arrow+", 0, &stage_game.opening_turns, "none"},
    // First rules column.
    {0, 0, 22, 274, "check", 0, &rules.fuel, "none"},
    {0, 0, 22, 292, "check", 0, &rules.fuel_transfer, "none"},
    {0, 0, 22, 310, "check", 0, &rules.no_password, "none"},
    {0, 0, 22, 328, "check", 0, &rules.debug, "none"},
    {0, 0, 22, 346, "check", 0, &rules.start_with_radar, "none"},
    {0, 0, 22, 364, "check", 0, &rules.build_base, "none"},
    {0, 0, 22, 382, "check", 0, &rules.no_survey, "none"},
    {0, 0, 22, 400, "check", 0, &rules.central_scan, "none"},
    // Second column: the unloading bits in the order 2, 1, 4, 8.
    {0, 0, 232, 274, "check", 0, &rules.expensive_fuel, "none"},
    {0, 0, 232, 294, "check", 0, &rules.no_military_purchases, "none"},
    {0, 0, 232, 334, "check", 0, &rules.unloading_flag_2, "none"},
    {0, 0, 232, 354, "check", 0, &rules.unloading_flag_1, "none"},
    {0, 0, 232, 374, "check", 0, &rules.unloading_flag_4, "none"},
    {0, 0, 232, 394, "check", 0, &rules.unloading_flag_8, "none"},
    // Deposits.
    {0, 0, 445, 293, "input", 1, &rules.deposit_amount, "other"},
    {0, 0, 532, 290, "arrow-", 0, &rules.deposit_amount, "none"},
    {0, 0, 507, 290, "arrow+", 0, &rules.deposit_amount, "none"},
    // Text boxes, labels and the deposit grid take no clicks.
    {0, 0, 25, 95, "", 0, nullptr, ""},
    {0, 0, 473, 337, "", 0, nullptr, ""},
    {0, 0, 12, 442, "", 0, nullptr, ""},
    // The unit set page has only its Back button, in the middle.
    {0, 7, 227, 442, "button", 1002, nullptr, "button_clicked"},
    {0, 7, 17, 442, "", 0, nullptr, ""},
    {0, 7, 437, 442, "", 0, nullptr, ""},
    {0, 7, 22, 274, "", 0, nullptr, ""},
    // Only in the menus' game state.
    {3, 0, 17, 442, "", 0, nullptr, ""},
    {1, 0, 22, 274, "", 0, nullptr, ""},
};

TEST_F(NewGamePages, EveryPointReachesItsWidget) {
  build();
  // One build serves the whole table, as each row carries its own state and page.
  for (const point_case& c : page_cases) check_point(c);
}

TEST_F(NewGamePages, BackgroundsAndHandles) {
  build();
  for (int32_t s = 0; s < 4; ++s)
    for (int32_t p = 0; p < 17; ++p)
      EXPECT_EQ(screen_bg[s][p], s == 0 && (p == 0 || p == 7) ? 12 : screen_bg_none) << s << "/" << p;
  show(0, 0);
  EXPECT_EQ(probe(182, 123).at(0).widget, cur_player_scrollbox);
  EXPECT_EQ(probe(445, 95).at(0).widget, gamename_inputbox);
  EXPECT_EQ(*gamename_inputbox->text, "Ann_Bor");
  free_gui();
  // The handles point at widgets that free_gui() has released, so they must be null afterwards or
  // later code would follow dangling pointers.
  EXPECT_EQ(cur_player_scrollbox, nullptr);
  EXPECT_EQ(gamename_inputbox, nullptr);
}

// The arrows step within the ranges the page offers; the current player's
// ends below the player count (two here, from the second step on).
TEST_F(NewGamePages, ArrowsStayInTheirRanges) {
  struct Step {
    int32_t x, y;
    int32_t* var;
    int32_t from, to;
  };
  // Each row sets its variable, clicks once and compares. The ends of the ranges are tried from
  // both sides: gold at 1990 reaches 2000 and stays there, while 30 goes down to 0 and not below.
  // Keep the second row ahead of those for the current player. It puts the player count back to 2
  // after the first row left it at 20, and only with two players is index 1 the last.
  const Step steps[] = {
      {77, 92, &stage_game.player_count, 20, 20},       {102, 92, &stage_game.player_count, 2, 2},
      {157, 123, &stage_game.current_player, 1, 1},     {182, 123, &stage_game.current_player, 0, 0},
      {507, 135, &rules.starting_gold, 1990, 2000},     {507, 135, &rules.starting_gold, 2000, 2000},
      {532, 135, &rules.starting_gold, 30, 0},          {507, 175, &stage_game.opening_turns, 0, 10},
      {507, 175, &stage_game.opening_turns, 195, 200},  {532, 290, &rules.deposit_amount, 200, 190},
      {507, 290, &rules.deposit_amount, 200, 200},
  };
  build();
  show(0, 0);
  for (const Step& s : steps) {
    *s.var = s.from;
    click_page(s.x, s.y);
    EXPECT_EQ(*s.var, s.to) << s.x << "," << s.y << " from " << s.from;
  }
}

// Typed numbers are held to the arrows' ranges; within them they are kept
// as typed, not rounded to a step.
TEST_F(NewGamePages, TypedNumbersAreClampedToTheOfferedRange) {
  struct Typed {
    int32_t x, y;
    int32_t* var;
    const char* text;
    int32_t value;
  };
  // Values above the range drop to its top, as "5000" becomes 2000, and negative ones rise to 0.
  // "17" stays 17 although the arrow for the same variable moves from 0 to 10.
  const Typed typed[] = {
      {445, 138, &rules.starting_gold, "5000", 2000},   {445, 138, &rules.starting_gold, "-30", 0},
      {445, 138, &rules.starting_gold, "1234", 1234},   {445, 178, &stage_game.opening_turns, "999", 200},
      {445, 178, &stage_game.opening_turns, "17", 17},  {445, 293, &rules.deposit_amount, "250", 200},
      {445, 293, &rules.deposit_amount, "-1", 0},
  };
  build();
  show(0, 0);
  for (const Typed& t : typed) {
    type_into(t.x, t.y, t.text);
    EXPECT_EQ(*t.var, t.value) << t.text;
    // The box is found by the variable it edits. Its own text must follow the clamping too: after
    // "5000" it has to read "2000", or the page would show a number the game does not use.
    const auto box = std::find_if(inputbox_list.begin(), inputbox_list.end(),
                                  [&](const inputbox_type* b) { return b->int_var == t.var; });
    ASSERT_NE(box, inputbox_list.end());
    EXPECT_EQ(*(*box)->text, std::to_string(t.value)) << t.text;
  }
}

TEST_F(NewGamePages, CaptionsAreLookedUpButTheAiTextsAndTheMapMacroAreNot) {
  // The texts that must not be looked up are in the table too.
  bracket_keys({"mm-nam-mpg0", "mm-plrcfg", "mm-fuel", "mm-spdlone", "gold", "mm-rich", "mm-res", "back", "mm-rules",
                "mm-begin", "%curmapname", "No AI", "AI name: ", "AI name: No AI", "Use AI (plr 2):"});
  build();
  const std::vector<std::string> shown = labels_on(0, 0);
  // Each entry is the position followed by the text. Only these labels are searched for, so others
  // on the page do not disturb the test.
  const std::vector<std::string> expected_some = {
      "316,13 <mm-nam-mpg0>",  "106,57 <mm-plrcfg>",       "20,180 AI name: No AI",
      "20,202 Use AI (plr 2):", "40,275 <mm-fuel>",         "250,395 <mm-spdlone>",
      "440,380 <gold>",        "595,395 <mm-rich>",         "526,252 <mm-res>"};
  for (const std::string& line : expected_some)
    EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line;
  // The list holds the buttons of both pages, in the order they were added; the second "<back>"
  // belongs to the unit set page.
  std::vector<std::string> captions;
  for (const auto* b : button_list) captions.push_back(b->caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"<back>", "<mm-rules>", "<mm-begin>", "%curmapname", "<back>"}));
}

TEST_F(NewGamePages, OneUnitSetRowPerSet) {
  // The sets must be in the list before build(), which makes one label for each, 15 pixels apart
  // from y 93 down.
  for (const char* name : {"classic", "heavy", "swift"}) stage_sys.unit_set_list.push_back(kv_str(name));
  build();
  EXPECT_EQ(labels_on(0, 7), (std::vector<std::string>{"316,13 mm-rules", "106,57 mm-unitset", "20,80 mm-unitset-desc",
                                                       "51,93 classic", "51,108 heavy", "51,123 swift",
                                                       "316,57 mm-moratory"}));
  // The first build is freed before the second, so that the final count reflects the empty list
  // alone: seven labels less three rows leave four.
  free_gui();
  stage_sys.unit_set_list.clear();
  build();
  EXPECT_EQ(labels_on(0, 7).size(), 4u);
}

TEST_F(NewGamePages, RefusedWithoutTheCoreRecords) {
  // The builder reports a null game record by throwing std::logic_error, so a caller has to set
  // the record before building.
  pgame = nullptr;
  EXPECT_THROW(build_newgame_pages(), std::logic_error);
}

}  // namespace
