/*
 * Runs units through whole moves and checks where they end up, what they paid and whom they
 * alerted. A test builds a world, places units and gives an order; CalcMoves then plans the route
 * into the unit's path, and later frames walk it step by step. The route starts with the unit's
 * own cell, so path[1] is the first step. A unit that can't pay keeps its route and waits paused,
 * while one whose way is refused loses the route and stops.
 */
#include "core/rules/movement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_table.h"
#include "core/rules/path_search.h"
#include "move_fixture.h"
#include "support/core_fixture.h"
#include "support/test_support.h"

namespace {

using cell = map_cell;

// A reference into the unit's record, in tenths of a movement point.
int16_t& speed(int32_t u) { return game.units[u]->current_values.speed; }

std::vector<uint8_t> kinds_of(int32_t player) {
  std::vector<uint8_t> k;
  for (const logmsgtyp& m : game.players[player].message_log) k.push_back(m.kind);
  return k;
}

using Movement = move_test;

// Three straight steps at 10 each take the speed from 100 to 70. The direction 2 is to the right.
TEST_F(Movement, UnitWalksItsPathCellByCell) {
  move_world({"......", "......", "......"});
  int32_t t = place(tank, 0, 1);
  order_move(t, 3, 1);
  int32_t frames = run_until_still(t, dt60);
  // Fewer than the limit means the unit really stopped and the loop did not just run out.
  EXPECT_LT(frames, 2000);
  EXPECT_EQ(where(t), cell({3, 1}));
  EXPECT_EQ(speed(t), 100 - 30);
  EXPECT_EQ(game.units[t]->body_direction, 2);
  EXPECT_EQ(game.units[t]->step_count, 0);
  EXPECT_FALSE(game.units[t]->in_transit);
  EXPECT_EQ(fixture_cell(0, 1), std::vector<int32_t>{});
  EXPECT_EQ(fixture_cell(3, 1), std::vector<int32_t>{t});
  EXPECT_EQ(orders_done, std::vector<int32_t>{t});
  // The owner's scan (radius 2) went along: base 1 everywhere plus the tank.
  const auto& all = game.players[0].scan_counters[0];
  // From (3, 1) a radius of 2 reaches column 5, which goes from 1 to 2. Column 0 is three cells
  // away and is back at its base of 1.
  EXPECT_EQ(all[5 + 6 * 1], 2);
  EXPECT_EQ(all[0 + 6 * 1], 1);
  // Each step leaves a mark on leaving (frame 4) and on entering (frame 0).
  ASSERT_EQ(game.tracks.size(), 6u);
  std::vector<std::vector<int>> marks;
  for (const trktyp& m : game.tracks) marks.push_back({m.x, m.y, m.frame});
  EXPECT_EQ(marks, (std::vector<std::vector<int>>{
                       {0, 1, 4}, {1, 1, 0}, {1, 1, 4}, {2, 1, 0}, {2, 1, 4}, {3, 1, 0}}));
  // The other player saw it arrive.
  EXPECT_EQ(kinds_of(1), std::vector<uint8_t>{msg_seen_moved});
}

TEST_F(Movement, StepsNeedMovementPointsAndFuel) {
  struct points_case {
    const char* name;
    int16_t speed;
    int16_t max_fuel, fuel;
    bool fuel_rule;
    cell target;
    cell stop;     // where the unit ends up waiting or arriving
    int16_t left;  // speed left
    bool arrived;
  };
  // With 15 tenths the first step leaves 5, too little for the second, so the tank waits at (1,
  // 1). A maximum fuel of 0 means the unit has no tank and the rule doesn't apply. Fuel 9 can't
  // pay for even one step, and then no speed is taken either.
  const points_case cases[] = {
      {"one straight step of 15", 15, 0, 0, false, {3, 1}, {1, 1}, 5, false},
      {"diagonal from 100", 100, 0, 0, false, {1, 2}, {1, 2}, 86, true},
      {"no tank ignores the fuel rule", 100, 0, 0, true, {2, 1}, {2, 1}, 80, true},
      {"fuel 9 cannot pay 10", 100, 5, 9, true, {2, 1}, {0, 1}, 100, false},
  };
  for (const points_case& c : cases) {
    SCOPED_TRACE(c.name);
    move_world({"....", "....", "...."});
    game.rules.fuel = c.fuel_rule;
    int32_t t = place(tank, 0, 1);
    typunits& u = *game.units[t];
    u.current_values.speed = c.speed;
    u.maximum_values.fuel = c.max_fuel;
    u.current_values.fuel = c.fuel;
    order_move(t, c.target.x, c.target.y);
    // Stops on paused as well, since a waiting unit keeps moving set and would otherwise use up
    // all the frames.
    for (int i = 0; i < 300 && u.moving && !u.paused; ++i) frame(dt60);
    EXPECT_EQ(where(t), c.stop);
    EXPECT_EQ(u.current_values.speed, c.left);
    EXPECT_EQ(orders_done.size(), c.arrived ? 1u : 0u);
    if (!c.arrived) {
      EXPECT_TRUE(u.moving && u.paused);  // waits for the next turn with its path
      EXPECT_GT(u.step_count, 0);
    }
  }
}

// The rule for fuel is on and there is a tank and shots to lose, so unchanged values can only come
// from the debug switch.
TEST_F(Movement, RealtimeDebugSpendsNothing) {
  move_world({"....", "...."});
  sysrec.realtime_debug = 1;
  game.rules.fuel = 1;
  int32_t t = place(tank, 0, 0);
  typunits& u = *game.units[t];
  u.maximum_values.fuel = 5, u.current_values.fuel = 50;
  u.maximum_values.shots = 2, u.current_values.shots = 2;
  order_move(t, 3, 1);
  run_until_still(t, dt60);
  EXPECT_EQ(where(t), cell({3, 1}));
  EXPECT_EQ(u.current_values.speed, 100);
  EXPECT_EQ(u.current_values.fuel, 50);
  EXPECT_EQ(u.current_values.shots, 2);
}

// Directions count from 0, upwards, clockwise to 7. The turret turns by as much as the body: from
// 0 to 2 the body turns by 2, so the turret goes from 3 to 5.
TEST_F(Movement, TurningKeepsTheTurretAngleWithinEightDirections) {
  struct turn_case {
    uint8_t body, turret;
    cell target;  // from (1, 1)
    uint8_t new_body, new_turret;
  };
  const turn_case cases[] = {
      {7, 0, {1, 0}, 0, 1},  // a negative turn: (0 - 7 + 0) mod 8 = 1
      {0, 3, {2, 1}, 2, 5},
      {6, 6, {0, 1}, 6, 6},
  };
  for (const turn_case& c : cases) {
    move_world({"...", "...", "..."});
    int32_t t = place(tank, 1, 1);
    typunits& u = *game.units[t];
    u.body_direction = c.body;
    u.turret_direction = c.turret;
    order_move(t, c.target.x, c.target.y);
    // One frame is enough, because the body turns when the step begins and not when it ends.
    frame(dt60);
    EXPECT_TRUE(u.in_transit);
    EXPECT_EQ(u.body_direction, c.new_body);
    EXPECT_EQ(u.turret_direction, c.new_turret);
  }
}

// Corridor (0..4, 1); a visible enemy tank stands in (2, 1) when the route is
// searched, so that step is priced up.
TEST_F(Movement, PricedUpStepWaitsAndFallsBackToItsBaseCost) {
  // The walls leave no way round, so the route has to lead through the enemy's cell. If the enemy
  // has gone, the step costs its normal 10 and four steps leave 60. If it is still there, the tank
  // takes one step, stops in front of it and drops its route.
  for (bool freed : {false, true}) {
    SCOPED_TRACE(freed);
    move_world({"#####", ".....", "#####"});
    int32_t t = place(tank, 0, 1);
    int32_t e = place(tank, 2, 1, 1);
    order_move(t, 4, 1);
    frame(dt60);
    ASSERT_EQ(game.units[t]->path[2].cost, 1000000.0f);
    if (freed) {
      // Done after the frame that planned the route, so the high price is already stored in the
      // path. The enemy is taken out of the cells and marked as stored, so that both records agree
      // it is off the map.
      RemoveFromCells(2, 1, e);
      game.units[e]->stored = 1;
    }
    run_until_still(t, dt60);
    if (freed) {
      EXPECT_EQ(where(t), cell({4, 1}));
      EXPECT_EQ(speed(t), 60);
    } else {
      EXPECT_EQ(where(t), cell({1, 1}));
      EXPECT_EQ(speed(t), 90);
      EXPECT_EQ(game.units[t]->step_count, 0);
    }
  }
}

// Two ways to fail: first the destination itself is blocked, then the destination is free but a
// wall cuts it off. Stopping also ends the automatic survey.
TEST_F(Movement, RefusedDestinationOrRouteStopsTheUnit) {
  move_world({"..#", "..#"});
  int32_t t = place(tank, 0, 0);
  game.units[t]->auto_survey = 1;
  order_move(t, 2, 0);
  frame(dt60);
  EXPECT_FALSE(game.units[t]->moving);
  EXPECT_FALSE(game.units[t]->auto_survey);
  EXPECT_EQ(game.units[t]->step_index, 0);
  move_world({".#.", ".#."});
  t = place(tank, 0, 0);
  order_move(t, 2, 0);
  frame(dt60);
  EXPECT_FALSE(game.units[t]->moving);
  EXPECT_EQ(game.units[t]->step_count, 0);
}

// Both types have the same movement class, so the surveyor flag alone makes the difference between
// 10 and 30. Only CalcMoves runs, which leaves the planned path untouched for reading.
TEST_F(Movement, SurveyorsPriceWaterLikeLand) {
  move_world({".~.", ".~."});
  int32_t s = place(surveyor, 0, 0);
  int32_t a = place(amphibian, 0, 1);
  order_move(s, 1, 0);
  order_move(a, 1, 1);
  CalcMoves();
  EXPECT_EQ(game.units[s]->path[1].cost, 10.0f);
  EXPECT_EQ(game.units[a]->path[1].cost, 30.0f);
}

// A pending order is handed over without any movement, and the tank without one is left alone.
TEST_F(Movement, PendingOrdersRunFromCalcMoves) {
  move_world({"...", "..."});
  int32_t t = place(tank, 0, 0);
  int32_t v = place(tank, 2, 0);
  game.units[v]->order_pending = 1;
  CalcMoves();
  EXPECT_EQ(orders_done, std::vector<int32_t>{v});
  EXPECT_FALSE(game.units[t]->moving);
}

TEST_F(Movement, UndefinedStateIsLoggedAndStopsTheUnit) {
  temp_dir dir;
  move_world({"...", "..."});
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  int32_t t = place(tank, 0, 0);
  typunits& u = *game.units[t];
  u.moving = 1;
  u.auto_survey = 1;
  u.step_count = 2;  // a count without steps, as a damaged save may hold
  u.step_index = 0;
  // MoveState itself clears the bad state, so the unit is already stopped when it returns and a
  // later frame won't meet the same count again.
  EXPECT_EQ(MoveState(t), move_undefined);
  EXPECT_FALSE(u.moving);
  EXPECT_FALSE(u.auto_survey);
  EXPECT_EQ(u.step_count, 0);
  EXPECT_NE(
      read_host_file(dir.path + "kvr.log").find("stderr SetMoves: The state is undefined: -1"),
      std::string::npos);
}

// All three entries start at 2. Arrival clears those of the owner and of player 1, and keeps that
// of player 2, who can still detect the unit.
TEST_F(Movement, ArrivalForgetsDetectionTheOthersCannotRenew) {
  move_world({"....", "...."}, 3);
  int32_t s = place(stealth, 0, 0);
  typunits& u = *game.units[s];
  u.detected = {};
  u.detected[0] = 2, u.detected[1] = 2, u.detected[2] = 2;
  // One counter for each of the 8 cells. Player 1 sees every cell too, but without this counter it
  // gets no message about the stealthy unit.
  game.players[2].scan_counters[2].assign(8, 1);  // player 2 detects stealth
  order_move(s, 1, 0);
  run_until_still(s, dt60);
  EXPECT_EQ(u.detected[0], 0);
  EXPECT_EQ(u.detected[1], 0);
  EXPECT_EQ(u.detected[2], 2);
  EXPECT_TRUE(u.exposed);  // still detected by player 2
  EXPECT_EQ(kinds_of(1), std::vector<uint8_t>{});
  EXPECT_EQ(kinds_of(2), std::vector<uint8_t>{msg_seen_moved});
}

// The plane starts landed and hidden, and the first frame of its move has to lift and expose it.
// It then flies to its own player's pad and on to the enemy's.
TEST_F(Movement, AircraftTakeOffAndLandOnFriendlyPads) {
  move_world({"....", "...."});
  int32_t p = place(plane, 0, 0);
  int32_t friendly = place(pad, 2, 0);
  place(pad, 2, 1, 1);
  typunits& u = *game.units[p];
  u.altitude = 0;
  u.descending = 1;
  u.exposed = 0;
  order_move(p, 1, 0);
  frame(dt60);
  EXPECT_EQ(u.altitude, 1);
  EXPECT_FALSE(u.descending);
  EXPECT_TRUE(u.exposed);
  run_until_still(p, dt60);
  order_move(p, 2, 0);
  run_until_still(p, dt60);
  EXPECT_EQ(fixture_cell(2, 0), (std::vector<int32_t>{p, friendly}));
  EXPECT_TRUE(u.descending);
  // The plane reaches the enemy pad's cell but stays in the air: the descent begun on the friendly
  // pad has ended and no new one starts.
  order_move(p, 2, 1);
  run_until_still(p, dt60);
  EXPECT_EQ(where(p), cell({2, 1}));
  EXPECT_FALSE(u.descending);
}

}  // namespace

// A unit waiting on its route plans it anew from its cell, as a loaded game
// (which keeps no routes) must: around a cell taken since, and without a
// route at all when its destination is taken, so that the next frame stops
// it.
TEST_F(Movement, WaitingRoutesArePlannedAnewFromTheUnitsCell) {
  move_world({"....", "....", "...."});
  int32_t t = place(tank, 0, 0);
  int32_t w = place(tank, 0, 2);
  order_move(t, 3, 0);
  order_move(w, 3, 2);
  CalcMoves();
  ASSERT_EQ(game.units[t]->step_count, 4);  // straight along the top row
  // Paused by hand right after planning, so both tanks still stand on their first cells when the
  // enemies take a cell on one route and the goal of the other.
  for (int32_t id : {t, w}) game.units[id]->paused = 1;
  place(tank, 1, 0, 1);
  place(tank, 3, 2, 1);
  ReplanWaitingRoutes();
  const typunits& u = *game.units[t];
  // At least a start and an end, which also makes the reads of the first and last entry below
  // valid.
  ASSERT_GE(u.step_count, 2);
  EXPECT_EQ(u.step_index, 0);
  EXPECT_EQ(cell({u.path[0].x, u.path[0].y}), cell({0, 0}));
  EXPECT_EQ(cell({u.path[u.step_count - 1].x, u.path[u.step_count - 1].y}), cell({3, 0}));
  for (int32_t i = 0; i < u.step_count; ++i) EXPECT_NE(cell({u.path[i].x, u.path[i].y}), cell({1, 0}));
  // Planning anew doesn't wake the unit; it goes on waiting, now with a route that avoids (1, 0).
  EXPECT_EQ(u.paused, 1);
  EXPECT_EQ(game.units[w]->step_count, 0);
  frame(dt60);
  EXPECT_FALSE(game.units[w]->moving);
}
