/*
 * Gives tanks, trucks and guns move, attack and build orders, then checks their records at once or
 * after some frames. An order is written into the unit's record, and the frames run by play and
 * play_until carry it on: driving, taking up a waiting order, aiming and firing. The later tests
 * cover attacks, which may aim at once, only show the approach, drive into range first or be
 * refused. Checks often go through a reference to the record, so they read its current state and
 * not a copy.
 */
#include "core/rules/orders.h"

#include <gtest/gtest.h>

#include "combat_scene.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/targeting.h"
#include "support/core_fixture.h"

namespace {

struct Orders : CombatScene {
  static bool still(int32_t id) { return !unit(id).moving; }
};

// Calls of the build hook are logged here and answered with build_answer. Both outlive a single
// test, so the log is cleared first and the answer is set before DoOrder.
std::vector<int32_t> builds_started;
bool build_answer = false;
bool record_build(int32_t builder) {
  builds_started.push_back(builder);
  return build_answer;
}

TEST_F(Orders, APreviewTurnsTheUnitAndWaitsUntilItIsReleased) {
  int32_t tank = place("tank", 1, 1, 0);
  // All three start at 1, so the sum of 0 further down shows that the order cleared each of them.
  menus.rmnu_open = menus.mode_move = menus.mode_attack = 1;
  unit(tank).exposed = 0;
  SetMoveOrder(tank, 4, 4, true, order_none, 0, 0);
  const typunits& t = unit(tank);
  EXPECT_EQ(t.body_direction, 3);
  EXPECT_EQ(t.paused, 1);
  EXPECT_EQ(t.moving, 1);
  EXPECT_EQ(t.exposed, 1);
  EXPECT_EQ(menus.rmnu_open + menus.mode_move + menus.mode_attack, 0);
  // The paused flag alone holds the unit: moving is already 1, yet four frames leave x at 1 until
  // the flag is cleared.
  play(4);
  EXPECT_EQ(t.x, 1);
  unit(tank).paused = 0;
  play_until([&] { return still(tank); });
  EXPECT_EQ(t.x, 4);
  EXPECT_EQ(t.y, 4);
  EXPECT_EQ(t.current_values.speed, 100 - 3 * 14);  // three diagonal steps
}

TEST_F(Orders, AMoveOrderToTheUnitsOwnCellLeavesItStill) {
  int32_t tank = place("tank", 1, 1, 0);
  SetMoveOrder(tank, 1, 1, false, order_attack_cell, 3, 3);
  EXPECT_EQ(unit(tank).moving, 0);
  EXPECT_EQ(unit(tank).order_kind, order_attack_cell);
}

TEST_F(Orders, MoveUnitPathFindsTheRouteAtOnceOrStopsTheUnit) {
  int32_t tank = place("tank", 1, 1, 0);
  EXPECT_TRUE(MoveUnitPath(tank, 5, 1, 1));
  const typunits& t = unit(tank);
  EXPECT_EQ(t.destination_x, 4);  // the goal cell reached next to (5, 1)
  // The start cell counts as a step: (1, 1), (2, 1), (3, 1) and (4, 1) make 4, and index 0 is
  // where the tank stands.
  EXPECT_EQ(t.step_count, 4);
  EXPECT_EQ(t.step_index, 0);
  EXPECT_EQ(t.moving, 1);
  // The failed search also throws away the route found above, so the unit does not go on along the
  // old one.
  EXPECT_FALSE(MoveUnitPath(tank, 8, 5, 0));  // water
  EXPECT_EQ(t.moving, 0);
  EXPECT_EQ(t.step_count, 0);
  EXPECT_TRUE(t.path.empty());
}

TEST_F(Orders, MoveToUnitNeedsBothOnTheMap) {
  int32_t tank = place("tank", 1, 1, 0);
  int32_t truck = place("truck", 4, 1, 0);
  EXPECT_TRUE(MoveToUnit(tank, truck, 1));
  EXPECT_EQ(unit(tank).destination_x, 3);
  unit(truck).stored = 1;
  EXPECT_FALSE(MoveToUnit(tank, truck, 1));
  EXPECT_FALSE(MoveToUnit(-1, truck, 1));
}

TEST_F(Orders, AnOrderWaitsWhileTheUnitIsFiredUpon) {
  int32_t tank = place("tank", 2, 3, 0);
  int32_t truck = place("truck", 4, 3, 1);
  typunits& t = unit(tank);
  t.order_kind = order_attack_cell;
  t.order_a = 4;
  t.order_b = 3;
  t.fired_upon = 1;
  DoOrder(tank);
  EXPECT_EQ(sysrec.minimap_redraw, 1);
  // The order is put off, not dropped: its kind stays while order_pending is 1.
  EXPECT_EQ(t.order_pending, 1);
  EXPECT_EQ(t.order_kind, order_attack_cell);
  play(2);  // movement asks again each frame
  EXPECT_EQ(t.order_pending, 1);
  EXPECT_EQ(t.aiming, 0);
  t.fired_upon = 0;  // the answering shot is over
  play(1);
  EXPECT_EQ(t.order_pending, 0);
  EXPECT_EQ(t.order_kind, order_none);
  EXPECT_EQ(t.aiming, 1);
  play(2);
  EXPECT_EQ(unit(truck).current_values.hits, 2);
}

TEST_F(Orders, QueuedConstructionStartsAfterTheOrderOrTheQueueIsEmptied) {
  hooks.SetBuildProc = record_build;
  builds_started.clear();
  int32_t truck = place("truck", 2, 3, 0);
  DoOrder(truck);
  EXPECT_TRUE(builds_started.empty());
  unit(truck).queue_length = 2;
  build_answer = true;
  DoOrder(truck);
  // A true answer from the hook keeps the queue at 2; the false one below empties it.
  EXPECT_EQ(unit(truck).queue_length, 2);
  build_answer = false;
  DoOrder(truck);
  // Two entries for three calls: the first DoOrder found an empty queue and asked nothing.
  EXPECT_EQ(builds_started, (std::vector<int32_t>{truck, truck}));
  EXPECT_EQ(unit(truck).queue_length, 0);
}

struct Targeting : CombatScene {};

TEST_F(Targeting, AnAttackInRangeAimsAtOnceAndFiresOverTheNextFrames) {
  int32_t tank = place("tank", 1, 1, 0);
  int32_t truck = place("truck", 3, 1, 1);
  menus.rmnu_open = 1;
  EXPECT_TRUE(AttackCell(tank, 3, 1, true));
  const typunits& t = unit(tank);
  EXPECT_EQ(t.aiming, 1);
  EXPECT_EQ(t.target_x, 3);
  EXPECT_EQ(t.body_direction, 2);
  EXPECT_EQ(menus.rmnu_open, 0);
  EXPECT_FALSE(AttackCell(tank, 3, 2, true));  // already aiming
  play(3);
  EXPECT_EQ(unit(truck).current_values.hits, 2);  // 10 against armor 2
  EXPECT_EQ(t.aiming, 0);
}

TEST_F(Targeting, WithFireClearTheApproachIsOnlyShown) {
  int32_t tank = place("tank", 1, 1, 0);
  place("truck", 3, 1, 1);
  EXPECT_TRUE(AttackCell(tank, 3, 1, false));
  const typunits& t = unit(tank);
  EXPECT_EQ(t.order_kind, order_attack_cell);
  EXPECT_EQ(t.order_a, 3u);
  EXPECT_EQ(t.order_b, 1u);
  EXPECT_EQ(t.paused, 1);
  EXPECT_EQ(t.aiming, 0);
  // Two entries are the start cell and at least one step, though the target at distance 2 is
  // already within the range of 3.
  EXPECT_GE(t.step_count, 2);
  play(4);
  EXPECT_EQ(t.x, 1);
}

TEST_F(Targeting, AnAttackOutOfRangeDrivesIntoRangeAndFiresOnArrival) {
  type_of("tank").turret_switch = 1;
  int32_t tank = place("tank", 0, 2, 0);
  int32_t truck = place("truck", 8, 2, 1);
  EXPECT_TRUE(AttackCell(tank, 8, 2, true));
  EXPECT_EQ(unit(tank).paused, 0);
  int frames = play_until([&] { return unit(truck).hit != 0; });
  EXPECT_LT(frames, 200);
  const typunits& t = unit(tank);
  EXPECT_EQ(t.x, 5);  // the first cell in range 3
  EXPECT_EQ(t.order_kind, order_none);
  EXPECT_EQ(t.current_values.ammo, 4);
  EXPECT_EQ(t.turret_direction, 2);
  EXPECT_EQ(unit(truck).current_values.hits, 2);
}

TEST_F(Targeting, WhoCannotAttack) {
  int32_t tank = place("tank", 1, 1, 0);
  int32_t gun = place("gun", 1, 3, 0);
  int32_t truck = place("truck", 3, 1, 1);
  menus.rmnu_open = 1;
  EXPECT_FALSE(AttackCell(tank, 1, 1, true));  // its own cell
  EXPECT_FALSE(AttackCell(-1, 3, 1, true));
  // The first two refusals leave the menu open, while the gun's refusal below comes with the menu
  // closed.
  EXPECT_EQ(menus.rmnu_open, 1);
  EXPECT_FALSE(AttackCell(gun, 8, 3, true));  // a building out of range
  EXPECT_EQ(unit(gun).moving, 0);
  EXPECT_EQ(unit(gun).step_count, 0);
  EXPECT_EQ(menus.rmnu_open, 0);
  unit(tank).current_values.ammo = 0;
  EXPECT_FALSE(CanAttackCell(tank, 3, 1));
  unit(tank).current_values.ammo = 5;

  // Shown to be possible first, so that the doomed flag is the only thing that can turn the
  // answer.
  EXPECT_TRUE(CanAttackUnit(tank, truck));
  unit(truck).doomed = 1;
  EXPECT_FALSE(CanAttackUnit(tank, truck));
  EXPECT_FALSE(AttackUnit(tank, truck, 0, 0, true));
  int32_t rubble = place("smlrubble", 2, 2, 1);
  int32_t marker = place("utilhit", 2, 1, 1);
  EXPECT_FALSE(CanAttackUnit(tank, rubble));
  EXPECT_FALSE(CanAttackUnit(tank, marker));  // flag 28
  EXPECT_EQ(unit(tank).aiming, 0);
}

TEST_F(Targeting, AttackUnitAimsAtTheTargetsCellMovedByTheOffset) {
  int32_t tank = place("tank", 1, 1, 0);
  int32_t truck = place("truck", 3, 1, 1);
  EXPECT_TRUE(AttackUnit(tank, truck, 0, 1, true));
  // The target's cell (3, 1) plus the offset (0, 1) gives (3, 2), where no unit was placed; aiming
  // does not need one there.
  EXPECT_EQ(unit(tank).target_x, 3);
  EXPECT_EQ(unit(tank).target_y, 2);
}

}  // namespace
