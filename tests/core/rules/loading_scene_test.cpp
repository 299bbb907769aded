// Carriers loading and unloading through the tick steps: boarding orders,
// pick-ups by aircraft and unloading afterwards.
#include <gtest/gtest.h>

#include "combat_scene.h"
#include "core/model/unit_checks.h"
#include "core/rules/loading.h"
#include "core/rules/orders.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

namespace {

struct LoadingScene : CombatScene {
  void SetUp() override {
    CombatScene::SetUp();
    type_of("truck").storage_capacities = {2, 0, 0, 0};
    type_of("jet").storage_capacities = {2, 0, 0, 0};
  }
  // The jet flies to (x, y) and stops there, with the order for its arrival.
  static void fly(int32_t jet, int32_t x, int32_t y, int32_t kind = order_none, int32_t a = 0) {
    SetMoveOrder(jet, x, y, false, kind, a, 0);
    play_until([&] { return !unit(jet).moving; });
  }
  static bool aboard(int32_t id, int32_t carrier) {
    return unit(id).stored && unit(id).carrier == carrier && !UnitOnMap(id);
  }
};

TEST_F(LoadingScene, ATankDrivesUpAndBoardsATruck) {
  int32_t tank = place("tank", 1, 1, 0);
  int32_t truck = place("truck", 5, 1, 0);
  ASSERT_TRUE(MoveToUnit(tank, truck, 1));
  unit(tank).order_kind = order_board;
  unit(tank).order_a = static_cast<uint32_t>(truck);
  play_until([&] { return unit(tank).stored != 0; });
  ASSERT_TRUE(aboard(tank, truck));
  EXPECT_EQ(unit(truck).stored_count, 1);
  EXPECT_EQ(unit(tank).order_kind, order_none);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 4; ++y)
      for (int32_t id : fixture_cell(x, y)) EXPECT_NE(id, tank) << x << "," << y;

  ASSERT_TRUE(Unload(tank, 6, 2));
  EXPECT_EQ(fixture_cell(6, 2), (std::vector<int32_t>{tank}));
  EXPECT_EQ(unit(truck).stored_count, 0);
  play(4);  // it stays where it was put
  EXPECT_EQ(unit(tank).x, 6);
  EXPECT_EQ(unit(tank).y, 2);
}

TEST_F(LoadingScene, AnAircraftFliesToAUnitPicksItUpAndSetsItDownElsewhere) {
  int32_t jet = place("jet", 1, 3, 0);
  int32_t tank = place("tank", 5, 3, 0);
  fly(jet, 5, 3, order_pick_up, tank);
  ASSERT_TRUE(aboard(tank, jet));

  fly(jet, 8, 1);
  ASSERT_EQ(unit(jet).x, 8);
  EXPECT_FALSE(Unload(tank, 5, 3));  // far from the carrier now
  ASSERT_TRUE(Unload(tank, 8, 1));   // right under it
  EXPECT_TRUE(UnitOnMap(tank));
  EXPECT_EQ(unit(tank).x, 8);
  EXPECT_EQ(unit(tank).y, 1);
}

TEST_F(LoadingScene, APickUpWhoseUnitHasMovedOnIsDropped) {
  int32_t jet = place("jet", 1, 3, 0);
  int32_t tank = place("tank", 5, 3, 0);
  MoveUnitTo(tank, 5, 2, 0);  // gone from the cell the jet is sent to
  fly(jet, 5, 3, order_pick_up, tank);
  EXPECT_EQ(unit(jet).x, 5);
  EXPECT_EQ(unit(jet).y, 3);
  EXPECT_FALSE(unit(tank).stored);
  EXPECT_EQ(unit(jet).order_kind, order_none);
  EXPECT_EQ(unit(jet).stored_count, 0);
}

}  // namespace
