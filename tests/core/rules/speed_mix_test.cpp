/*
 * Checks speed_mix, which divides a building job into turns at x1, x2 and x4 within a materials
 * budget. Worked plans pin down known results, and full_walk_mix recomputes random jobs by trying
 * each affordable pair of x4 and x2 counts and filling the rest with x1 turns. Both sides must
 * agree on turns and cost, and on the speed and progress of the turn to play next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "core/rules/build_cost.h"

namespace {

// The plan search walked in full, every (x4, x2) pair, as the reference for
// the row-wise search of speed_mix.
speed_plan full_walk_mix(int32_t speed, int32_t work, int32_t budget, int32_t p, bool reverse,
                         bool one_turn) {
  // Index 0 stands for no speed. Per unit of work x2 costs twice and x4 three times as much as x1:
  // 4 / 2 and 12 / 4.
  const int64_t factor[4] = {0, 1, 4, 12};
  const int64_t spd[4] = {0, 1, 2, 4};
  speed_plan plan;
  if (p < 1) return plan;
  // k is the fastest speed allowed. A speed outside 1, 2 and 4 gives k = 0, which plans nothing
  // for one turn but still allows x1 turns for a whole job, because the x1 count below is limited
  // by the budget alone.
  int32_t k = speed == 1 ? 1 : speed == 2 ? 2 : speed == 4 ? 3 : 0;
  if (p == 1) k = 1;
  // For one turn the work is ignored and w becomes the price of the requested speed, so the first
  // cost that reaches w is that speed's own. At rate 2 and x4 this is 24; a budget of 20 then
  // plans nothing instead of falling back to x2.
  int64_t w = one_turn ? p * factor[k] : work;
  int64_t cost[4] = {0, 0, 0, 0}, step[4] = {0, 0, 0, 0}, afford[4] = {0, 0, 0, 0}, count[4] = {0, 0, 0, 0};
  for (int i = 1; i <= 3; ++i) {
    cost[i] = p * factor[i];
    step[i] = p * spd[i];
  }
  // Speeds above k keep a count of 0, which shuts them out of the loops below.
  for (int i = 1; i <= k; ++i) afford[i] = budget / cost[i];
  if (budget >= cost[1]) {
    if (one_turn) {
      for (int i = 1; i <= 3; ++i)
        if (afford[i] > 0 && cost[i] >= w) {
          count[i] = 1;
          plan.turns = 1;
          plan.cost = static_cast<int32_t>(cost[i]);
          break;
        }
    } else {
      int64_t best_cost = std::numeric_limits<int32_t>::max(), best_turns = best_cost;
      for (int64_t a = afford[3]; a >= 0; --a)
        for (int64_t b = afford[2]; b >= 0; --b) {
          // The x1 turns take what the faster ones leave, in whole turns; when those already
          // overshoot the work, the count is 0.
          int64_t c = (w - step[2] * b - step[3] * a) / p;
          if (c < 0) c = 0;
          int64_t k2 = cost[1] * c + cost[2] * b + cost[3] * a;
          // A pair must be no worse in both turns and cost, and ties go to the later pair, which
          // has fewer fast turns. For work 20 at rate 2, three x4 turns cost 72; two x4 and one x2
          // also take 3 turns but cost 56 and win.
          if (k2 <= budget && a + b + c <= best_turns && k2 <= best_cost) {
            count[1] = c;
            count[2] = b;
            count[3] = a;
            best_turns = a + b + c;
            best_cost = k2;
          }
        }
      plan.turns = static_cast<int32_t>(count[1] + count[2] + count[3]);
      // With no pair accepted, as for work 20 on a budget of 10 at rate 2, best_cost is still the
      // int32 maximum and must not reach the plan.
      if (plan.turns > 0) plan.cost = static_cast<int32_t>(best_cost);
    }
  }
  int used = 0;
  // Without reverse the loop ends on the fastest speed in the plan; with it the first hit, the
  // slowest, is kept.
  for (int i = 1; i <= 3; ++i)
    if (count[i] > 0 && (!reverse || used == 0)) used = i;
  plan.used_speed = static_cast<int32_t>(spd[used]);
  // The last turn may have less to do than its step: work 90 at rate 25 takes one x4 turn, and
  // progress is 90, not 100.
  plan.progress = static_cast<int32_t>(std::min<int64_t>(w, step[used]));
  return plan;
}

void expect_plan(const speed_plan& got, int32_t turns, int32_t cost, int32_t speed,
                 int32_t progress) {
  EXPECT_EQ(got.turns, turns);
  EXPECT_EQ(got.cost, cost);
  EXPECT_EQ(got.used_speed, speed);
  EXPECT_EQ(got.progress, progress);
}

}  // namespace

TEST(SpeedMix, WorkedPlans) {
  struct Case {
    int32_t speed, work, budget, rate;
    bool reverse, one_turn;
    int32_t turns, cost, used, progress;
  };
  const Case cases[] = {
      // Ample budget at P = 2: two x4 turns and one x2 turn; reverse spends x2 first.
      {4, 20, 10000, 2, false, false, 3, 56, 4, 8},
      {4, 20, 10000, 2, true, false, 3, 56, 2, 4},
      {2, 20, 10000, 2, false, false, 5, 40, 2, 4},
      {1, 20, 10000, 2, false, false, 10, 20, 1, 2},
      // Rate 1 builds only at x1 whatever the order.
      {4, 13, 10000, 1, false, false, 13, 13, 1, 1},
      {2, 13, 10000, 1, true, false, 13, 13, 1, 1},
      // Exactly the materials of an all-x1 plan.
      {4, 20, 20, 2, false, false, 10, 20, 1, 2},
      // A budget below one x1 turn plans nothing.
      {4, 20, 1, 2, false, false, 0, 0, 0, 0},
      // One turn at a speed: its cost, or nothing when unaffordable.
      {4, 0, 1000, 2, false, true, 1, 24, 4, 8},
      {2, 0, 1000, 5, false, true, 1, 20, 2, 10},
      {4, 0, 20, 2, false, true, 0, 0, 0, 0},
      // Nothing left to do.
      {4, 0, 1000, 2, false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " work " << c.work << " budget "
                                    << c.budget << " rate " << c.rate << " reverse " << c.reverse
                                    << " one " << c.one_turn);
    expect_plan(speed_mix(c.speed, c.work, c.budget, c.rate, c.reverse, c.one_turn), c.turns, c.cost,
                c.used, c.progress);
  }
}

// A rate of 0 (or less) would divide by zero: no plan.
TEST(SpeedMix, RateBelowOnePlansNothing) {
  for (int32_t rate : {0, -3}) {
    expect_plan(speed_mix(4, 20, 1000, rate, false, false), 0, 0, 0, 0);
    expect_plan(speed_mix(2, 0, 1000, rate, false, true), 0, 0, 0, 0);
  }
}

// The row-wise search gives exactly the plan of the full walk.
TEST(SpeedMix, SameAsFullWalkOnRandomJobs) {
  std::mt19937 rng(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int32_t speeds[] = {1, 2, 3, 4, 0};
  for (int n = 0; n < 4000; ++n) {
    int32_t rate = pick(0, 3) == 0 ? pick(1, 3) : pick(1, 25);
    int32_t speed = speeds[pick(0, 4)];
    // Most jobs lie 0 to 2 above a multiple of the rate, where rounding matters; about one in ten
    // is tiny or negative.
    int32_t work = pick(0, 9) == 0 ? pick(-20, 5) : pick(0, 60) * (pick(0, 3) == 0 ? 1 : rate) + pick(0, 2);
    int32_t budget = pick(0, 5) == 0 ? pick(0, 3 * rate) : pick(0, 1500);
    bool reverse = pick(0, 1) == 1;
    bool one_turn = pick(0, 5) == 0;
    speed_plan want = full_walk_mix(speed, work, budget, rate, reverse, one_turn);
    speed_plan got = speed_mix(speed, work, budget, rate, reverse, one_turn);
    ASSERT_TRUE(want.turns == got.turns && want.cost == got.cost &&
                want.used_speed == got.used_speed && want.progress == got.progress)
        << "speed " << speed << " work " << work << " budget " << budget << " rate " << rate
        << " reverse " << reverse << " one " << one_turn << ": want " << want.turns << "/"
        << want.cost << "/" << want.used_speed << "/" << want.progress << " got " << got.turns
        << "/" << got.cost << "/" << got.used_speed << "/" << got.progress;
  }
  // The factory's unlimited plan, where the full walk is largest.
  for (int32_t work : {0, 2, 38, 200, 1000, 5000, 20000}) {
    for (int32_t speed : {2, 4}) {
      // At x4 this walks 417 * 1251 pairs. Work 20000 exceeds what the budget buys even at x1, so
      // that plan is empty.
      speed_plan want = full_walk_mix(speed, work, 10000, 2, false, false);
      speed_plan got = speed_mix(speed, work, 10000, 2, false, false);
      EXPECT_EQ(want.turns, got.turns) << work;
      EXPECT_EQ(want.cost, got.cost) << work;
      EXPECT_EQ(want.used_speed, got.used_speed) << work;
    }
  }
}
