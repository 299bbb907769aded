/*
 * Checks what happens when a moving unit meets something on its way: a cell another unit is about
 * to take, a hidden enemy or an enemy mine. Each test draws a small map with move_world, places
 * units, and then either gives orders and runs frames or calls the rule directly. The units live
 * in the global game record, so the results are read back from there by id once the frames have
 * run.
 */
#include "core/rules/encounters.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/model/game_records.h"
#include "core/model/player_log.h"
#include "core/model/unit_checks.h"
#include "core/rules/movement.h"
#include "move_fixture.h"
#include "support/core_fixture.h"

namespace {

using cell = map_cell;

using Encounters = move_test;

// A walks from (0, 1) to (2, 1) through (1, 1), the destination of B, which
// is on its way there from the east.
TEST_F(Encounters, CellAboutToBeReachedStopsTheMoverForGood) {
  move_world({".....", ".....", "....."});
  int32_t a = place(tank, 0, 1);
  int32_t b = place(tank, 4, 1);
  order_move(a, 2, 1);
  order_move(b, 1, 1);
  frame(dt60);
  EXPECT_EQ(where(a), cell({0, 1}));
  EXPECT_FALSE(game.units[a]->moving);
  EXPECT_TRUE(game.units[b]->moving);
  // The full 100 shows that the cell was refused before any step was paid for.
  EXPECT_EQ(game.units[a]->current_values.speed, 100);
}

TEST_F(Encounters, AboutToBlockPassWatchesTheLastFourSteps) {
  move_world({"........"});
  int32_t a = place(tank, 0, 0);
  int32_t b = place(tank, 7, 0);
  typunits& u = *game.units[b];
  // The route is written by hand so that the step counters can be set exactly. With 8 steps, index
  // 3 leaves five to go and the cell still counts as open, while index 4 leaves four and it counts
  // as taken.
  u.moving = 1, u.destination_x = 1, u.destination_y = 0;
  u.step_count = 8;
  u.step_index = 3;
  EXPECT_FALSE(about_to_block_pass(1, 0, a));
  u.step_index = 4;
  EXPECT_TRUE(about_to_block_pass(1, 0, a));
  EXPECT_FALSE(about_to_block_pass(2, 0, a));
  EXPECT_FALSE(about_to_block_pass(1, 0, b));  // its own destination
  EXPECT_FALSE(about_to_block_pass(1, 0, 99));
  // A paused unit is not about to arrive, so the same cell at the same step no longer counts.
  u.paused = 1;
  EXPECT_FALSE(about_to_block_pass(1, 0, a));
}

// The coaster's corridor crosses coast at (2, 1), where the hidden land unit
// in (1, 1) cannot go; its one way out is (1, 0).
TEST_F(Encounters, HiddenUnitInTheWayStepsAside) {
  move_world({"#.###", "..,..", "#####"});
  int32_t h = place(stealth, 1, 1, 1);
  int32_t a = place(coaster, 0, 1);
  order_move(a, 4, 1);
  frame(dt60);
  EXPECT_EQ(where(h), cell({1, 0}));
  // The straight step up costs 10 of the 100 points, and the unit stays undetected by the mover's
  // owner.
  EXPECT_EQ(game.units[h]->current_values.speed, 90);
  EXPECT_EQ(game.units[h]->body_direction, 0);
  EXPECT_EQ(game.units[h]->detected[0], 0);
  EXPECT_TRUE(game.units[a]->moving);
  EXPECT_FALSE(game.units[a]->in_transit);
  EXPECT_TRUE(game.tracks.empty());
  EXPECT_EQ(fixture_cell(1, 0), std::vector<int32_t>{h});
  run_until_still(a, dt60);
  EXPECT_EQ(where(a), cell({4, 1}));
}

TEST_F(Encounters, HiddenUnitThatCannotStepAsideIsRevealed) {
  // Two ways of being stuck: with tired false there is no free cell to step to, with tired true
  // (1, 0) is open but no points are left to reach it.
  for (bool tired : {false, true}) {
    SCOPED_TRACE(tired);
    move_world({tired ? "#.###" : "#####", "..,..", "#####"});
    int32_t h = place(stealth, 1, 1, 1);
    typunits& hidden = *game.units[h];
    if (tired) hidden.current_values.speed = 0;
    hidden.moving = hidden.paused = hidden.exposed = 1;  // waiting on a path of its own
    hidden.path = {prec{1, 1, 0, 0, 0}};
    hidden.step_count = 1;
    int32_t a = place(coaster, 0, 1);
    order_move(a, 4, 1);
    frame(dt60);
    EXPECT_EQ(where(h), cell({1, 1}));
    EXPECT_EQ(game.units[h]->detected[0], 2);
    // Being revealed also ends the unit's exposure and its own paused move.
    EXPECT_FALSE(game.units[h]->exposed);
    EXPECT_FALSE(game.units[h]->moving);
    // The mover searches again and now sees the revealed unit: with the
    // cell above free it goes round, else its route leads through the unit
    // and it gives up at that step.
    EXPECT_TRUE(game.units[a]->moving);
    EXPECT_EQ(game.units[a]->step_count, 0);
    run_until_still(a, dt60, 300);
    EXPECT_EQ(where(a), tired ? cell({4, 1}) : cell({0, 1}));
    EXPECT_FALSE(game.units[a]->moving);
  }
}

TEST_F(Encounters, EnemyMineGoesOffUnderTheUnit) {
  for (bool at_end : {false, true}) {
    SCOPED_TRACE(at_end);
    move_world({".....", ".....", "....."});
    int32_t m = place(mine, 2, 1, 1);
    int32_t own_mine = place(mine, 1, 1, 0);
    int32_t t = place(tank, 0, 1);
    // The order ends on the mine's cell or two cells past it. The tank must stop at (2, 1) in both
    // cases, after crossing its owner's mine at (1, 1) unharmed.
    order_move(t, at_end ? 2 : 4, 1);
    run_until_still(t, dt60);
    EXPECT_EQ(where(t), cell({2, 1}));
    EXPECT_FALSE(game.units[own_mine]->doomed);
    EXPECT_TRUE(game.units[m]->doomed);
    EXPECT_EQ(game.units[m]->detected[0], 2);
    ASSERT_EQ(game.players[1].message_log.size(), 1u);
    EXPECT_EQ(game.players[1].message_log[0].kind, msg_unit_destroyed);
    // Stopping on the mine does not count as finishing the order, even where that cell was the
    // destination.
    EXPECT_TRUE(orders_done.empty());
  }
}

TEST_F(Encounters, MinesSpareAircraftAndDisarmedMinesSpareEveryone) {
  move_world({"...", "..."});
  int32_t m = place(mine, 1, 0, 1);
  int32_t p = place(plane, 1, 0);
  EXPECT_FALSE(MineTrap(p));
  int32_t t = place(tank, 1, 0);
  game.units[m]->armed = 0;
  EXPECT_FALSE(MineTrap(t));
  game.units[m]->armed = 1;
  EXPECT_TRUE(MineTrap(t));
  EXPECT_EQ(game.players[1].message_log.back().kind, msg_unit_destroyed);
  EXPECT_EQ(game.players[1].message_log.back().first_unit[0], 1);
}

TEST_F(Encounters, EvadeNeedsPointsForTheStepItDraws) {
  // Only (2, 1) is open, so there is a single step to choose and it costs 10: 9 points refuse it,
  // 10 are used up to the last.
  move_world({"###", "#..", "###"});
  int32_t h = place(stealth, 1, 1, 1);
  game.units[h]->current_values.speed = 9;
  EXPECT_FALSE(Evade(h));
  EXPECT_EQ(where(h), cell({1, 1}));
  game.units[h]->current_values.speed = 10;
  EXPECT_TRUE(Evade(h));
  EXPECT_EQ(where(h), cell({2, 1}));
  EXPECT_EQ(game.units[h]->current_values.speed, 0);
}

}  // namespace
