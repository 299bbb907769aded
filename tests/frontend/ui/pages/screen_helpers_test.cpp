/*
 * Checks the helper functions behind the screens: where a page lies, what opening and closing
 * menus does, the handover between players, the names made from players, saving, the report filter
 * and the unit look-ups. A test fills the game and menu records and the interface globals, calls
 * one helper and reads the same globals back. Commands, sounds and page preparations are read from
 * screen_calls, whose order matters. The handover tests run accept_turn_password(), which checks
 * the next player's password, switches players and shares the colours.
 */
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "foundation/codecs/md5.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/ui/screen_fixture.h"
#include "support/core_fixture.h"

using ScreenHelpers = ScreenTest;

TEST_F(ScreenHelpers, PageCornersFollowStateMenuAndDialog) {
  struct Case {
    int32_t w, h, state, menu, dialog;
    int32_t x, y, page;
  };
  // The menu picks the page in states 0, 2 and 3, and the dialog picks it in state 1, where
  // fm_mainmenu with dlg_transfer gives page 3. Full pages are centred: (800 - 640) / 2 is 80. The
  // main menu lies 150 left of the middle and 250 above the bottom edge, so 800 by 600 gives (250,
  // 350) and 640 by 480 gives (170, 230). State 2 uses (100, 100) for both menus tried. The last
  // row shows that an odd spare pixel is rounded down to 0.
  const Case cases[] = {
      {800, 600, 0, fm_mainmenu, 0, 250, 350, 6},
      {800, 600, 0, fm_newgame, 0, 80, 60, 0},
      {800, 600, 0, fm_loadgame, 0, 80, 60, 15},
      {800, 600, 0, fm_plrsetup, 0, 0, 0, 4},
      {800, 600, 0, 9, 0, 0, 0, 9},
      {800, 600, 1, fm_mainmenu, dlg_transfer, 246, 163, 3},
      {800, 600, 1, 0, dlg_unitpalette, 194, 129, 1},
      {800, 600, 1, 0, dlg_storage, 80, 43, 4},
      {800, 600, 1, 0, dlg_selfdestruct, 313, 258, 5},
      {800, 600, 1, 0, dlg_research, 220, 135, 6},
      {800, 600, 1, 0, dlg_gamemenu, 250, 185, 9},
      {800, 600, 1, 0, dlg_rename, 250, 185, 11},
      {800, 600, 1, 0, dlg_diplomacy, 200, 89, 14},
      {800, 600, 1, 0, dlg_saveload, 80, 60, 15},
      {800, 600, 1, 0, dlg_none, 0, 0, 0},
      {800, 600, 2, fm_loadgame, 0, 100, 100, 15},
      {800, 600, 2, fm_mainmenu, 0, 100, 100, 6},
      {800, 600, 3, fm_newgame, 0, 0, 0, 0},
      {800, 600, 3, fm_plrsetup, 0, 200, 89, 4},
      {800, 600, 3, fm_shop, 0, 80, 60, 16},
      {640, 480, 0, fm_mainmenu, 0, 170, 230, 6},
      {641, 481, 0, fm_options, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    screen(c.w, c.h);
    game.game_state = c.state;
    frame_menu_id = c.menu;
    menus.dialog_id = static_cast<uint8_t>(c.dialog);
    // Starts from values that no row expects, so an output that frame_origin() fails to write is
    // noticed.
    int32_t x = -1, y = -1, page = -1;
    frame_origin(x, y, page);
    EXPECT_EQ(x, c.x) << c.state << "/" << c.menu << "/" << c.dialog;
    EXPECT_EQ(y, c.y) << c.state << "/" << c.menu << "/" << c.dialog;
    EXPECT_EQ(page, c.page) << c.state << "/" << c.menu << "/" << c.dialog;
  }
}

TEST_F(ScreenHelpers, FrameMenusArePreparedAsTheyOpen) {
  struct Case {
    int32_t id, sound;
    std::vector<std::string> calls;
  };
  // The calls are compared in order. A sound of -1 leaves no "snd" entry, and the options row
  // shows that the sound comes before the page is prepared. The shop row has commands on both
  // sides of its preparation.
  const Case cases[] = {
      {fm_mainmenu, -1, {}},
      {fm_clansel, -1, {}},
      {fm_options, 2, {"snd 2", "prep 3 1 0"}},
      {fm_loadgame, -1, {"prep 3 15 0"}},
      {fm_plrsetup, -1, {"cmd 1 99 0 0 0", "prep 3 4 0"}},
      {fm_shop, -1, {"cmd 18 0 0 0 0", "prep 3 16 0", "cmd 1 1 0 0 0", "cmd 18 4 0 0 0"}},
  };
  game.game_state = 3;
  kv_assign(player(0).name, "Vera");
  for (const Case& c : cases) {
    // The log and the redraw flag are cleared for each row, so a row cannot pass on what an
    // earlier one left behind.
    screen_calls.clear();
    clear_redraw();
    setup_name_text = "typed";
    show_frame_menu(c.id, c.sound);
    EXPECT_EQ(frame_menu_id, c.id);
    EXPECT_EQ(redraw_requested(), 1);
    EXPECT_EQ(screen_calls, c.calls) << c.id;
    // Opening the player set-up replaces the typed name with the current player's; the other menus
    // leave the text alone.
    EXPECT_EQ(setup_name_text, c.id == fm_plrsetup ? "Vera" : "typed") << c.id;
  }
}

TEST_F(ScreenHelpers, MainMenuAndClosingADialogForgetWhatWasTyped) {
  setup_name_text = setup_password_text = handover_password_text = "x";
  surrender_presses = 2;
  frame_menu_id = fm_shop;
  show_main_menu(5);
  EXPECT_EQ(frame_menu_id, fm_mainmenu);
  EXPECT_TRUE(setup_name_text.empty() && setup_password_text.empty() && handover_password_text.empty());
  EXPECT_EQ(surrender_presses, 0);
  press_left = palette_placing = 1;
  surrender_presses = 1;
  // Drops what show_main_menu() logged, so that the single command below can only come from
  // closing the dialog.
  screen_calls.clear();
  close_game_dialog(-1);
  EXPECT_EQ(screen_calls, std::vector<std::string>{"cmd 102 0 0 0 0"});
  EXPECT_EQ(press_left + palette_placing + surrender_presses, 0);
  // Closing also marks the map as dirty.
  EXPECT_EQ(map_dirty, 1);
}

namespace {

// Stores the password as the record holds it, the MD5 digest in hex and not the text.
// accept_turn_password() therefore has to hash what was typed before it can match.
void set_password(plrtyp& p, const std::string& password) {
  md5_digest d;
  md5_string(d, password);
  kv_assign(p.password_digest, md5_hex(d));
}

}  // namespace

TEST_F(ScreenHelpers, AWrongHandoverPasswordKeepsThePageAndWarns) {
  // State 2 is the handover: player 0 is still current and the password asked for is that of
  // player 1. A wrong one must leave both the state and the current player as they were, while the
  // typed text is dropped so that the next try starts empty.
  game.game_state = 2;
  set_password(player(1), "secret");
  handover_password_text = "guess";
  accept_turn_password();
  EXPECT_EQ(game.game_state, 2);
  EXPECT_EQ(game.current_player, 0);
  EXPECT_EQ(frame_menu_id, fm_mainmenu);
  EXPECT_TRUE(handover_password_text.empty());
  EXPECT_EQ(error_box_shown, 1);
  EXPECT_EQ(error_box_text, "warn-wrong-pass");
  EXPECT_EQ(error_box_title, "warning");
  error_box_shown = 0;
}

TEST_F(ScreenHelpers, TheRightPasswordHandsOverAndOpensAPendingSetUp) {
  game.game_state = 2;
  kv_assign(game.game_name, "Game-12");
  game.turn = 5;
  set_password(player(1), "secret");
  kv_assign(player(1).name, "Ivan");
  player(1).setup_pending = 1;
  // A zoom of 0 is replaced by the largest allowed, here 2.5. The next test starts above the
  // limit, at 9, and is brought down to 3.
  player(1).zoom = 0;
  mapview.max_zoom = 2.5;
  handover_password_text = "secret";
  accept_turn_password();
  EXPECT_EQ(game.current_player, 1);
  EXPECT_EQ(game.game_state, 3);
  EXPECT_EQ(frame_menu_id, fm_plrsetup);
  EXPECT_EQ(player(1).zoom, 2.5F);
  // The turn is read back from the record and not written as 5, so the check holds whatever the
  // handover does to the turn number.
  EXPECT_EQ(save_name_text, "Game-12_" + std::to_string(game.turn) + "_Iva");
  EXPECT_TRUE(handover_password_text.empty());
}

TEST_F(ScreenHelpers, TheLastPlayerBeforeLandingSharesEveryColour) {
  game.game_state = 2;
  player(0).colour_number = 7;
  player(1).colour_number = 9;
  player(1).zoom = 9;
  mapview.max_zoom = 3;
  // An empty password still has a digest, and an empty typed text matches it.
  set_password(player(1), "");
  handover_password_text.clear();
  accept_turn_password();
  ASSERT_EQ(game.current_player, 1);
  EXPECT_EQ(player(1).zoom, 3.0F);
  for (int32_t i = 0; i < 2; ++i) {
    // The tables have one entry more than there are players: entry i + 1 holds the colour of
    // player i. Both players get the same table, with 7 at index 1 and 9 at index 2.
    ASSERT_EQ(player(i).colour_indexes.size(), 3U);
    ASSERT_EQ(player(i).seen_colours.size(), 3U);
    EXPECT_EQ(player(i).colour_indexes[1], 7);
    EXPECT_EQ(player(i).colour_indexes[2], 9);
  }
}

// A computer player sets up inside the core: the colours are shared when the
// last player at this device ends his set-up, so nobody is shown in another's.
TEST_F(ScreenHelpers, AComputerPlayerAfterTheLastSetUpGetsItsOwnColour) {
  game.game_state = 3;
  // Player 0 is in the middle of his set-up, so this call ends it and does not hand over: he stays
  // current and his pending flag is cleared.
  player(0).setup_pending = 1;
  player(1).kind = 2;
  player(0).colour_number = 7;
  player(1).colour_number = 9;
  accept_turn_password();
  ASSERT_EQ(game.current_player, 0);
  ASSERT_EQ(player(0).setup_pending, 0);
  for (int32_t i = 0; i < 2; ++i) {
    ASSERT_EQ(player(i).colour_indexes.size(), 3U);
    EXPECT_EQ(player(i).colour_indexes[1], 7);
    EXPECT_EQ(player(i).colour_indexes[2], 9);
  }
}

TEST_F(ScreenHelpers, SaveAndGameNamesAreMadeFromThePlayers) {
  kv_assign(game.game_name, "Game-12");
  game.turn = 5;
  kv_assign(player(0).name, "Ivan");
  // Game name, turn and the first three letters of the current player's name, joined by
  // underscores.
  EXPECT_EQ(make_save_name(), "Game-12_5_Iva");
  // Dots and slashes become underscores, so "../up" turns into "___up" and cannot lead out of the
  // save folder. The hyphen in "Game-12" is kept.
  kv_assign(game.game_name, "../up");
  game.current_player = 2;  // wraps to player 0 of 2
  EXPECT_EQ(make_save_name(), "___up_5_Iva");
  // With no players there is nobody to wrap to, so the name stops after the game name, without
  // turn or player.
  game.player_count = 0;
  EXPECT_EQ(make_save_name(), "___up");
  game.player_count = 2;
  kv_assign(player(0).name, "Anna");
  kv_assign(player(1).name, "Boris");
  make_default_game_name();
  EXPECT_EQ(kv_text(game.game_name), "Ann_Bor");
}

TEST_F(ScreenHelpers, NameBoxesCommitTheGameOrThePlayerName) {
  inputbox_type box;
  std::string text = "Typed game";
  box.text = &text;
  // With the box's default user number the box's own text becomes the game name.
  name_box_changed(&box);
  EXPECT_EQ(kv_text(game.game_name), "Typed game");
  // User 1 commits cur_player_name to the current player, not the text the box points at. The game
  // name is then made anew from the players, replacing "Typed game" with "Zoy_Bor".
  box.user = 1;
  cur_player_name = "Zoya";
  kv_assign(player(1).name, "Boris");
  name_box_changed(&box);
  EXPECT_EQ(kv_text(player(0).name), "Zoya");
  EXPECT_EQ(kv_text(game.game_name), "Zoy_Bor");
}

TEST_F(ScreenHelpers, RefusedSaveNamesAndFailedSavesSayWhy) {
  // An empty name and the two directory names are refused with a message of their own, different
  // from that of a failed write.
  for (const char* name : {"", ".", ".."}) {
    error_box_shown = 0;
    EXPECT_FALSE(save_game_as(name)) << name;
    EXPECT_EQ(error_box_text, "err-save-name") << name;
  }
  // No runtime folder is mounted: nothing can be written.
  error_box_shown = 0;
  game.game_state = 1;
  EXPECT_FALSE(save_game_as("slot"));
  EXPECT_EQ(error_box_shown, 1);
  EXPECT_EQ(error_box_text, "err-save-failed slot");
  error_box_shown = 0;
}

TEST_F(ScreenHelpers, AScreenSizeTheDisplayDoesNotOfferIsRefused) {
  screen(800, 600);
  for (const char* w : {"100", "abc", "100000"}) {
    // Both texts are set again on each round, because a refusal puts back the size in force. The
    // three widths are one too small, one that is no number and one too large.
    screen_w_text = w;
    screen_h_text = "600";
    error_box_shown = 0;
    apply_screen_size(5, 0);
    EXPECT_EQ(error_box_shown, 1) << w;
    EXPECT_EQ(screen_width, 800) << w;
    EXPECT_EQ(screen_w_text, "800") << w;
    EXPECT_EQ(screen_h_text, "600") << w;
  }
  error_box_shown = 0;
}

TEST_F(ScreenHelpers, TheReportsFilter) {
  struct Case {
    const char* flags;  // air ground sea buildings builder attacker damaged stealth engineering
    bool building, builder, stealth;
    int32_t move_class, attack, damage, kind;
    bool passes;
  };
  // The first four flags admit a class of unit: move class 5 needs air, and class 2 passes with
  // either ground or sea. A building answers to the buildings flag alone, even with move class 0.
  // The builder, attacker, damaged and stealth flags then narrow the choice, so ground plus
  // builder drops a ground unit that is no builder. Damage counts when it is not zero, as both 4
  // and -1 pass. Kind 1 passes only with the last flag set.
  const Case cases[] = {
      {"100000000", false, false, false, 5, 0, 0, 0, true},
      {"100000000", false, false, false, 0, 0, 0, 0, false},
      {"010000000", false, false, false, 2, 0, 0, 0, true},
      {"001000000", false, false, false, 2, 0, 0, 0, true},
      {"001000000", false, false, false, 5, 0, 0, 0, false},
      {"010000000", true, false, false, 0, 0, 0, 0, false},
      {"000100000", true, false, false, 0, 0, 0, 0, true},
      {"010000000", false, false, false, 0, 0, 0, 1, false},
      {"010000001", false, false, false, 0, 0, 0, 1, true},
      {"010010000", false, false, false, 0, 0, 0, 0, false},
      {"010010000", false, true, false, 0, 0, 0, 0, true},
      {"010001000", false, false, false, 0, 0, 0, 0, false},
      {"010001000", false, false, false, 0, 3, 0, 0, true},
      {"010000100", false, false, false, 0, 0, 0, 0, false},
      {"010000100", false, false, false, 0, 0, 4, 0, true},
      {"010000100", false, false, false, 0, 0, -1, 0, true},
      {"010000010", false, false, false, 0, 0, 0, 0, false},
      {"010000010", false, false, true, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    // The character at position i switches filter i, so the strings depend on the order of
    // report_filters.
    for (size_t i = 0; i < report_filters.size(); ++i) report_filters[i] = c.flags[i] == '1';
    EXPECT_EQ(report_filter(c.building, c.builder, c.stealth, c.move_class, c.attack, c.damage, c.kind), c.passes)
        << c.flags << " class " << c.move_class << " damage " << c.damage;
  }
}

TEST_F(ScreenHelpers, AlliesAndUnitLookups) {
  // One side's offer is not enough; both have to name the other. A player is his own ally, even
  // index 3 in a game of two, and a negative index is nobody's.
  player(0).alliances[1] = 1;
  EXPECT_FALSE(is_allied(0, 1));
  player(1).alliances[0] = 1;
  EXPECT_TRUE(is_allied(0, 1));
  EXPECT_TRUE(is_allied(3, 3));
  EXPECT_FALSE(is_allied(-1, 0));
  fixture_add_type({.name = "tank"});
  const int32_t held = fixture_unit("tank", 1, 1, 0);
  const int32_t free = fixture_unit("tank", 2, 1, 0);
  ASSERT_GE(held, 0);
  // A stored unit still exists but is no longer on the map, which is the difference between the
  // two look-ups.
  game.units[static_cast<size_t>(held)]->stored = 1;
  EXPECT_FALSE(VKE_UnitOnMap(held));
  EXPECT_EQ(VKE_UnitExists(held), 1);
  EXPECT_TRUE(VKE_UnitOnMap(free));
  // Ids below and beyond the unit list must be answered with a plain no, not used as an index.
  for (int32_t id : {-1, 99}) {
    EXPECT_FALSE(VKE_UnitOnMap(id));
    EXPECT_EQ(VKE_UnitExists(id), 0);
  }
  // Only one type was added, so 0 is the single valid index and 1 is just past the end.
  EXPECT_TRUE(unit_type_valid(0));
  EXPECT_FALSE(unit_type_valid(1));
  EXPECT_FALSE(unit_type_valid(-1));
}
