#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/rules/build_cost.h"
#include "resource_base.h"
#include "support/core_fixture.h"

namespace {

struct BuildPlan : ResourceBase {
  int32_t constructor = -1;
  void SetUp() override {
    ResourceBase::SetUp();
    fixture_type t;
    t.name = "constructor";
    t.values.prod = 2;
    constructor = fixture_add_type(t);
  }
  // A builder's first order: type, order speed and the work left.
  bldqtyp& order(int32_t id, int32_t speed, int32_t work) {
    bldqtyp& e = unit(id).build_queue[0];
    e.type_index = store;
    e.order_speed = speed;
    e.work_left = work;
    unit(id).queue_length = 1;
    return e;
  }
};

}  // namespace

TEST_F(BuildPlan, CostAddsClanAndUpgradesAndRoundsToTheRate) {
  int32_t c = place("constructor", 3, 3);
  sysrec.unit_type_table[store].base_values.cost = 25;
  unit(c).maximum_values.prod = 10;
  EXPECT_EQ(build_cost(c, store).cost, 30);
  clan_bonus("store", &parstyp::cost, 7);
  game.players[0].upgrades[store].values.cost = -4;
  EXPECT_EQ(build_cost(c, store).cost, 30);  // 25 + 7 - 4 = 28
  game.players[0].upgrades[store].values.cost = 9;
  EXPECT_EQ(build_cost(c, store).cost, 50);  // 41
  unit(c).owner = -1;  // no owner: the base alone
  EXPECT_EQ(build_cost(c, store).cost, 30);
  unit(c).maximum_values.prod = 0;  // no rate: no rounding
  EXPECT_EQ(build_cost(c, store).cost, 25);
  EXPECT_EQ(build_cost(c, 99).cost, 0);
  EXPECT_EQ(build_cost(99, store).cost, 0);
}

TEST_F(BuildPlan, HaveIsCargoOrDomainStock) {
  int32_t c = place("constructor", 8, 8);
  slot(live(c).cap, 1) = 50;
  slot(live(c).stock, 1) = 33;
  EXPECT_EQ(build_cost(c, store).have, 33);
  int32_t f = place("factory", 3, 3), s = place("store", 4, 3);
  slot(live(s).stock, 1) = 40;
  slot(live(s).resv, 1) = 15;
  EXPECT_EQ(build_cost(f, store).have, 25);
}

// Rate 2, 20 of work at x4, plenty of materials: 8 of work for 24 this turn;
// next turn's 12 of work are again planned to start at x4.
TEST_F(BuildPlan, FactoryPlansThisTurnAndTheNext) {
  int32_t f = place("factory", 3, 3);
  bldqtyp& e = order(f, 4, 20);
  EXPECT_TRUE(plan_build_step(f));
  EXPECT_EQ(e.turns_left, 3);
  EXPECT_EQ(e.current_speed, 4);
  EXPECT_EQ(e.progress_per_turn, 8);
  EXPECT_EQ(e.materials_per_turn, 24);
  EXPECT_EQ(slot(live(f).need, 1), 24);
  EXPECT_EQ(slot(live(f).need_next, 1), 24);
  e.reverse = 1;
  EXPECT_TRUE(plan_build_step(f));
  EXPECT_EQ(e.turns_left, 3);
  EXPECT_EQ(e.current_speed, 2);
  EXPECT_EQ(e.progress_per_turn, 4);
  EXPECT_EQ(e.materials_per_turn, 8);
  // The last x2 turn: nothing follows it.
  e.reverse = 0;
  e.work_left = 4;
  EXPECT_TRUE(plan_build_step(f));
  EXPECT_EQ(e.current_speed, 2);
  EXPECT_EQ(slot(live(f).need_next, 1), 0);
}

TEST_F(BuildPlan, FactoryThatWouldSlowDownIsRefused) {
  int32_t f = place("factory", 3, 3);
  unit(f).maximum_values.prod = 100;
  bldqtyp& e = order(f, 4, 800);
  e.current_speed = 9;
  EXPECT_FALSE(plan_build_step(f));
  EXPECT_EQ(e.current_speed, 9);  // nothing else changed
  EXPECT_EQ(e.turns_left, 7);  // one x2 turn and six at x1 within 1000
}

TEST_F(BuildPlan, MobileBuilderPlansWithItsCargo) {
  int32_t c = place("constructor", 8, 8);
  slot(live(c).cap, 1) = 50;
  slot(live(c).stock, 1) = 20;
  bldqtyp& e = order(c, 4, 20);
  EXPECT_TRUE(plan_build_step(c));  // exactly an all-x1 plan
  EXPECT_EQ(e.current_speed, 1);
  EXPECT_EQ(e.turns_left, 10);
  EXPECT_EQ(e.materials_per_turn, 2);
  unit(c).build_value = 19;  // kept back for other orders
  EXPECT_TRUE(plan_build_step(c));
  EXPECT_EQ(e.turns_left, 0);
  EXPECT_EQ(e.current_speed, 0);
  EXPECT_EQ(slot(live(c).need, 1), 0);
}

// A remainder below one turn's work is dropped; a rate of 0 would divide by
// zero in every plan, so such a builder is refused and keeps its order.
TEST_F(BuildPlan, SmallRemaindersAndMissingRates) {
  struct Case {
    int16_t rate;
    int32_t work;
    bool ok;
    int32_t work_after;
  };
  for (Case c : {Case{10, 7, true, 0}, Case{0, 20, false, 20}, Case{-2, 20, false, 20}}) {
    int32_t f = place("factory", 3, 3);
    unit(f).maximum_values.prod = c.rate;
    bldqtyp& e = order(f, 1, c.work);
    EXPECT_EQ(plan_build_step(f), c.ok) << c.rate;
    EXPECT_EQ(e.work_left, c.work_after) << c.rate;
    EXPECT_EQ(e.turns_left, 0) << c.rate;
    if (c.ok) {
      EXPECT_EQ(slot(live(f).need, 1), 0);
    }
  }
  EXPECT_FALSE(plan_build_step(99));
}
