/*
 * Checks the choice of a landing place. TestLanding takes the corners of a block, here three by
 * three cells around a centre, and answers whether it fits, with a reason. LandPlayer works for
 * the current player: it stores an accepted centre and sends a command, or explains the refusal on
 * the status line. Closeness to other landings is no refusal but a mark in sysrec, a global that
 * the tests reset between calls.
 */
#include "core/rules/landing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/rules/deployment.h"
#include "foundation/text/cp1251.h"
#include "support/core_fixture.h"

namespace {

using calls = std::vector<std::string>;

struct Landing : testing::Test {
  void SetUp() override {
    fixture_map({
        "............................................",
        "............................................",
        "............................................",
        "......#.....................................",
        "............................................",
        "............................................",
        "............................................",
        "............................................",
    });
    // Hook calls are kept as text in fixture_hook_calls, which lets a test see whether a command
    // was sent.
    fixture_record_hooks();
    fixture_players(3);
  }
  void TearDown() override { fixture_clear(); }

  static void landed_at(int p, int16_t x, int16_t y) {
    game.players[p].landed = 1;
    game.players[p].landing_cell_x = x;
    game.players[p].landing_cell_y = y;
  }
};

TEST_F(Landing, TheBlockMustLieOnTheMapClearOfBlockedCells) {
  // The map is 44 by 8 cells with (6, 3) blocked. The blocks around (5, 4) and (7, 2) touch that
  // cell with one corner each, and the two that fit reach exactly into corners of the map: the one
  // around (42, 6) ends at (43, 7).
  struct refusal {
    int x, y;
    bool ok;
    int reason;
  } cases[] = {
      {0, 5, false, landing_off_map},   // reaches x = -1
      {43, 5, false, landing_off_map},  // reaches the column past the right edge
      {10, 7, false, landing_off_map},  // reaches the row below the map
      {5, 4, false, landing_on_blocked}, {7, 2, false, landing_on_blocked},
      {1, 1, true, landing_fits},        {42, 6, true, landing_fits},
  };
  for (const refusal& c : cases) {
    // A value that no row expects, so a reason left unwritten would show, for a block that fits as
    // well.
    int32_t reason = -7;
    EXPECT_EQ(TestLanding(c.x - 1, c.y - 1, c.x + 1, c.y + 1, 0, reason, false), c.ok)
        << c.x << "," << c.y;
    EXPECT_EQ(reason, c.reason) << c.x << "," << c.y;
  }
}

TEST_F(Landing, LandPlayerStoresTheChoiceAndEndsTheTurn) {
  game.current_player = 1;
  EXPECT_FALSE(LandPlayer(0, 5));
  EXPECT_EQ(menus.status_line.text, "Посадка за край карты не допустима."_cp);
  EXPECT_EQ(menus.status_line.kind, 0);
  EXPECT_EQ(menus.status_line.shown, 1);
  menus.status_line = {};
  EXPECT_FALSE(LandPlayer(6, 4));
  EXPECT_EQ(menus.status_line.text, "Посадка на препятствия не допустима."_cp);
  EXPECT_FALSE(LandPlayer(100, 100));  // the built-in player's cell, off this map
  // Three refusals in a row have sent no command and left the player without a landing cell.
  EXPECT_TRUE(fixture_hook_calls.empty());
  EXPECT_FALSE(game.players[1].landed);
  EXPECT_EQ(game.players[1].landing_cell_x, no_landing_cell);

  EXPECT_TRUE(LandPlayer(12, 3));
  const plrtyp& pl = game.players[1];
  EXPECT_EQ(pl.landed, 1);
  EXPECT_EQ(pl.landing_cell_x, 12);
  EXPECT_EQ(pl.landing_cell_y, 3);
  // The view offset is the landing cell negated.
  EXPECT_EQ(pl.view_x, -12);
  EXPECT_EQ(pl.view_y, -3);
  EXPECT_FLOAT_EQ(pl.zoom, 1.0f);
  EXPECT_EQ(fixture_hook_calls, (calls{"do_command 9 0 0 0 0"}));
  EXPECT_FALSE(game.players[0].landed);
}

TEST_F(Landing, CentresCloserThanTwentyCellsAreTooClose) {
  landed_at(1, 10, 4);
  int32_t reason = 0;
  // Centre (29, 4): 19 cells from player 1.
  EXPECT_TRUE(TestLanding(28, 3, 30, 5, 0, reason, true));
  // The distance of 29 - 10 = 19 sets the mark, yet the call returned true: being too close does
  // not forbid the landing.
  EXPECT_EQ(sysrec.landings_too_close, 1);
  sysrec.landings_too_close = 0;
  EXPECT_TRUE(TestLanding(29, 3, 31, 5, 0, reason, true));  // 20 cells
  EXPECT_EQ(sysrec.landings_too_close, 0);
  EXPECT_TRUE(TestLanding(28, 3, 30, 5, 0, reason, false));  // not asked
  EXPECT_EQ(sysrec.landings_too_close, 0);
  EXPECT_TRUE(TestLanding(9, 3, 11, 5, 1, reason, true));  // his own landing
  EXPECT_EQ(sysrec.landings_too_close, 0);
  landed_at(2, 12, 4);
  game.players[2].landed = 0;  // chosen but not landed: does not count
  EXPECT_TRUE(TestLanding(9, 3, 11, 5, 1, reason, true));
  EXPECT_EQ(sysrec.landings_too_close, 0);

  // The test-only deployment runs the same test and places nothing.
  landed_at(0, 27, 4);
  // Player 0 at (27, 4) is 17 cells from player 1, so the mark is set again, while the unit count
  // stays at 0.
  DeployPlayer(0, true);
  EXPECT_EQ(sysrec.landings_too_close, 1);
  EXPECT_EQ(game.unit_slot_count, 0);
}

}  // namespace
