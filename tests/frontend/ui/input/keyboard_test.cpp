/*
 * Sends key presses and releases through the play fixture and checks the game records, the screen
 * flags and the recorded commands. What a key does depends on the state and page given to stage,
 * on the modifier flags and on whether text is being typed. Some keys act when pressed and others
 * when released, so each test has to use the right one of the two. Several flags used here are
 * shared by the whole program, and tests that change them put them back at the end.
 */
#include "frontend/ui/input/keyboard.h"

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/play_fixture.h"

namespace {

using Keys = PlayTest;

plrtyp& me() { return game.players[0]; }

TEST_F(Keys, BareDigitsAndARunTheCommandMenuEntry) {
  // Without a landed player the digits do nothing, as the end of this test shows.
  me().landed = 1;
  const int32_t u = unit(tank, 2, 2, 0, true);
  menus.rmnu_count = 3;
  // Two entries share digit 3 so that the choice of the first one can be seen. The command's
  // argument counts from one: the entry at index 1 is sent as "cmd 6 2".
  const std::pair<uint8_t, int32_t> entries[] = {{16, 5}, {12, 3}, {9, 3}};  // command, key digit
  for (size_t i = 0; i < 3; ++i) {
    menus.rmnu[i].id = entries[i].first;
    menus.rmnu[i].style = entries[i].second;
  }
  menus.rmnu_open = 1;
  // The menu's closing command 108 has to carry this cell again.
  cursor_cell_x = 4;
  cursor_cell_y = 5;
  const std::string menu = "cmd 5 " + std::to_string(u) + " 0 0 0";
  struct Case {
    int32_t key;
    uint32_t flags;
    Calls calls;
  };
  const Case cases[] = {
      {'3', 0, {menu, "cmd 6 2 0 0 0", "cmd 108 4 5 0 0"}},  // the first entry keyed 3
      {'5', 0, {menu, "cmd 6 1 0 0 0", "cmd 108 4 5 0 0"}},
      {'a', 0, {menu, "cmd 6 2 0 0 0", "cmd 108 4 5 0 0"}},  // the attack entry
      {'7', 0, {menu, "cmd 108 4 5 0 0"}},                   // no entry keyed 7
      {'3', kf_lbutton, {}},                                 // a latched toolbar bit counts
      {'3', kf_shift, {}},
  };
  for (const Case& c : cases) {
    // Opened again for each row, because a handled key closes it.
    menus.rmnu_open = 1;
    press(c.key, c.flags);
    EXPECT_EQ(take(), c.calls) << c.key << " " << c.flags;
    if (!c.calls.empty()) {
      EXPECT_EQ(menus.rmnu_open, 0);
    }
  }
  me().landed = 0;
  press('3');
  EXPECT_EQ(take(), Calls{});
}

TEST_F(Keys, TheUnitGalleryOpensOnlyWhereItsPlacementWorks) {
  me().landed = 1;
  const Calls open = {"cmd 102 1 0 0 0"};
  // The same button must stay silent with the debug rule off and open the gallery with it on.
  for (const uint8_t debug : {0, 1}) {
    game.rules.debug = debug;
    toolbar_toggle(5);  // the toolbar's Z
    // The cast makes a failure print a number; a uint8_t would print as a character.
    EXPECT_EQ(take(), debug ? open : Calls{}) << int{debug};
  }
  game.rules.debug = 0;
}

TEST_F(Keys, EnterEndsTheTurnOnTheMapAndConfirmsADialog) {
  const int32_t u = unit(tank, 2, 2, 0, true);
  stage(1, dlg_selfdestruct);
  press(key_enter);
  EXPECT_EQ(game.units[static_cast<size_t>(u)]->doomed, 1);  // OK of the dialog
  // Drops the calls made by the dialog, so they do not mix with what follows.
  take();
  stage(1, dlg_none);
  // The confirmed dialog doomed the unit, so the mark is cleared before checking that Enter on the
  // map does not set it again.
  game.units[static_cast<size_t>(u)]->doomed = 0;
  press(key_kp_enter);
  EXPECT_EQ(game.units[static_cast<size_t>(u)]->doomed, 0);
}

// An end of turn the core refuses because units still walk (it only set them
// going) says so on the status line, once; one that ends the turn says nothing.
TEST_F(Keys, EnterThatOnlySetsUnitsWalkingSaysSo) {
  // The expected text is the key in angle brackets, which keeps the test apart from the wording of
  // any language.
  bracket_keys({"msg-units-moving"});
  const std::string wait = "<msg-units-moving>";
  hooks.DoCommandProc = [](int32_t c, int32_t, int32_t, int32_t, int32_t) {
    if (c == cmd_end_turn) game.waiting_for_moves = 1;
  };
  press(key_enter);
  EXPECT_EQ(menus.status_line.shown, 1);
  EXPECT_EQ(menus.status_line.text, wait);
  // The units are already waiting now, and the message must still stand there once, not twice.
  press(key_enter);
  EXPECT_EQ(menus.status_line.text, wait);
  // An empty status line lets the last check tell silence from a message left over.
  menus.status_line = msgutyp{};
  hooks.DoCommandProc = [](int32_t c, int32_t, int32_t, int32_t, int32_t) {
    if (c != cmd_end_turn) return;
    game.waiting_for_moves = 0;
    // The change of state is what makes this a turn that ended.
    game.game_state = gs_handover;
  };
  press(key_enter);
  EXPECT_EQ(menus.status_line.shown, 0);
}

TEST_F(Keys, ArrowsScrollUntilReleasedAndPageKeysZoom) {
  menus.rmnu_open = 1;
  press(key_right);
  EXPECT_EQ(key_scroll_right, 1);
  EXPECT_EQ(menus.rmnu_open, 0);
  // The release has to stop the scrolling even though a dialog now has the keys; otherwise the map
  // would keep moving.
  stage(1, dlg_build);  // a dialog opened meanwhile
  release(key_right);
  EXPECT_EQ(key_scroll_right, 0);
  stage(1, dlg_none);
  press(key_pageup, kf_shift);
  press(key_pagedown, kf_shift);
  EXPECT_EQ(key_zoom_in, 1);
  EXPECT_EQ(key_zoom_out, 1);
  // Releasing one page key clears both zoom directions.
  release(key_pagedown);
  EXPECT_EQ(key_zoom_in + key_zoom_out, 0);
}

TEST_F(Keys, FogDensityStepsOutsideTextEntryWithinZeroToOne) {
  struct Case {
    float start;
    int32_t key;
    bool typing;
    float after;
  };
  // A step is 0.01 and the result is held within 0 and 1, so 0.995 goes to 1 and not to 1.005.
  // While text is typed the digit leaves the fog alone.
  const Case cases[] = {
      {0.5f, '9', false, 0.51f}, {0.5f, '0', false, 0.49f}, {0.995f, '9', false, 1.0f},
      {0.005f, '0', false, 0.0f}, {0.5f, '9', true, 0.5f},
  };
  for (const Case& c : cases) {
    fog_density = c.start;
    text_entry_on = c.typing;
    release(c.key);
    EXPECT_FLOAT_EQ(fog_density, c.after) << c.start << " " << c.key;
  }
  text_entry_on = 0;
}

TEST_F(Keys, EscapeByState) {
  stage(1, dlg_none);
  release(key_esc);
  // Dialog 9 is asked for by the release in play when no dialog is open.
  EXPECT_EQ(take(), Calls{"cmd 102 9 0 0 0"});
  stage(0, fm_mainmenu);
  exit_requested = 0;
  release(key_esc);
  EXPECT_EQ(exit_requested, 1);
  EXPECT_EQ(take(), Calls{"snd 2"});
  exit_requested = 0;
  release(key_f4, kf_alt);
  EXPECT_EQ(exit_requested, 1);
  // The flag is global and would otherwise still ask for an exit in later tests.
  exit_requested = 0;
}

TEST_F(Keys, AltCSavesAStampedScreenshot) {
  release('c', kf_alt);
  const std::string log = log_text();
  const size_t at = log.find("No screen to save as /kvrruntime/screenshot-");  // no display in tests
  ASSERT_NE(at, std::string::npos);
  // The stamp differs from run to run, so the test checks just that 19 characters follow the
  // prefix before the extension.
  const size_t stamp = at + std::string("No screen to save as /kvrruntime/screenshot-").size();
  EXPECT_EQ(log.substr(stamp + 19, 4), ".bmp");
}

// F12 hides the touch toolbar, so that what lies under it can be clicked
// with the physical buttons, and shows it again; in every state, typing too.
TEST_F(Keys, F12HidesAndShowsTheTouchToolbar) {
  const uint8_t saved = touch_toolbar;
  for (int32_t state : {0, 1, 3}) {
    // Play gets an open dialog and the other two states a menu page, so the key is tried on
    // different screens.
    stage(state, state == 1 ? int32_t{dlg_storage} : int32_t{fm_newgame});
    touch_toolbar = 1;
    toolbar_flags = kf_lbutton;
    text_entry_on = state == 3;
    release(key_f12);
    EXPECT_EQ(touch_toolbar, 0) << state;
    // With the toolbar hidden the latched left button no longer counts, and the physical flags
    // pass unchanged.
    EXPECT_EQ(substitute_flags(kf_rbutton | kf_shift, false), kf_rbutton | kf_shift) << state;
    release(key_f12);
    EXPECT_EQ(touch_toolbar, 1) << state;
    // Shown again, the latch still holds: the physical right button acts as the left one.
    EXPECT_EQ(substitute_flags(kf_rbutton, false), kf_lbutton) << state;
  }
  text_entry_on = 0;
  touch_toolbar = saved;
}

TEST_F(Keys, MainMenuLettersAndEscapeSwitchPages) {
  struct Case {
    int32_t page, key;
    bool press;
    int32_t after;
  };
  // Letters act on the press and Esc on the release, which is what the press column selects.
  const Case cases[] = {
      {fm_mainmenu, 'o', true, fm_options}, {fm_mainmenu, 'g', true, fm_options},
      {fm_mainmenu, 'l', true, fm_loadgame}, {fm_mainmenu, 'y', true, fm_newgame},
      {fm_options, 'n', true, fm_options},  // letters only on the main menu
      {fm_maplist, key_esc, false, fm_newgame}, {fm_options, key_esc, false, fm_mainmenu},
  };
  for (const Case& c : cases) {
    stage(0, c.page);
    c.press ? press(c.key) : release(c.key);
    EXPECT_EQ(frame_menu_id, c.after) << c.page << " " << c.key;
  }
}

TEST_F(Keys, MainMenuLettersQuit) {
  stage(0, fm_mainmenu);
  for (int32_t k : {'d', 'e'}) {
    exit_requested = 0;
    press(k);
    EXPECT_EQ(exit_requested, 1) << k;
  }
  exit_requested = 0;
  // The same letter on another page must not quit.
  stage(0, fm_options);
  press('d');
  EXPECT_EQ(exit_requested, 0);
}

TEST_F(Keys, CtrlASelectsTheSameTypeOfTheOwnerThatIsSeen) {
  unit(tank, 1, 1, 0);
  const int32_t first = unit(tank, 2, 2, 1);
  me().selection = {first};
  const int32_t seen = unit(tank, 3, 2, 1);
  unit(depot, 2, 3, 1);  // another type
  unit(tank, 7, 7, 1);   // not seen
  unit(tank, 3, 3, 1);
  // Placing units may have set scan counters, so they are cleared to leave just the cells chosen
  // below in sight.
  for (plrtyp& p : game.players)
    for (auto& counters : p.scan_counters) std::fill(counters.begin(), counters.end(), int16_t{0});
  // A cell's index is x + y * 8 on this map, so (3, 2) is 19. The depot's cell is seen as well, so
  // it is left out for its type alone, while the tanks on (7, 7) and (3, 3) are left out for not
  // being seen.
  for (int32_t cell : {2 + 2 * 8, 3 + 2 * 8, 2 + 3 * 8}) me().scan_counters[0][static_cast<size_t>(cell)] = 1;
  press('a', kf_ctrl);
  EXPECT_EQ(me().selection, (std::vector<int32_t>{first, seen}));
  EXPECT_EQ(me().selection_count, 2);
}

TEST_F(Keys, LockTogglesTheOtherPlayersUnitsAndEmptiesTheSelection) {
  const int32_t own = unit(tank, 1, 1, 0);
  const int32_t other = unit(tank, 2, 1, 1);
  me().selection = {own, other};
  me().selection_count = 2;
  press('l');
  // While the player's marking is off, the key marks nothing.
  EXPECT_EQ(game.units[static_cast<size_t>(other)]->marks[0], 0);  // Lock is off
  me().marking = 1;
  press('l');
  EXPECT_EQ(game.units[static_cast<size_t>(other)]->marks[0], 1);
  EXPECT_EQ(game.units[static_cast<size_t>(own)]->marks[0], 0);
  // An empty selection is one entry of -1 with a count of 1, not an empty list.
  EXPECT_EQ(me().selection, std::vector<int32_t>{-1});
  EXPECT_EQ(me().selection_count, 1);
}

TEST_F(Keys, FrameButtonsAndReports) {
  press('g');
  press('s');
  EXPECT_EQ(me().display_options[1], 1);
  EXPECT_EQ(me().display_options[7], 1);
  EXPECT_EQ(take(), (Calls{"snd 4", "snd 4"}));
  press('r');
  // Alt turns the reports key into rename, which sends nothing here, so one command is expected
  // from the two presses.
  press('r', kf_alt);  // renames instead, and no unit is selected
  EXPECT_EQ(take(), Calls{"cmd 102 10 0 0 0"});
}

TEST_F(Keys, RenameOpensOnlyForTheOwnUnit) {
  const int32_t other = unit(tank, 2, 1, 1);
  me().selection = {other};
  press('r', kf_alt);
  EXPECT_EQ(take(), Calls{});
  // The last argument selects the new unit, so it takes the place of the other player's tank.
  const int32_t u = unit(tank, 1, 1, 0, true);
  game.units[static_cast<size_t>(u)]->serial = 42;
  press('r', kf_alt);
  EXPECT_EQ(take(), Calls{"cmd 102 11 0 0 0"});
  // A unit without a name of its own starts with its type's display name.
  EXPECT_EQ(rename_text, "Tank");
  EXPECT_EQ(rename_serial_text, "42");
  kv_assign(game.units[static_cast<size_t>(u)]->own_name, "Bob");
  // The texts are filled when the dialog is opened, so it is opened again to pick up the new name.
  open_rename();
  EXPECT_EQ(rename_text, "Bob");
}

TEST_F(Keys, RenameSerialStaysWithinRange) {
  stage(1, dlg_rename);
  struct Case {
    int32_t start, key;
    uint32_t flags;
    int32_t after;
  };
  // Single steps stop at 0 and 999. A step of ten is taken whole or not at all: 988 goes to 998
  // and 11 to 1, but 989 and 10 stay.
  const Case cases[] = {
      {998, key_up, 0, 999},         {999, key_up, 0, 999},    {988, key_up, kf_shift, 998},
      {989, key_up, kf_shift, 989},  {1, key_down, 0, 0},      {0, key_down, 0, 0},
      {11, key_down, kf_shift, 1},   {10, key_down, kf_shift, 10},
  };
  for (const Case& c : cases) {
    rename_serial = c.start;
    press(c.key, c.flags);
    EXPECT_EQ(rename_serial, c.after) << c.start;
    EXPECT_EQ(rename_serial_text, std::to_string(c.after));
  }
}

TEST_F(Keys, BuildDialogSpeedsAndRows) {
  const int32_t factory = unit(depot, 1, 1, 0, true);
  // Two queue entries and three build rows set the last valid indexes, 1 and 2, that the table
  // tries to pass.
  game.units[static_cast<size_t>(factory)]->queue_length = 2;
  stage(1, dlg_build);
  menus.bm_count = 3;
  struct Case {
    int32_t speed, sel, queue_sel, key;
    uint32_t flags;
    Calls calls;
  };
  // Digits 1, 2 and 3 stand for speeds 1, 2 and 4, so '3' sends 4; right doubles the speed and
  // left halves it. Shift with a digit sets the command's second argument. Plain arrows move in
  // the build rows and Shift with an arrow in the queue. A key that would change nothing sends
  // nothing.
  const Case cases[] = {
      {1, 0, 0, '3', 0, {"cmd 21 4 0 0 0", "snd 5"}},
      {1, 0, 0, '3', kf_shift, {"cmd 21 4 1 0 0", "snd 5"}},
      {2, 0, 0, '2', 0, {}},  // the speed it has already
      {2, 0, 0, key_right, 0, {"cmd 21 4 0 0 0", "snd 5"}},
      {4, 0, 0, key_right, 0, {}},
      {4, 0, 0, key_left, 0, {"cmd 21 2 0 0 0", "snd 5"}},
      {1, 0, 0, key_space, 0, {"cmd 23 0 0 0 0", "snd 2"}},
      {1, 0, 0, key_delete, 0, {"cmd 16 0 0 0 0", "snd 2"}},
      {1, 0, 0, key_up, 0, {}},
      {1, 2, 0, key_down, 0, {}},
      {1, 1, 0, key_down, 0, {"cmd 22 2 0 0 0", "snd 1"}},
      {1, 0, 1, key_down, kf_shift, {}},
      {1, 0, 1, key_up, kf_shift, {"cmd 20 0 0 0 0", "snd 1"}},
  };
  for (const Case& c : cases) {
    menus.bm_speed = c.speed;
    menus.bm_sel = c.sel;
    menus.bq_sel = c.queue_sel;
    press(c.key, c.flags);
    EXPECT_EQ(take(), c.calls) << c.key << " " << c.speed;
  }
  // Selecting the tank leaves the dialog up but makes the queue keys act on a unit without a
  // queue.
  unit(tank, 3, 3, 0, true);  // a mobile builder has no queue of its own
  press(key_delete);
  press(key_up, kf_shift);
  EXPECT_EQ(take(), Calls{});
}

TEST_F(Keys, DebugKeysNeedTheDebugRule) {
  const int32_t u = unit(tank, 1, 1, 0, true);
  const int32_t v = unit(tank, 2, 2, 1);
  see_all = 0;
  // The first round runs with the debug rule off and must leave the unit, the password rule and
  // the view as they were.
  release('b', kf_alt | kf_shift);
  release('p', kf_alt);
  press('o', kf_alt);
  EXPECT_EQ(game.units[static_cast<size_t>(u)]->doomed, 0);
  EXPECT_EQ(game.rules.no_password, 0);
  EXPECT_EQ(see_all, 0);
  game.rules.debug = 1;
  release('p', kf_alt);
  press('o', kf_alt);
  press('k', kf_alt);
  EXPECT_EQ(game.rules.no_password, 1);
  EXPECT_EQ(see_all, 1);
  EXPECT_EQ(sysrec.realtime_debug, 1);
  // Use of a debug key is logged with the player's name.
  EXPECT_NE(log_text().find("Debug key Alt+P used by plr1"), std::string::npos);
  EXPECT_NE(log_text().find("Debug key Alt+O used by plr1"), std::string::npos);
  release('b', kf_alt | kf_shift);
  EXPECT_EQ(game.units[static_cast<size_t>(u)]->doomed, 1);
  // The key dooms units of both players, not just the selected one.
  EXPECT_EQ(game.units[static_cast<size_t>(v)]->doomed, 1);
  see_all = 0;
}

}  // namespace
