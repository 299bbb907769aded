/*
 * Runs the handlers behind the buttons directly, without going through widgets, and checks what
 * each one leaves behind. A test stages a game state and a page, sets the globals the page would
 * have filled, then calls ButtonAction, MenuOK, MenuBack, PrepareScreen or ScreenChanged. Results
 * are read from the game record, from the error box globals, and from the commands sent to the
 * core, which take() hands over as "cmd code a b c d" strings and then forgets. MenuOK and
 * MenuBack depend on the staged page, so stage() has to come before them.
 */
#include "frontend/ui/pages/button_actions.h"

#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/page_newgame.h"
#include "frontend/ui/pages/page_setup.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/ui/play_fixture.h"
#include "support/core_fixture.h"

namespace {

// Owns the scroll boxes the tests hang on the front end's global handles. Those handles are plain
// pointers, so the fixture has to outlive every use of them and empty them at the end.
struct Actions : PlayTest {
  std::vector<pscrollbox_type> boxes;
  // Each new box is remembered in boxes before it is handed out, so a test can assign it to any
  // handle and leave the deleting to TearDown.
  pscrollbox_type box() {
    boxes.push_back(new scrollbox_type{});
    return boxes.back();
  }
  // The boxes are deleted here, so the handles that may point at them are set to null in the same
  // step. A handle left behind would give the next test a pointer to freed memory.
  void TearDown() override {
    for (pscrollbox_type b : boxes) delete b;
    cur_player_scrollbox = cargo_scrollbox = offer_scrollbox = bought_scrollbox = nullptr;
    research_scrollboxes.fill(nullptr);
    shop_scrollbox.fill(nullptr);
    error_box_shown = 0;
    PlayTest::TearDown();
  }
  // This is player 0 whatever current_player says, which matters in tests that move
  // current_player.
  plrtyp& me() { return game.players[0]; }
};

// The presses are counted in a global, so it is zeroed first. The first press leaves 2 to go, the
// second leaves 1, and the third sends command 124.
TEST_F(Actions, SurrenderNeedsThreePresses) {
  surrender_presses = 0;
  const char* boxes_shown[] = {"Press 2 more times to confirm", "Press 1 more times to confirm", "You have surrendered"};
  for (int i = 0; i < 3; ++i) {
    ButtonAction(940, 0, nullptr);
    EXPECT_EQ(error_box_text, boxes_shown[i]);
    EXPECT_EQ(error_box_title, "surrender");
    const Calls calls = take();
    // The first two presses must send nothing, and front() of an empty list is undefined, so an
    // empty list is turned into an empty string before the comparison.
    EXPECT_EQ(calls.empty() ? "" : calls.front(), i < 2 ? "" : "cmd 124 0 0 0 0") << i;
  }
}

// The bulk buttons send one command for each unit stored in the selected holder, while action 501
// sends one that names the holder alone.
TEST_F(Actions, StorageBulkButtons) {
  const int32_t holder = unit(depot, 1, 1, 0, true);
  const int32_t a = unit(tank, 2, 1, 0), b = unit(tank, 3, 1, 0), outside = unit(tank, 4, 1, 0);
  for (int32_t id : {a, b}) {
    game.units[static_cast<size_t>(id)]->stored = 1;
    game.units[static_cast<size_t>(id)]->carrier = holder;
  }
  // Having the holder as carrier is not enough to count as its content. If stored were ignored,
  // this unit would add a third command to every list below.
  game.units[static_cast<size_t>(outside)]->carrier = holder;  // not stored
  const std::string h = std::to_string(holder), sa = std::to_string(a), sb = std::to_string(b);
  const std::pair<int32_t, std::string> cases[] = {{502, "114"}, {503, "115"}, {504, "116"}, {505, "113"}};
  for (const auto& [action, code] : cases) {
    ButtonAction(action, 0, nullptr);
    // The whole list is compared, so both the number and the order of the commands matter: action
    // 502 gives command 114 for a, then the same for b, each with the holder as first argument.
    EXPECT_EQ(take(), (Calls{"cmd " + code + " " + h + " " + sa + " 0 0", "cmd " + code + " " + h + " " + sb + " 0 0"}))
        << action;
  }
  ButtonAction(501, 0, nullptr);
  EXPECT_EQ(take().front(), "cmd 125 " + h + " 0 0 0");
}

// The tab is the action less 801, so 804 shows tab 3. Changing the tab restarts the list: position
// 0, last entry -1 and no selection.
TEST_F(Actions, ReportTabsAndScrolling) {
  report_tab = 0;
  report_pos = 16;
  report_last = 30;
  report_selected = 1;
  // A press on the current tab must not count as a change, or it would throw away the reader's
  // place at 16.
  ButtonAction(801, 0, nullptr);  // the tab already shown
  EXPECT_EQ(report_pos, 16);
  EXPECT_EQ(report_selected, 1);
  ButtonAction(804, 0, nullptr);
  EXPECT_EQ(report_tab, 3);
  EXPECT_EQ(report_pos, 0);
  EXPECT_EQ(report_last, -1);
  EXPECT_EQ(report_selected, 0);
  // Position 24 lies beyond the last entry, 19. The scroll action brings it back to 16, the last
  // multiple of 8 that still has entries to show.
  report_last = 19;
  report_pos = 24;
  ButtonAction(131, 0, nullptr);
  EXPECT_EQ(report_pos, 16);
}

// The topic is the action less 300. The second argument gives the direction: 2 adds a centre and 1
// takes one away, which the command carries as 1 or -1.
TEST_F(Actions, ResearchArrowsMoveOneCentre) {
  me().working_centres = {0, 2, 1, 0, 0, 0, 0, 0};
  me().idle_centres = 0;
  for (auto& b : research_scrollboxes) b = box();
  ButtonAction(301, 2, nullptr);
  // Each box is limited to one step from the topic's present number of centres, and the upper step
  // needs an idle centre. Topic 1 has 2 centres and none are idle, so its range is 1 to 2.
  EXPECT_EQ(take(), (Calls{"cmd 117 1 1 0 0", "cmd 123 0 0 0 0"}));
  EXPECT_EQ(research_scrollboxes[0]->min_value, 0);
  EXPECT_EQ(research_scrollboxes[0]->max_value, 0);  // no centres, none idle
  EXPECT_EQ(research_scrollboxes[1]->min_value, 1);
  EXPECT_EQ(research_scrollboxes[1]->max_value, 2);
  EXPECT_EQ(research_alloc[1], 2);
  // Three idle centres still allow only one step up: topic 0 has none, so its maximum becomes 1
  // and not 3.
  me().idle_centres = 3;
  ButtonAction(300, 1, nullptr);
  EXPECT_EQ(take().front(), "cmd 117 0 -1 0 0");
  EXPECT_EQ(research_scrollboxes[0]->max_value, 1);
}

TEST_F(Actions, NewGamePageTexts) {
  stage(0, fm_newgame);
  cur_player_scrollbox = box();
  struct Case {
    int32_t player, count;
    const char* index_text;
    const char* count_text;
  };
  // The player index is kept from 0 but shown from 1, and both halves of the index text are padded
  // to two digits: index 2 of 5 gives "03/05". The separate count text is not padded.
  const Case cases[] = {{9, 12, "10/12", "12"}, {2, 5, "03/05", "5"}, {0, 9, "01/09", "9"}};
  for (const Case& c : cases) {
    game.current_player = c.player;
    game.player_count = c.count;
    PrepareScreen(0, 0, 0);
    EXPECT_EQ(player_index_text, c.index_text);
    EXPECT_EQ(player_count_text, c.count_text);
    // The box works on the index from 0, so its highest value is one less than the count.
    EXPECT_EQ(cur_player_scrollbox->max_value, c.count - 1);
  }
  EXPECT_EQ(cur_map_text, "mm-nomap");
  // The player at index 8 gets its default name and colour from its number counted from 1, which
  // is 9.
  EXPECT_EQ(kv_text(game.players[8].name), "plr9");
  EXPECT_EQ(game.players[8].colour_number, 9);
  // Both values are out of range here. The count is cut to 20 first, and the current player is
  // then held to the last valid index, 19, whose name is plr20.
  game.player_count = 30;
  game.current_player = 25;
  ButtonAction(23, 0, nullptr);
  EXPECT_EQ(game.player_count, 20);
  EXPECT_EQ(game.current_player, 19);
  EXPECT_EQ(cur_player_name, "plr20");
}

// Checks how the upgrade rows of the shop are filled for the selected type, and that showing a
// purchase with no credits left sends nothing.
TEST_F(Actions, PurchaseScreenUpgradeRows) {
  stage(3, fm_shop);
  fixture_type t{.name = "scout", .values = {.speed = 10, .hits = 20, .armor = 3, .fuel = 8, .scan = 4}};
  const int32_t scout = fixture_add_type(t);
  for (auto& b : shop_scrollbox) b = box();
  cargo_scrollbox = box();
  menus.zm3.types = {scout};
  // shop_copy is indexed by unit type, so it has to be at least one longer than the type's index
  // before the entry is written.
  me().shop_copy.resize(static_cast<size_t>(scout) + 1);
  me().shop_copy[static_cast<size_t>(scout)].values.armor = 2;
  PrepareScreen(3, 16, 0);
  // armour, hits, scan, speed; fuel only under the fuel rule.
  const std::array<int32_t, 9> kinds{3, 4, 6, 5, -1, -1, -1, -1, -1};
  EXPECT_EQ(menus.zm3.row_kind, kinds);
  // The type itself has armour 3 and the player's shop copy has 2, so a value of 2 shows that the
  // rows are read from the copy.
  EXPECT_EQ(menus.zm3.row_value[0], 2);
  // Four rows are in use, so box 3 is the last one enabled and box 4 is switched off.
  EXPECT_TRUE(shop_scrollbox[3]->enabled);
  EXPECT_FALSE(shop_scrollbox[4]->enabled);
  EXPECT_EQ(cargo_scrollbox->min_value, 40);
  EXPECT_EQ(take(), (Calls{"cmd 1 0 0 0 0", "cmd 18 4 0 0 0"}));
  game.rules.fuel = 1;
  menus.zm3.buy_sel = 1;
  PrepareScreen(3, 16, 0);
  EXPECT_EQ(menus.zm3.row_kind[4], 9);
  EXPECT_EQ(cargo_scrollbox->min_value, 20);
  me().credits = 0;
  me().purchase_count = 2;
  me().purchase_list[1].cargo = 15;
  // Drops the commands of the earlier PrepareScreen calls, so that the empty list below speaks
  // only for the next one.
  take();
  PrepareScreen(3, 16, 2);  // no credits left for more cargo
  // The cargo comes from entry 1 of the purchase list, which holds 15. Loading it for display must
  // not be mistaken for a new order.
  EXPECT_EQ(menus.zm3.cargo, 15);
  EXPECT_EQ(take(), Calls{});
}

// OK on either dialog acts on the selection, so the test changes the selection between calls and
// looks at the units themselves.
TEST_F(Actions, RenameAndSelfDestructAffectOnlyTheirUnit) {
  const int32_t u = unit(tank, 1, 1, 0, true);
  typunits& r = *game.units[static_cast<size_t>(u)];
  stage(1, dlg_rename);
  rename_text = "Tank";
  rename_serial = 0x12345;
  MenuOK(-1);
  EXPECT_EQ(r.own_name.len, 0);  // its type's name is no name of its own
  // Only the low 16 bits of the serial are kept: 0x12345 becomes 0x2345.
  EXPECT_EQ(r.serial, 0x2345);
  rename_text = "Rex";
  MenuOK(-1);
  EXPECT_EQ(kv_text(r.own_name), "Rex");
  const int32_t enemy = unit(tank, 5, 5, 1);
  // An enemy unit can be in the selection, so ownership has to be checked when OK is pressed. This
  // one belongs to player 1 and must stay undoomed.
  me().selection = {enemy};
  stage(1, dlg_selfdestruct);
  MenuOK(-1);
  EXPECT_EQ(game.units[static_cast<size_t>(enemy)]->doomed, 0);
  me().selection = {u};
  MenuOK(-1);
  EXPECT_EQ(r.doomed, 1);
}

// The chosen row must lie inside the build list, and the kind of the selected unit decides which
// command is sent.
TEST_F(Actions, BuildOkChecksTheChosenRow) {
  const int32_t builder = unit(tank, 1, 1, 0, true);
  stage(1, dlg_build);
  menus.bm_count = 2;
  menus.bm_items[1].unit_type_index = depot;
  menus.bm_speed = 2;
  menus.bm_first = 0;
  // The list has 2 items, so row 5 points at nothing and OK must send no command. Row 1 then picks
  // the depot.
  menus.bm_row = 5;
  MenuOK(-1);
  EXPECT_EQ(take(), Calls{});
  menus.bm_row = 1;
  MenuOK(-1);
  EXPECT_EQ(take(), Calls{"cmd 13 " + std::to_string(builder) + " " + std::to_string(depot) + " 2 0"});
  // With a depot selected, the same page and row give command 17 for that depot, without a unit
  // type or speed.
  const int32_t factory = unit(depot, 3, 3, 0, true);
  MenuOK(-1);
  EXPECT_EQ(take(), Calls{"cmd 17 " + std::to_string(factory) + " 0 0 0"});
}

// The password is stored as the MD5 digest of its text in upper-case hex, and OK moves on to the
// clan page.
TEST_F(Actions, PlayerSetUpOkStoresNameAndPasswordDigest) {
  stage(3, fm_plrsetup);
  setup_name_text = "Ivan";
  setup_password_text = "abc";
  MenuOK(-1);
  EXPECT_EQ(frame_menu_id, fm_clansel);
  EXPECT_EQ(kv_text(me().name), "Ivan");
  EXPECT_EQ(kv_text(me().password_digest), "90DAD17FCFF9DC007EECF3757E79146E");  // RFC 1321's "abc"
  // The typed text is emptied once its digest is stored, so the plain password does not stay in
  // the box.
  EXPECT_EQ(setup_password_text, "");
  MenuBack(-1);  // back from the clans to the set-up
  EXPECT_EQ(frame_menu_id, fm_plrsetup);
}

// With no map to play, OK must stay on the page, send nothing and name the folder that was
// searched.
TEST_F(Actions, NewGameOkWithoutAMapSaysWhatIsMissing) {
  stage(0, fm_newgame);
  game.game_state = 0;
  kv_assign(sysrec.maps_folder, "data/maps");
  MenuOK(-1);
  EXPECT_EQ(frame_menu_id, fm_newgame);
  EXPECT_EQ(take(), Calls{});
  EXPECT_EQ(error_box_shown, 1);
  EXPECT_EQ(error_box_text, "err-no-maps data/maps");
  EXPECT_EQ(error_box_title, "err");
  stage(0, fm_unitset);
  MenuBack(-1);
  EXPECT_EQ(frame_menu_id, fm_newgame);
}

// A log of the hook calls in the order they happen. It is a global because the hook lambdas
// capture nothing.
std::vector<std::string> halts;
// What the replaced save hook answers, set anew for each row.
bool saves_written = false;

// Save (28), save and exit (13, 928) and save and leave (14, 929) say
// "saved", end the program or end the game only when the file was written.
TEST_F(Actions, TheSaveButtonsActOnlyOnAWrittenSave) {
  hooks.SaveGameProc = [](const std::string& path) {
    halts.push_back("save " + path);
    return saves_written;
  };
  // Ending the game is imitated by setting the state to 0, which is how a row tells an ended game
  // from one that goes on.
  hooks.HaltGameProc = [] {
    halts.push_back("halt");
    game.game_state = 0;
  };
  kv_assign(sysrec.save_folder, "s");
  save_name_text = "mine";
  struct row {
    int32_t action;
    bool written;
    Calls saves;
    const char* box;
    uint8_t exits;
    int32_t state_after;
  };
  // Action 928 shows the order that matters: it saves under the typed name and, only if that
  // worked, saves again as Last_before_exit and asks to exit. When the first save fails, the log
  // holds that one call and the game goes on.
  const row rows[] = {
      {28, false, {"save s/mine.kvs"}, "err-save-failed mine", 0, 1},
      {28, true, {"save s/mine.kvs"}, "msg-game-saved", 0, 1},
      {13, false, {"save s/Last_before_exit.kvs"}, "err-save-failed Last_before_exit", 0, 1},
      {13, true, {"save s/Last_before_exit.kvs"}, "", 1, 1},
      {928, false, {"save s/mine.kvs"}, "err-save-failed mine", 0, 1},
      {928, true, {"save s/mine.kvs", "save s/Last_before_exit.kvs"}, "", 1, 1},
      {14, false, {"save s/Last_before_exit.kvs"}, "err-save-failed Last_before_exit", 0, 1},
      {14, true, {"save s/Last_before_exit.kvs", "halt"}, "", 0, 0},
      {929, false, {"save s/mine.kvs"}, "err-save-failed mine", 0, 1},
      {929, true, {"save s/mine.kvs", "halt"}, "", 0, 0},
  };
  for (const row& r : rows) {
    // A row that ends the game leaves state 0, so each row stages state 1 again.
    stage(1, dlg_saveload);
    halts.clear();
    error_box_shown = exit_requested = 0;
    error_box_text.clear();
    saves_written = r.written;
    ButtonAction(r.action, 0, nullptr);
    const std::string what = std::to_string(r.action) + (r.written ? " written" : " failed");
    EXPECT_EQ(halts, r.saves) << what;
    EXPECT_EQ(error_box_text, r.box) << what;
    EXPECT_EQ(exit_requested, r.exits) << what;
    EXPECT_EQ(game.game_state, r.state_after) << what;
  }
  exit_requested = 0;
}

// Follows the selected save from the first OK, which only asks, to the second, which loads.
// Presses that select no visible save must not even ask.
TEST_F(Actions, LoadingOverARunningGameIsConfirmedFirst) {
  halts.clear();
  // This hook must not run: a refused file leaves the game going, so the final log holds the load
  // and no halt.
  hooks.HaltGameProc = [] {
    halts.push_back("halt " + kv_text(sysrec.saved_game_list[0].file_name));
    game.game_state = 0;
  };
  // The core refuses the file: the running game plays on, told why.
  hooks.NewGameLoadProc = [](const std::string& f) {
    halts.push_back("load " + f);
    return false;
  };
  stage(1, dlg_saveload);
  save_selected = 0;
  MenuOK(-1);  // an empty list
  EXPECT_EQ(error_box_shown, 0);
  sysrec.saved_game_list.assign(2, savetyp{});
  kv_assign(sysrec.saved_game_list[0].file_name, "a.kvs");
  kv_assign(sysrec.saved_game_list[1].file_name, "b.kvs");
  // The filter hides this entry, so only one save is visible and a selection of 1 lies outside the
  // list.
  sysrec.saved_game_list[1].header_only = 1;
  sysrec.filter_flag_clear = 1;  // only the first passes
  save_selected = 1;
  MenuOK(-1);
  EXPECT_EQ(error_box_shown, 0);
  save_selected = 0;
  MenuOK(-1);
  EXPECT_EQ(error_box_shown, 1);
  EXPECT_EQ(error_box_text, "Press 1 more times to confirm");
  EXPECT_TRUE(halts.empty());
  ScreenChanged(dlg_saveload);  // a screen change drops the question
  MenuOK(-1);
  EXPECT_TRUE(halts.empty());
  // The screen change reset the count, so the press before this one asked again and this one is
  // the first to load.
  MenuOK(-1);
  EXPECT_EQ(halts, (Calls{"load a.kvs"}));
  EXPECT_EQ(game.game_state, 1);
  EXPECT_EQ(error_box_text, "err-load-failed a.kvs");
}

// Opening the reports resets the scroll position on the unit tab but not on tab 3. The entry
// selected is 1 when a unit is selected and 0 otherwise.
TEST_F(Actions, ReportsOpenOnTheSelection) {
  report_tab = 3;
  report_pos = 8;
  ScreenChanged(dlg_reports);
  EXPECT_EQ(report_pos, 8);  // the message log keeps its place
  EXPECT_EQ(report_selected, 0);
  report_tab = 0;
  ScreenChanged(dlg_reports);
  EXPECT_EQ(report_pos, 0);
  unit(tank, 1, 1, 0, true);
  ScreenChanged(dlg_reports);
  EXPECT_EQ(report_selected, 1);
}

// The two flags exclude each other: asking for one clears the other.
TEST_F(Actions, SaveFilterButtons) {
  sysrec.filter_flag_clear = 1;
  ButtonAction(459, 0, nullptr);
  EXPECT_EQ(sysrec.filter_flag_set, 1);
  EXPECT_EQ(sysrec.filter_flag_clear, 0);
  EXPECT_EQ(take(), Calls{"cmd 121 0 0 0 0"});
  ButtonAction(460, 0, nullptr);
  EXPECT_EQ(sysrec.filter_flag_set, 0);
  ButtonAction(458, 0, nullptr);
  // This list covers action 460 as well as 458, since nothing was taken in between. Neither sends
  // a command.
  EXPECT_EQ(take(), Calls{});
}

}  // namespace
