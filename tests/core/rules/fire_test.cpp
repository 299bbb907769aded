/*
 * Checks a shot from aiming to impact, what it costs and who answers it. aim gives a unit a target
 * and play runs frames of 0.25 s, in which fire_phase goes from 0 to 1 when the shooter is
 * revealed, to 2 when the fire time is over and back to 0 at the impact. The lowest aiming unit is
 * served first, so the shots of several units follow one another. An exposed unit can then draw a
 * shot from the other player, which runs through the same phases. The damage rules are tested by
 * calling HitCell, AreaDamage and HalfDamage directly.
 */
#include "core/rules/fire.h"

#include <gtest/gtest.h>

#include "combat_scene.h"
#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/targeting.h"
#include "support/core_fixture.h"

namespace {

using ids = std::vector<int32_t>;
using kinds = std::vector<int>;

struct Fire : CombatScene {};

TEST_F(Fire, AShotRevealsWaitsForItsFireTimeAndHitsAboveArmor) {
  // Longer than one frame, so this shot takes five: the reveal, the first frame shown, 0.25 s
  // shown, the end of the fire time, and the impact. The target keeps its 20 hits until the last
  // of them.
  type_of("tank").fire_time = 0.3;
  int32_t tank = place("tank", 1, 1, 0);
  int32_t enemy = place("tank", 3, 1, 1);
  aim(tank, 3, 1);
  play(1);  // reveal
  EXPECT_EQ(unit(tank).fire_phase, 1);
  EXPECT_EQ(unit(tank).detected[1], 2);
  play(1);  // the first frame that shows the shot
  EXPECT_EQ(unit(tank).fire_phase, 1);
  EXPECT_EQ(unit(tank).firing, 1);
  play(1);  // shown 0.25 s of 0.3
  EXPECT_EQ(unit(tank).fire_phase, 1);
  EXPECT_EQ(unit(tank).firing, 1);
  play(1);
  EXPECT_EQ(unit(tank).fire_phase, 2);
  EXPECT_EQ(unit(tank).firing, 0);
  EXPECT_EQ(unit(enemy).current_values.hits, 20);
  play(1);  // impact: 10 against armor 4
  EXPECT_EQ(unit(enemy).current_values.hits, 14);
  EXPECT_EQ(unit(enemy).hit, 1);
  EXPECT_EQ(unit(enemy).detected[0], 2);
  const typunits& t = unit(tank);
  // The impact returns the shooter to rest: no aim, target -1, phase 0. An aim left behind would
  // hold up the units after it, as the lowest aiming unit goes first.
  EXPECT_EQ(t.aiming, 0);
  EXPECT_EQ(t.target_x, -1);
  EXPECT_EQ(t.fire_phase, 0);
  EXPECT_EQ(t.current_values.ammo, 4);
  EXPECT_EQ(t.current_values.shots, 1);
  EXPECT_EQ(t.current_values.speed, 50);  // 10 x 10 div 2 shots
  EXPECT_EQ(message_kinds(1), kinds{msg_attacked});
  EXPECT_TRUE(message_kinds(0).empty());  // the player to move is told nothing
  ids markers = units_of("utilhit");
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(unit(markers[0]).x, 3);
  EXPECT_EQ(fixture_cell(3, 1), ids{enemy});  // the marker stays out of the cell lists
}

// Frames of 0.25 s: the shot is drawn for its fire time, and once at least
// however long a frame takes.
TEST_F(Fire, AShotIsShownFiringForItsFireTimeAndOneFrameAtLeast) {
  const struct {
    double fire_time;
    int frames_shown;
  } cases[] = {{0.05, 1}, {0.25, 1}, {0.3, 2}, {0.5, 2}, {0.6, 3}};
  // Each case gets a row of its own, so that units left over from earlier cases do not stand on
  // its cells.
  int32_t row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fire_time);
    type_of("tank").fire_time = c.fire_time;
    int32_t tank = place("tank", 1, row, 0);
    place("truck", 3, row, 1);
    aim(tank, 3, row++);
    int shown = 0;
    play_until([&] {
      // Counts the frames with the flag up: 0.3 s needs two frames (0.5 s), 0.6 s needs three
      // (0.75 s), and 0.05 s still gets one.
      shown += unit(tank).firing;
      return unit(tank).aiming == 0;
    });
    EXPECT_EQ(shown, c.frames_shown);
  }
}

TEST_F(Fire, AShotPhaseNoShotReachesStartsAgain) {
  int32_t tank = place("tank", 1, 1, 0);
  place("truck", 3, 1, 1);
  aim(tank, 3, 1);
  // A phase that belongs to no step of a shot falls back to 0 with the aim kept. Otherwise the
  // unit would be stuck and keep later ones from firing.
  unit(tank).fire_phase = 7;
  play(1);
  EXPECT_EQ(unit(tank).fire_phase, 0);
  EXPECT_EQ(unit(tank).aiming, 1);
}

TEST_F(Fire, OnlyTheLowestAimingUnitAdvancesItsShot) {
  int32_t first = place("tank", 1, 1, 0);
  int32_t second = place("tank", 1, 2, 0);
  int32_t a = place("truck", 3, 1, 1);
  int32_t b = place("truck", 3, 2, 1);
  // The higher id is aimed first to show that the id, not the order of aiming, decides who shoots.
  aim(second, 3, 2);
  aim(first, 3, 1);
  play(3);  // reveal, fire time, impact of the first
  EXPECT_LT(unit(a).current_values.hits, 10);
  EXPECT_EQ(unit(second).fire_phase, 0);
  EXPECT_EQ(unit(b).current_values.hits, 10);
  play(1);
  EXPECT_EQ(unit(second).fire_phase, 1);
  play(2);
  EXPECT_LT(unit(b).current_values.hits, 10);
}

TEST_F(Fire, DamageAboveArmorOrOneHit) {
  int32_t tank = place("tank", 1, 1, 0);
  int32_t target = place("tank", 2, 1, 1);
  struct {
    int32_t damage, loss;
  } cases[] = {{10, 6}, {5, 1}, {4, 1}, {1, 1}, {-3, 1}};
  for (auto c : cases) {
    unit(target).current_values.hits = 20;
    HitCell(2, 1, tank, c.damage, false);
    EXPECT_EQ(unit(target).current_values.hits, 20 - c.loss) << c.damage;
  }
  unit(target).current_values.hits = 20;
  HitCell(2, 1, tank, 0, false);  // no damage, no impact
  EXPECT_EQ(unit(target).current_values.hits, 20);
  EXPECT_EQ(units_of("utilhit").size(), 5u);
  EXPECT_EQ(unit(tank).current_values.ammo, 5);  // only the main hit spends
}

TEST_F(Fire, ADestroyedTargetIsDoomedAndBothSidesAreTold) {
  int32_t tank = place("tank", 1, 1, 0);
  int32_t target = place("truck", 2, 1, 1);
  unit(target).current_values.hits = 3;
  // With player 1 to move, the attacker's owner is the waiting side and gets a message too. When
  // player 0 attacks in his own turn he is not told of the kill, as the test of a whole attack
  // further down shows.
  game.current_player = 1;
  HitCell(2, 1, tank, 10, true);
  EXPECT_EQ(unit(target).doomed, 1);
  EXPECT_EQ(message_kinds(1), kinds{msg_unit_destroyed});
  EXPECT_EQ(message_kinds(0), kinds{msg_unit_destroyed});
  // first_unit describes the destroyed unit and second_unit the attacker. Element 2 holds the type
  // index and element 3 the owner.
  const logmsgtyp& m = game.players[0].message_log[0];
  EXPECT_EQ(m.first_unit[2], unit(target).type_index);
  EXPECT_EQ(m.second_unit[3], 0);  // the attacker's owner
  HitCell(2, 1, tank, 10, false);  // doomed units take no more hits
  EXPECT_EQ(message_kinds(1).size(), 1u);
}

TEST_F(Fire, AreaDamageFallsOffWithDistance) {
  // Each row holds an offset, a radius, the full damage and the share expected at that offset. The
  // area is round, not square: with radius 2, (1, 1) still gets 5 but (2, 1) gets 0. Radius 0
  // reaches the centre alone, and a negative radius reaches nothing, not even the centre.
  struct {
    int32_t dx, dy, r, a, want;
  } cases[] = {
      {0, 0, 1, 20, 20}, {1, 0, 1, 20, 3},  {0, -1, 1, 20, 3}, {1, 1, 1, 20, 0},
      {1, 0, 3, 20, 13}, {0, 0, 2, 10, 10}, {1, 0, 2, 10, 7},  {0, -1, 2, 10, 7},
      {1, 1, 2, 10, 5},  {2, 0, 2, 10, 2},  {0, -2, 2, 10, 2}, {2, 1, 2, 10, 0},
      {2, 2, 2, 10, 0},  {3, 0, 2, 10, 0},  {0, 0, 0, 20, 20}, {1, 0, 0, 20, 0},
      {0, 0, -1, 20, 0},
  };
  for (auto c : cases)
    EXPECT_EQ(AreaDamage(c.dx, c.dy, c.r, c.a), c.want) << c.dx << "," << c.dy << " r" << c.r;
}

TEST_F(Fire, AnAreaShotAtTheCornerHitsOnlyCellsOnTheMap) {
  int32_t tank = place("tank", 2, 2, 0);
  // The area is 2 around (0, 0) and the full damage 10. A unit loses its cell's share less its own
  // armor of 2, and one hit at least, so armor is applied after the distance.
  unit(tank).maximum_values.area = 2;
  int32_t centre = place("truck", 0, 0, 1);
  int32_t own = place("truck", 1, 0, 0);  // own units in the area are hit too
  int32_t diagonal = place("truck", 1, 1, 1);
  int32_t far = place("truck", 0, 2, 1);
  int32_t outside = place("truck", 2, 1, 1);
  aim(tank, 0, 0);
  play(3);
  EXPECT_EQ(unit(centre).current_values.hits, 2);    // 10 - armor 2
  EXPECT_EQ(unit(own).current_values.hits, 5);       // 7 - 2
  EXPECT_EQ(unit(diagonal).current_values.hits, 7);  // 5 - 2
  EXPECT_EQ(unit(far).current_values.hits, 9);       // 2: one hit
  EXPECT_EQ(unit(outside).current_values.hits, 10);
  ids markers = units_of("utilhit");
  EXPECT_EQ(markers.size(), 6u);  // (0,0), (1,0), (0,1), (1,1), (2,0), (0,2)
  for (int32_t m : markers) EXPECT_TRUE(OnMap(unit(m).x, unit(m).y)) << unit(m).x << "," << unit(m).y;
  // Six cells were hit, but the shot cost one round, because the cost belongs to the main hit and
  // not to each cell.
  EXPECT_EQ(unit(tank).current_values.ammo, 4);
  HitCell(-1, 0, tank, 10, true);  // off the map: no impact at all
  HitCell(0, game.map_height, tank, 10, true);
  EXPECT_EQ(units_of("utilhit").size(), 6u);
  // Off the map even a main hit spends nothing, so the ammo is unchanged.
  EXPECT_EQ(unit(tank).current_values.ammo, 4);
}

TEST_F(Fire, ASubmergedBoatHitByProjectileEightTakesHalf) {
  int32_t boat = place("boat", 7, 4, 0);
  int32_t sub = place("sub", 8, 4, 1);
  int32_t tank = place("tank", 5, 4, 0);
  HitCell(8, 4, boat, 9, false);
  EXPECT_EQ(unit(sub).current_values.hits, 6);  // 9 div 2 = 4, armor 0
  EXPECT_EQ(HalfDamage(tank, sub, 9), 9);       // another projectile
  int32_t truck = place("truck", 6, 6, 1);
  EXPECT_EQ(HalfDamage(boat, truck, 9), 9);     // not a submerging sea unit
  // Truncating division turns -9 into -4, where a right shift would give -5.
  EXPECT_EQ(HalfDamage(boat, sub, -9), -4);     // toward zero
}

TEST_F(Fire, WithBothFuelRulesAShotNeedsFiveTenths) {
  game.rules.fuel = 1;
  game.rules.firing_uses_fuel = 1;
  int32_t tank = place("tank", 1, 1, 0);
  int32_t other = place("tank", 1, 2, 0);
  place("truck", 3, 1, 1);
  for (int32_t id : {tank, other}) unit(id).maximum_values.fuel = 10;
  // 4 is just below the five tenths a shot needs, 5 is just enough.
  unit(tank).current_values.fuel = 4;
  unit(other).current_values.fuel = 5;
  aim(tank, 3, 1);
  aim(other, 3, 1);
  play(1);
  // The dropped shot takes away the remaining shots and the aim. That frees the turn for the other
  // tank, which is revealed in the next frame.
  EXPECT_EQ(unit(tank).current_values.shots, 0);
  EXPECT_EQ(unit(tank).aiming, 0);
  EXPECT_EQ(unit(tank).target_x, -1);
  play(1);
  EXPECT_EQ(unit(other).fire_phase, 1);
}

TEST_F(Fire, WhatTheMainHitSpends) {
  // A normal main hit spends a round, a shot and speed. Independent fire keeps the speed, and with
  // realtime_debug set nothing is spent.
  struct {
    bool realtime, independent;
    int16_t ammo, shots, speed;
  } cases[] = {{false, false, 4, 1, 50}, {false, true, 4, 1, 100}, {true, false, 5, 2, 100}};
  for (auto c : cases) {
    int32_t tank = place("tank", 1, 1, 0);
    sysrec.realtime_debug = c.realtime;
    type_of("tank").independent_fire_switch = c.independent;
    // No unit stands on (3, 3), yet the main hit is paid for: the cost does not depend on hitting
    // something.
    HitCell(3, 3, tank, 10, true);
    const parstyp& v = unit(tank).current_values;
    EXPECT_EQ(v.ammo, c.ammo);
    EXPECT_EQ(v.shots, c.shots);
    EXPECT_EQ(v.speed, c.speed);
  }
}

TEST_F(Fire, TheMainHitOfAUnitWithoutMaximumShotsSlowsNothing) {
  int32_t tank = place("tank", 1, 1, 0);
  // The speed cost is divided by the maximum shots, as in 100 div 2 = 50 elsewhere. With 0 there
  // is nothing to divide by, so the speed stays at 100 while the shot is still spent.
  unit(tank).maximum_values.shots = 0;  // data may leave it 0 beside current shots
  HitCell(3, 3, tank, 10, true);
  EXPECT_EQ(unit(tank).current_values.speed, 100);
  EXPECT_EQ(unit(tank).current_values.shots, 1);
}

TEST_F(Fire, AnExposedUnitDrawsReactionFireFromTheOtherPlayer) {
  type_of("gun").turret_switch = 1;
  int32_t tank = place("tank", 1, 1, 0);  // exposed from its creation
  int32_t gun = place("gun", 4, 1, 1);
  play(1);
  EXPECT_EQ(unit(tank).fired_upon, 1);
  EXPECT_EQ(unit(gun).aiming, 1);
  EXPECT_EQ(unit(gun).target_x, 1);
  EXPECT_EQ(unit(gun).fire_phase, 1);  // advanced in the same call
  // The target lies to the west, direction 6. Only the turret turns there, the body keeps its
  // direction.
  EXPECT_EQ(unit(gun).turret_direction, 6);
  EXPECT_EQ(unit(gun).body_direction, 0);
  play(2);
  EXPECT_EQ(unit(tank).current_values.hits, 16);  // 8 against armor 4
  // fired_upon stays set from the frame in which the gun takes aim until its shot lands.
  EXPECT_EQ(unit(tank).fired_upon, 0);
  EXPECT_EQ(message_kinds(0), kinds{msg_attacked});
  EXPECT_EQ(message_kinds(1), kinds{msg_attacked});
  play(1);  // the gun has no shot left: the exposure ends
  EXPECT_EQ(unit(tank).exposed, 0);
  EXPECT_EQ(unit(gun).aiming, 0);
}

TEST_F(Fire, WhoDoesNotAnswerFire) {
  struct {
    const char* shooter;
    int32_t current_player;
    uint8_t armed;
    const char* why;
  } cases[] = {{"gun", 1, 1, "during its own player's turn"},
               {"gun", 0, 0, "a building with its sentry switch off"},
               {"sneak", 0, 1, "a hidden unit"}};
  for (auto c : cases) {
    // gtest runs SetUp once per test and not once per loop pass, so the world is rebuilt by hand
    // for each case, and the extra type is added again after it.
    fixture_clear();
    SetUp();
    fixture_add_type({.name = "sneak",
                      .flags = {flag_stealthy},
                      .values = type_of("tank").base_values,
                      .weapon_kind = 1});
    game.current_player = c.current_player;
    int32_t tank = place("tank", 1, 1, 0);
    int32_t shooter = place(c.shooter, 4, 1, 1);
    unit(shooter).armed = c.armed;
    // Cleared because a unit can be exposed from its creation, and the stealthy shooter has to be
    // hidden here.
    unit(shooter).exposed = 0;
    play(1);
    EXPECT_EQ(unit(shooter).aiming, 0) << c.why;
    // With nobody to answer, the tank's exposure ends within the same frame.
    EXPECT_EQ(unit(tank).exposed, 0) << c.why;
    EXPECT_EQ(unit(tank).fired_upon, 0) << c.why;
  }
}

TEST_F(Fire, AnAttackDestroysItsTargetLeavesRubbleAndDrawsAnAnswer) {
  int32_t tank = place("tank", 2, 2, 0);
  int32_t truck = place("truck", 4, 2, 1);
  int32_t gun = place("gun", 5, 0, 1);
  unit(truck).current_values.hits = 8;
  ASSERT_TRUE(AttackUnit(tank, truck, 0, 0, true));
  play(3);  // reveal, fire time, impact: 10 against armor 2
  EXPECT_EQ(unit(truck).doomed, 1);
  EXPECT_EQ(unit(tank).current_values.ammo, 4);
  play(1);  // the exposed tank draws the gun's fire
  EXPECT_EQ(unit(gun).aiming, 1);
  EXPECT_EQ(unit(tank).fired_upon, 1);
  // The truck was doomed in frame 3 and its blast takes five frames, so frame 8 is the first
  // without it. The gun's shot lands in between.
  play(4);
  EXPECT_FALSE(UnitExists(truck));
  ids rubble = units_of("smlrubble");
  ASSERT_EQ(rubble.size(), 1u);
  EXPECT_EQ(unit(rubble[0]).x, 4);
  EXPECT_EQ(unit(rubble[0]).rubble_materials, 4);
  EXPECT_EQ(unit(tank).current_values.hits, 16);  // 8 against armor 4
  EXPECT_EQ(unit(tank).exposed, 0);               // the gun has no shot left
  EXPECT_EQ(unit(gun).current_values.shots, 0);
  EXPECT_EQ(message_kinds(0), kinds{msg_attacked});
  // The order matters: first the loss of the truck, then the gun's own shot, which player 1 is
  // told of as the waiting side.
  EXPECT_EQ(message_kinds(1), (kinds{msg_unit_destroyed, msg_attacked}));
}

}  // namespace

// The gun passes the has-fuel test with three tenths, then its shot is
// dropped for the five a shot needs: the tank is left as after a hit, free
// to take orders.
TEST_F(Fire, AReactionShotDroppedForLackOfFuelLeavesItsTargetFree) {
  game.rules.fuel = 1;
  game.rules.firing_uses_fuel = 1;
  int32_t tank = place("tank", 1, 1, 0);  // exposed from its creation
  int32_t gun = place("gun", 4, 1, 1);
  unit(gun).maximum_values.fuel = 10;
  unit(gun).current_values.fuel = 3;
  // Taking aim and dropping the shot both happen in this one frame, because a reaction shot is
  // advanced in the same call that starts it.
  play(1);
  EXPECT_EQ(unit(gun).aiming, 0);
  EXPECT_EQ(unit(gun).current_values.shots, 0);
  EXPECT_EQ(unit(tank).fired_upon, 0);
  EXPECT_TRUE(TestProp(&unit(tank), code_may_move));
}
