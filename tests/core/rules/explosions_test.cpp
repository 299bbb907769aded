/*
 * Checks the blast that follows once a unit is marked doomed. Time advances through play in frames
 * of 0.25 s: halfway through the blast come its effects on the surroundings, such as rubble,
 * crushed or doomed neighbours and mine damage, and at the end the unit itself is deleted. Several
 * tests therefore look at the world twice, once after each of these points. The length depends on
 * the footprint, 1.1 s for one cell and 2.2 s for two by two.
 */
#include "core/rules/explosions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "combat_scene.h"
#include "core/model/player_log.h"
#include "core/model/unit_checks.h"
#include "support/core_fixture.h"

namespace {

using ids = std::vector<int32_t>;
using kinds = std::vector<int>;

struct Explosions : CombatScene {
  // Frames until a one-cell unit's halfway effects (0.55 s) and its end (1.1 s).
  static constexpr int halfway = 3;
  // Frame 3 is at 0.75 s, the first past 0.55 s, and frame 5 at 1.25 s, the first past 1.1 s.
  static constexpr int whole = 5;

  // Sets the flag directly, so the blast starts without a shot and without the messages a shot
  // would log.
  static int32_t doomed(const std::string& type, int32_t x, int32_t y, int32_t player) {
    int32_t id = place(type, x, y, player);
    unit(id).doomed = 1;
    return id;
  }
  static bool contains(const ids& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};

TEST_F(Explosions, ABuildingOnLandLeavesRubbleThatASecondOneAddsTo) {
  int32_t gun = doomed("gun", 2, 2, 1);
  unit(gun).res.stock[0] = 3;
  game.players[1].selection = {gun, 7};
  game.players[0].selection = {7, gun};
  play(halfway - 1);
  EXPECT_TRUE(units_of("smlrubble").empty());
  EXPECT_EQ(unit(gun).detected[0], 2);
  EXPECT_DOUBLE_EQ(type_of("gun").blast_time, 1.1);
  play(1);
  ids rubble = units_of("smlrubble");
  ASSERT_EQ(rubble.size(), 1u);
  const typunits& r = unit(rubble[0]);
  EXPECT_EQ(r.rubble_materials, 7);  // 3 in stock + cost 8 div 2
  EXPECT_EQ(r.owner, 1);
  EXPECT_EQ(r.working, 1);
  EXPECT_EQ(r.flag4_copy, 1);
  EXPECT_LT(r.body_direction, 5);
  EXPECT_TRUE(contains(fixture_cell(2, 2), rubble[0]));
  EXPECT_EQ(unit(gun).body_direction, blast_done_direction);
  // A selection is cut at the destroyed unit and closed with -1, so {gun, 7} loses the 7 as well,
  // while {7, gun} keeps it.
  EXPECT_EQ(game.players[1].selection, ids{-1});
  EXPECT_EQ(game.players[0].selection, (ids{7, -1}));
  play(whole - halfway);
  EXPECT_FALSE(UnitExists(gun));
  EXPECT_EQ(fixture_cell(2, 2), rubble);  // the deletion's cascade spares rubble

  int32_t second = doomed("gun", 2, 2, 0);
  unit(second).res.stock[0] = 3;
  play(whole);
  EXPECT_FALSE(UnitExists(second));
  EXPECT_EQ(units_of("smlrubble"), rubble);
  // The same rubble unit grows from 7 by another 3 + 4 and passes to the owner of the later
  // building.
  EXPECT_EQ(unit(rubble[0]).rubble_materials, 14);
  EXPECT_EQ(unit(rubble[0]).owner, 0);
}

TEST_F(Explosions, WhoLeavesNoRubble) {
  int32_t boat = doomed("boat", 8, 5, 0);    // water
  int32_t truck = doomed("truck", 6, 5, 0);  // coast
  int32_t mine = doomed("mine", 1, 1, 1);
  int32_t jet = doomed("jet", 2, 1, 1);
  play(1);
  EXPECT_EQ(unit(jet).descending, 1);
  play(whole - 1);
  for (int32_t id : {boat, truck, mine, jet}) EXPECT_FALSE(UnitExists(id)) << id;
  EXPECT_TRUE(units_of("smlrubble").empty());
}

TEST_F(Explosions, WithoutRubbleTypesTheBlastStillEnds) {
  // With the type renamed, the lookup by name finds nothing. The single slot at the end shows that
  // no rubble unit was created.
  kv_assign(type_of("smlrubble").name, "oldrubble");
  int32_t gun = doomed("gun", 2, 2, 1);
  play(whole);
  EXPECT_FALSE(UnitExists(gun));
  EXPECT_EQ(game.unit_slot_count, 1);
}

TEST_F(Explosions, ABuilderOnATwoByTwoSiteBlastsLongerAndCrushesTheSite) {
  int32_t builder = place("truck", 1, 5, 0);
  unit(builder).building = 1;
  // The footprint set on the unit makes the blast cover (1, 5) to (2, 6). The scout on (2, 6) is
  // crushed, the one on (3, 5) is outside, and the mine on (2, 5) is spared although it lies
  // inside.
  unit(builder).footprint_size = 2;
  unit(builder).doomed = 1;
  int32_t tank = place("scout", 2, 6, 0);
  int32_t mine = place("mine", 2, 5, 1);
  int32_t next_door = place("scout", 3, 5, 0);
  play(4);  // 1.0 s of 2.2
  EXPECT_DOUBLE_EQ(type_of("truck").blast_time, 2.2);
  EXPECT_EQ(units_of("scout"), (ids{tank, next_door}));
  play(1);
  EXPECT_EQ(units_of("scout"), ids{next_door});
  EXPECT_TRUE(UnitExists(mine));
  ids rubble = units_of("bigrubble");
  ASSERT_EQ(rubble.size(), 1u);
  EXPECT_EQ(unit(rubble[0]).rubble_materials, 4);  // the least is 2; cost 8 div 2
  EXPECT_LT(unit(rubble[0]).body_direction, 2);
  EXPECT_TRUE(contains(fixture_cell(2, 6), rubble[0]));
  play(3);  // 2.0 s
  EXPECT_TRUE(UnitExists(builder));
  play(1);
  EXPECT_FALSE(UnitExists(builder));
  EXPECT_TRUE(UnitExists(mine));
  EXPECT_EQ(units_of("bigrubble"), rubble);
}

TEST_F(Explosions, ATwoByTwoBuildingLeavesRubbleOnlyWhenAllFourCellsAreLand) {
  int32_t on_land = doomed("hall", 1, 1, 0);
  // The building covers (5, 4) to (6, 5), and one coast cell among the four is enough to leave no
  // rubble at all.
  int32_t by_the_sea = doomed("hall", 5, 4, 0);  // (6, 4) is coast
  play(10);
  EXPECT_FALSE(UnitExists(on_land));
  EXPECT_FALSE(UnitExists(by_the_sea));
  ids rubble = units_of("bigrubble");
  ASSERT_EQ(rubble.size(), 1u);
  EXPECT_EQ(unit(rubble[0]).x, 1);
}

TEST_F(Explosions, ATransportDoomsTheUnitsAboard) {
  int32_t transport = doomed("truck", 3, 3, 0);
  ids aboard{stow("tank", transport), stow("scout", transport), stow("truck", transport)};
  // A wrong x is planted on one passenger to show that dooming writes the carrier's cell into the
  // units aboard.
  unit(aboard[1]).x = 0;
  play(halfway);
  for (int32_t id : aboard) {
    EXPECT_EQ(unit(id).doomed, 1);
    EXPECT_EQ(unit(id).stored, 1);
    EXPECT_EQ(unit(id).x, 3);
  }
  EXPECT_EQ(message_kinds(0), kinds(3, msg_unit_destroyed));
  EXPECT_EQ(game.players[0].message_log[0].second_unit[0], 3);  // the carrier's cell
  play(whole - halfway);
  EXPECT_FALSE(UnitExists(transport));
  // Doomed at frame 3 and gone by frame 5, the passengers have no time for a full blast of their
  // own. They go with the carrier and add no rubble.
  for (int32_t id : aboard) EXPECT_FALSE(UnitExists(id));
  EXPECT_EQ(units_of("smlrubble").size(), 1u);  // the transport's only
}

TEST_F(Explosions, ALandingPadDoomsTheAircraftParkedOnIt) {
  int32_t pad = doomed("pad", 5, 1, 0);
  int32_t parked = place("jet", 5, 1, 0);
  int32_t flying = place("jet", 5, 1, 1);
  unit(parked).altitude = 0;
  unit(flying).altitude = 5;
  int32_t gun = doomed("gun", 5, 2, 0);
  int32_t beside_gun = place("jet", 5, 2, 0);
  // Altitude 0 alone is not enough to be doomed: this jet stands on the cell of a gun, not of a
  // pad.
  unit(beside_gun).altitude = 0;
  play(halfway);
  EXPECT_EQ(unit(parked).doomed, 1);
  EXPECT_EQ(unit(flying).doomed, 0);
  EXPECT_EQ(unit(beside_gun).doomed, 0);  // not a landing pad
  EXPECT_EQ(message_kinds(0), kinds{msg_unit_destroyed});
  play(whole - halfway);
  EXPECT_FALSE(UnitExists(pad));
  EXPECT_FALSE(UnitExists(gun));
  EXPECT_TRUE(UnitExists(flying));
  EXPECT_TRUE(UnitExists(beside_gun));
}

TEST_F(Explosions, ASprungMineHurtsWhatStandsOnItsCell) {
  int32_t mine = doomed("mine", 4, 6, 1);
  int32_t tank = place("tank", 4, 6, 0);
  unit(tank).maximum_values.armor = 5;
  int32_t truck = place("truck", 4, 6, 0);
  unit(truck).maximum_values.armor = 0;
  unit(truck).current_values.hits = 2;
  int32_t road = place("road", 4, 6, 0);
  play(halfway);
  EXPECT_EQ(unit(tank).current_values.hits, 19);  // 3 against armor 5: still 1
  // The mine's 3 against armor 0 takes the truck's 2 hits to 0 and not below. The tank's loss of
  // one hit logs no message, so the list holds the truck's alone.
  EXPECT_EQ(unit(truck).current_values.hits, 0);
  EXPECT_EQ(unit(truck).doomed, 1);
  EXPECT_EQ(unit(tank).doomed, 0);
  EXPECT_EQ(message_kinds(0), kinds{msg_unit_destroyed});
  EXPECT_EQ(game.players[0].message_log[0].second_unit[2], unit(mine).type_index);
  EXPECT_TRUE(UnitExists(road));
}

}  // namespace
