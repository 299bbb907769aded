/*
 * Draws the page shown between two players' turns and reads it back from the screen's pixels: the
 * player table, the password prompt and the darkened panel. Each test prepares players through the
 * Handover fixture, changes a few fields, calls draw_etmnu() and compares the texts or colours
 * found at fixed places. The casualty tests also ask player_casualties() directly, and the last
 * test runs whole handovers, from end_turn_from_map() to accept_turn_password(). Since the page is
 * drawn from global game state, anything a test changes outside the fixture's own care has to be
 * put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "foundation/codecs/md5.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/view/screens/player_list.h"
#include "report_scene.h"
#include "support/core_fixture.h"

namespace {

// On the 800 x 600 screen the panel's corner is (100, 100) and the table's
// (110, 205), 580 x 275. Row i's texts are at y + 22 + 20 i; the columns
// start at 0, 100, 200, 280 and 380 with texts 10 pixels in (25 for names).
constexpr int32_t ox = 100, oy = 100, tx = 110, ty = 205, tw = 580, th = 275;
constexpr uint8_t header_ink = 162, row_ink = 165, line_colour = 4;

int32_t row_y(int32_t i) { return ty + 22 + 20 * i; }

// Puts the game in state 2 on the main menu page, with the password box pointing at a member of
// the fixture. That pointer is cleared in TearDown(), before the box itself is destroyed. The
// frame time is saved when the fixture is constructed, because the paging test moves it.
struct Handover : ReportScene {
  inputbox_type box;
  double saved_time = frame_time;
  void SetUp() override {
    ReportScene::SetUp();
    game.game_state = 2;
    frame_menu_id = fm_mainmenu;
    pass_inputbox = &box;
  }
  void TearDown() override {
    pass_inputbox = nullptr;
    frame_time = saved_time;
    ReportScene::TearDown();
  }
  // Starts with everyone landed and set up, so a test only has to change the players it is about.
  // Player indexes count from 0, while the names shown count from 1: player(1) is "plr2".
  void players(int32_t n, int32_t current) {
    fixture_players(n);
    game.current_player = current;
    for (int32_t p = 0; p < n; ++p) player(p).landed = player(p).setup_done = 1;
  }
  // Row i as "name|turn losses|casualties|landing|status".
  std::string row(int32_t i) const {
    // Texts are found by position and ink, so a row nobody occupies reads as four bare separators,
    // "||||".
    std::string s = text_at(tx + 25, row_y(i), row_ink);
    for (int32_t x : {tx + 110, tx + 210, tx + 290, tx + 390}) s += "|" + text_at(x, row_y(i), row_ink);
    return s;
  }
  void draw() {
    // Without clearing, texts left by an earlier case would still be found in rows that the new
    // one leaves empty.
    clear_screen();
    draw_etmnu(&screen);
  }
};

// The player record holds the password as the hex text of its MD5 digest, the form that
// accept_turn_password() is tested against below.
void set_password(plrtyp& p, const std::string& password) {
  md5_digest d;
  md5_string(d, password);
  kv_assign(p.password_digest, md5_hex(d));
}

// The status follows a player's place in the turn. With player 2 of 4 current, the list wraps as
// plr3, plr4, plr1, plr2: the first has just completed, the second is next, and the wrapped ones
// have already moved. With player 0 of 3 current, plr3 has not wrapped and is still waiting. One
// player who has not landed switches the status words of all rows to the landing set, while the
// landing column shows each player's own flag.
TEST_F(Handover, RowsRunInTurnOrderFromTheCurrentPlayerWithTheirStatus) {
  struct Case {
    int32_t count, current, not_landed;
    std::vector<std::string> rows;
  } cases[] = {
      {4, 2, -1,
       {"plr3|N/A|0 (0)|pl-landing-yes|pl-status-completed", "plr4|N/A|0 (0)|pl-landing-yes|pl-status-next",
        "plr1|N/A|0 (0)|pl-landing-yes|pl-status-complete", "plr2|N/A|0 (0)|pl-landing-yes|pl-status-complete"}},
      {4, 2, 1,
       {"plr3|N/A|0 (0)|pl-landing-yes|pl-status-landed", "plr4|N/A|0 (0)|pl-landing-yes|pl-status-next-landing",
        "plr1|N/A|0 (0)|pl-landing-yes|pl-status-landed", "plr2|N/A|0 (0)|pl-landing-no|pl-status-landed"}},
      {3, 0, -1,
       {"plr1|N/A|0 (0)|pl-landing-yes|pl-status-completed", "plr2|N/A|0 (0)|pl-landing-yes|pl-status-next",
        "plr3|N/A|0 (0)|pl-landing-yes|pl-status-waiting"}},
      {3, 0, 2,
       {"plr1|N/A|0 (0)|pl-landing-yes|pl-status-landed", "plr2|N/A|0 (0)|pl-landing-yes|pl-status-next-landing",
        "plr3|N/A|0 (0)|pl-landing-no|pl-status-waiting-landing"}},
  };
  for (const Case& c : cases) {
    players(c.count, c.current);
    if (c.not_landed >= 0) player(c.not_landed).landed = 0;
    draw();
    for (int32_t i = 0; i < c.count; ++i) EXPECT_EQ(row(i), c.rows[static_cast<size_t>(i)]) << c.current << " row " << i;
    // The row below the last player must be empty, so no player is listed twice.
    EXPECT_EQ(row(c.count), "||||");
  }
}

TEST_F(Handover, ASurrenderedPlayerIsListedAsLostNotWaiting) {
  players(4, 1);
  // Surrender outranks the place in the turn, for the current player as well as for plr4, who
  // would otherwise be waiting.
  player(1).surrendered = 1;  // surrendered in his turn: the move passes on
  player(3).surrendered = 1;
  draw();
  EXPECT_EQ(row(0), "plr2|N/A|0 (0)|pl-landing-yes|lmt-plr-lost");
  EXPECT_EQ(row(1), "plr3|N/A|0 (0)|pl-landing-yes|pl-status-next");
  EXPECT_EQ(row(2), "plr4|N/A|0 (0)|pl-landing-yes|lmt-plr-lost");
  EXPECT_EQ(row(3), "plr1|N/A|0 (0)|pl-landing-yes|pl-status-complete");
}

TEST_F(Handover, TheTableHasItsHeaderBandsColumnsAndColourMarks) {
  players(2, 0);
  // Row 1 begins at ty + 15 + 20 = ty + 35, so its mark begins 5 lower at ty + 40. All 100 pixels
  // must have this colour, which no band uses.
  player(1).colour_number = 77;
  draw();
  const std::vector<std::string> headers = {"pl-gamer", "pl-turnloses", "rp-casualties", "pl-landing", "pl-status"};
  EXPECT_EQ(texts_in(tx, ty + 1, tx + tw - 1, ty + 14, header_ink), headers);
  EXPECT_EQ(at(tx + tw, ty + 15), line_colour);  // the bands cover the rest of the header line
  // Every one of the 13 bands has its own colour, the empty ones too.
  for (int32_t i = 0; i < 13; ++i) EXPECT_EQ(at(tx + 5, ty + 16 + 20 * i), 190 + i) << i;
  // The 15 pixel header and 13 bands of 20 make up the height of 275. Samples every 25 pixels,
  // both ends included, show that the column lines run through the header and all bands.
  for (int32_t c : {0, 100, 200, 280, 380})
    for (int32_t y = ty; y <= ty + th; y += 25) EXPECT_EQ(at(tx + c, y), line_colour) << c << " " << y;
  // The colour mark of row 1 (player 1), 10 x 10 at (x + 10, row top + 5).
  EXPECT_EQ(count(77, tx + 10, ty + 40, tx + 19, ty + 49), 100);
}

TEST_F(Handover, ANameWithHashMarksShowsUnchanged) {
  players(2, 0);
  // The hash marks must come out as ordinary characters in both places where the name is drawn,
  // the table row and the prompt.
  kv_assign(player(1).name, "Ivan#1#");
  draw();
  EXPECT_EQ(text_at(tx + 25, row_y(1), row_ink), "Ivan#1#");
  EXPECT_EQ(text_at(ox + 214, oy + 35, header_ink), "Ivan#1#im-your-pass");
}

TEST_F(Handover, MoreThanThirteenPlayersArePagedInsideThePanel) {
  // Twenty players need a page of 13 and a page of 7. The order still starts at the current
  // player, so plr19 leads and the second page goes on with plr12. Unpaged, the twentieth row
  // would stand at 227 + 20 * 19 = 607, below the 600 pixel screen.
  players(20, 18);
  struct Case {
    double time;
    std::vector<std::string> names;  // rows 0.. of the page
  } cases[] = {
      {0, {"plr19", "plr20", "plr1", "plr2", "plr3", "plr4", "plr5", "plr6", "plr7", "plr8", "plr9", "plr10", "plr11"}},
      {4.5, {"plr12", "plr13", "plr14", "plr15", "plr16", "plr17", "plr18"}},
      {8.1, {"plr19", "plr20", "plr1", "plr2", "plr3", "plr4", "plr5", "plr6", "plr7", "plr8", "plr9", "plr10", "plr11"}},
  };
  for (const Case& c : cases) {
    // The page shown depends on the frame time alone: 4.5 gives the second page, and 8.1 is back
    // at the first.
    frame_time = c.time;
    draw();
    std::vector<std::string> names;
    for (int32_t i = 0; i < 13; ++i)
      if (std::string n = text_at(tx + 25, row_y(i), row_ink); !n.empty()) names.push_back(n);
    EXPECT_EQ(names, c.names) << c.time;
    EXPECT_EQ(at(tx + 5, ty + 16 + 20 * 12), 190 + 12);
    // Every pixel below the table is still 0, so nothing was drawn past its lower edge.
    EXPECT_EQ(count(0, 0, ty + th + 1, scene_w - 1, scene_h - 1), scene_w * (scene_h - ty - th - 1)) << c.time;
  }
}

TEST_F(Handover, CasualtiesCountLossesTheCoreRecordedOfTypesThatCount) {
  add_type("tank", 10);
  add_type("scout", 3);
  add_type("mine", 2, {8});
  add_type("road", 10, {4});
  add_type("spark", 10, {28});
  players(3, 0);
  // The losses are made by deleting units through the core, so the test covers its recording as
  // well as the sum. Two tanks at 10 and the mine at 2 give player 1 three losses worth 22; the
  // scout, the road and the spark are left out.
  for (const char* t : {"tank", "tank", "scout", "mine", "road", "spark"}) core_delete_unit(unit(t, 2, 2, 1), false, true);
  core_delete_unit(unit("tank", 3, 3, 2), false, true);
  // Starting from -1 shows that both results are written, even when they are 0.
  int32_t n = -1, cost = -1;
  player_casualties(1, n, cost);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(cost, 22);
  player_casualties(25, n, cost);  // names no player
  EXPECT_EQ(n + cost, 0);
  draw();
  EXPECT_EQ(text_at(tx + 210, row_y(0), row_ink), "0 (0)");
  EXPECT_EQ(text_at(tx + 210, row_y(1), row_ink), "3 (22)");
  EXPECT_EQ(text_at(tx + 210, row_y(2), row_ink), "1 (10)");
}

TEST_F(Handover, AShortLostListFromASaveCountsAsNoLoss) {
  add_type("tank", 10);
  players(3, 0);
  // The list has one entry for three players. Player 0 gets its 4, and player 2, past the end,
  // must count as 0.
  sysrec.unit_type_table[0].lost = {4};
  int32_t n = -1, cost = -1;
  player_casualties(0, n, cost);
  EXPECT_EQ(n, 4);
  player_casualties(2, n, cost);
  EXPECT_EQ(n + cost, 0);
}

TEST_F(Handover, ThePasswordBoxAndPromptFollowTheNextPlayer) {
  // The box opens only if the next player is set up and passwords are in use. The prompt depends
  // on the set-up alone, so it still shows when passwords are off.
  struct Case {
    uint8_t setup_done, no_password;
    bool enabled;
    std::string prompt;
  } cases[] = {{1, 0, true, "plr2im-your-pass"}, {0, 0, false, ""}, {1, 1, false, "plr2im-your-pass"}};
  for (const Case& c : cases) {
    players(3, 0);
    player(1).setup_done = c.setup_done;
    game.rules.no_password = c.no_password;
    // Set to the opposite beforehand, so the check fails if drawing leaves the box untouched.
    box.enabled = !c.enabled;
    draw();
    EXPECT_EQ(box.enabled, c.enabled) << int{c.setup_done} << int{c.no_password};
    EXPECT_EQ(text_at(ox + 214, oy + 35, header_ink), c.prompt);
  }
}

TEST_F(Handover, ThePanelIsDarkenedOnlyWhileTheBackgroundIsAsked) {
  players(2, 0);
  screen_bg[2][fm_mainmenu] = screen_bg_panel;
  const uint8_t saved = color_tables[0][50];
  // Darkening maps each pixel through this table, so a 50 inside the panel turns into 7. The entry
  // is shared and is restored at the end.
  color_tables[0][50] = 7;
  for (uint8_t ask : {1, 0}) {
    clear_screen();
    std::fill(screen.pixels, screen.pixels + scene_w * scene_h, uint8_t{50});
    bg_redraw = ask;
    // Called directly, because draw() would clear the screen and wipe out the fill of 50 that the
    // checks compare with.
    draw_etmnu(&screen);
    EXPECT_EQ(at(ox + 50, oy + 60), ask ? 7 : 50);
    EXPECT_EQ(at(ox - 1, oy + 60), 50);
    EXPECT_EQ(at(ox, oy + 60), ask ? 5 : 50);
    EXPECT_EQ(at(ox + 600, oy + 399), ask ? 5 : 50);
    // Drawing uses up the request, so the panel is not darkened again on the next frame.
    EXPECT_EQ(bg_redraw, 0);
  }
  color_tables[0][50] = saved;
  screen_bg[2][fm_mainmenu] = screen_bg_none;
}

// Each round ends a turn, tries the password of the player who just moved, then the next player's.
// The wrong one leaves the state and current player as they were and raises the error box; the
// right one returns to state 1 with the next player current.
TEST_F(Handover, ThreePlayersHandTheMoveOnWithTheirPasswords) {
  players(3, 0);
  game.game_state = 1;
  const char* passwords[] = {"alpha", "beta", "gamma"};
  for (int32_t p = 0; p < 3; ++p) set_password(player(p), passwords[p]);
  mapview.max_zoom = 2;
  struct Step {
    std::string prompt;
    std::vector<std::string> statuses;
  } steps[] = {
      {"plr2im-your-pass", {"plr1|pl-status-completed", "plr2|pl-status-next", "plr3|pl-status-waiting"}},
      {"plr3im-your-pass", {"plr2|pl-status-completed", "plr3|pl-status-next", "plr1|pl-status-complete"}},
      {"plr1im-your-pass", {"plr3|pl-status-completed", "plr1|pl-status-next", "plr2|pl-status-complete"}},
  };
  for (int32_t s = 0; s < 3; ++s) {
    // The last round wraps round: mover 2 hands over to (2 + 1) % 3 = 0.
    const int32_t mover = s, next = (s + 1) % 3;
    end_turn_from_map();
    ASSERT_EQ(game.game_state, 2) << s;
    draw();
    EXPECT_EQ(text_at(ox + 214, oy + 35, header_ink), steps[s].prompt);
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(text_at(tx + 25, row_y(i), row_ink) + "|" + text_at(tx + 390, row_y(i), row_ink), steps[s].statuses[i]);
    handover_password_text = passwords[mover];  // the one who just moved
    accept_turn_password();
    EXPECT_EQ(game.game_state, 2);
    EXPECT_EQ(game.current_player, mover);
    EXPECT_EQ(error_box_text, "warn-wrong-pass");
    // The error of the wrong try is removed, so the check after the right password sees only what
    // that try did.
    error_box_shown = 0;
    error_box_text.clear();
    handover_password_text = passwords[next];
    accept_turn_password();
    EXPECT_EQ(game.game_state, 1) << s;
    EXPECT_EQ(game.current_player, next);
    EXPECT_EQ(error_box_shown, 0);
  }
  // The move has come back to plr1, so the game is now in turn 2.
  EXPECT_EQ(game.turn, 2);
}

}  // namespace
