/*
 * Tests the two questions asked before resources change hands: can_transfer_pair for two given
 * units, and can_transfer for one unit on its own. The units come from SetUp, and the tests then
 * alter their records, the rules or the set of buildings step by step, so each expectation depends
 * on the lines before it.
 */
#include "core/rules/transfer_checks.h"

#include <gtest/gtest.h>

#include "build_base.h"
#include "core/model/game_records.h"

namespace {

struct TransferChecks : BuildBase {
  // The store stays unplaced until a test needs it, because its absence decides what the factory
  // can do.
  int32_t constructor = -1, dozer = -1, tank = -1, factory = -1, store = -1, house = -1;
  void SetUp() override {
    BuildBase::SetUp();
    constructor = place("constructor", 2, 2);
    dozer = place("dozer", 3, 2);
    tank = place("tank", 4, 2);
    factory = place("factory", 6, 6);
    house = place("house", 9, 9);
  }
  void fuel_rules(bool fuel, bool transfer) {
    game.rules.fuel = fuel;
    game.rules.fuel_transfer = transfer;
  }
};

TEST_F(TransferChecks, PairsThatShareAResource) {
  EXPECT_TRUE(can_transfer_pair(constructor, dozer));  // both carry materials
  EXPECT_FALSE(can_transfer_pair(constructor, tank));
  // A network building without a store passes materials to its domain.
  EXPECT_TRUE(can_transfer_pair(constructor, factory));
  EXPECT_TRUE(can_transfer_pair(factory, dozer));
  EXPECT_FALSE(can_transfer_pair(factory, house));  // a building is no carrier
  store = place("store", 7, 6);
  EXPECT_TRUE(can_transfer_pair(store, constructor));
  // Holding a store does not help here: one side has to be a mobile carrier.
  EXPECT_FALSE(can_transfer_pair(store, factory));
  // Tank fuel needs both fuel rules and a fuel tank on each side.
  int32_t other = place("tank", 5, 2);
  for (int32_t id : {tank, other}) unit(id).maximum_values.fuel = 5;
  fuel_rules(true, false);
  EXPECT_FALSE(can_transfer_pair(tank, other));
  fuel_rules(true, true);
  EXPECT_TRUE(can_transfer_pair(tank, other));
  unit(other).maximum_values.fuel = 0;
  EXPECT_FALSE(can_transfer_pair(tank, other));
}

TEST_F(TransferChecks, BusyOrMissingUnitsTakeNoPart) {
  for (int32_t bad : {-1, 9999}) {
    EXPECT_FALSE(can_transfer_pair(constructor, bad));
    EXPECT_FALSE(can_transfer_pair(bad, dozer));
    EXPECT_FALSE(can_transfer(bad));
  }
  unit(dozer).disabled_turns = 1;
  EXPECT_FALSE(can_transfer_pair(constructor, dozer));
  EXPECT_FALSE(can_transfer(dozer));
  unit(constructor).building = 1;
  // This pair is accepted in the test above, so the refusal comes from building alone. The dozer
  // would prove nothing, as it is still disabled.
  EXPECT_FALSE(can_transfer_pair(constructor, factory));
  EXPECT_FALSE(can_transfer(constructor));
  // Each flag is cleared before the next is set, so that every refusal has a single cause.
  unit(constructor).building = 0;
  unit(constructor).job_done = 1;
  EXPECT_FALSE(can_transfer(constructor));
  unit(constructor).job_done = 0;
  unit(constructor).stored = 1;
  EXPECT_FALSE(can_transfer(constructor));
}

TEST_F(TransferChecks, SingleUnitNeedsSomethingToExchange) {
  EXPECT_TRUE(can_transfer(constructor));
  EXPECT_FALSE(can_transfer(tank));
  EXPECT_FALSE(can_transfer(house));
  EXPECT_FALSE(can_transfer(factory));  // its domain holds no store yet
  // Placed beside the factory, the store joins its domain and turns the same call from false to
  // true.
  store = place("store", 7, 6);
  EXPECT_TRUE(can_transfer(factory));
  unit(tank).maximum_values.fuel = 5;
  fuel_rules(true, true);
  EXPECT_TRUE(can_transfer(tank));
}

}  // namespace
