/*
 * Checks the rules for carrying units: who may board, where a unit may get off, and what the
 * records look like afterwards. Each test starts from the map and unit types built in SetUp,
 * places units by hand and then asks Storable or UnStorable, or goes on to Load and Unload. The
 * first two answer yes or no, while the other two also change cells, scan counters, selection and
 * speed. All of this lives in the globals game, sysrec and menus, so TearDown clears it between
 * tests. Tests that compare fixture_hook_calls empty it right before the call under test.
 */
#include "core/rules/loading.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

namespace {

struct Loading : testing::Test {
  void SetUp() override {
    // Water fills only the lower right corner. The tests place their units in rows 0 to 3, on
    // land, even the boat, because the capacity checks look at the carrier's room and not at the
    // ground below.
    fixture_map({
        "..........",
        "..........",
        "..........",
        "..........",
        "......~~~~",
        "......~~~~",
    });
    fixture_record_hooks();
    parstyp v;
    // Type values are whole points while current_values.speed counts tenths, so 10 here means 100
    // there and a straight step costs 10. Scan 1 reaches the eight neighbouring cells, which the
    // counter checks depend on.
    v.speed = 10;
    v.shots = 2;
    v.scan = 1;
    // The four capacities are room for land units, ships, aircraft and, in buildings, infantry.
    // Flag 0 makes a type a building and flag 8 makes it infantry. The small numbers let a test
    // fill a carrier with one or two units.
    add("truck", 0, {4, 0, 0, 0}, {}, v);
    add("hangar", 0, {2, 0, 6, 0}, {0}, v);
    add("depot", 0, {2, 0, 0, 0}, {0}, v);
    add("barracks", 0, {0, 0, 0, 2}, {0}, v);
    add("airlift", 5, {0, 0, 2, 0}, {}, v);
    add("skylift", 5, {2, 0, 2, 0}, {}, v);
    add("ferry", 4, {0, 3, 0, 0}, {}, v);
    add("tank", 0, {}, {}, v);
    add("buggy", 2, {}, {}, v);
    add("boat", 4, {}, {}, v);
    add("jet", 5, {}, {}, v);
    add("infantry", 0, {}, {8}, v);
    add("hut", 0, {2, 0, 0, 0}, {0}, v);
    fixture_players(2);
  }
  void TearDown() override { fixture_clear(); }

  // Adds a type and then writes its capacities straight into the type table, using the index that
  // fixture_add_type returns. Movement class 5 is air and gets layer 6; the other classes share
  // layer 3.
  static void add(const std::string& name, uint8_t mc, std::array<int16_t, 4> storage,
                  std::vector<int> flags, parstyp v) {
    int32_t t = fixture_add_type({.name = name,
                                  .movement_class = mc,
                                  .layer = static_cast<uint8_t>(mc == 5 ? 6 : 3),
                                  .flags = std::move(flags),
                                  .values = v});
    sysrec.unit_type_table[t].storage_capacities = storage;
  }
  static typunits& unit(int32_t id) { return *game.units[id]; }
  // A unit entered into the cells with its scan added.
  static int32_t scanning(const char* type, int32_t x, int32_t y, int32_t player) {
    int32_t id = fixture_unit(type, x, y, player);
    Addscan(id, player);
    return id;
  }
  // Number of the player's units whose scan covers the cell. Cells are stored row by row, so on
  // this map of width 10 the cell (6, 2) is entry 26.
  static int16_t counter(int32_t p, int32_t x, int32_t y) {
    return game.players[p].scan_counters[scan_all][x + y * game.map_width];
  }
  // The list and its count are separate fields and have to agree, so both are set.
  static void select(int32_t p, int32_t id) {
    game.players[p].selection = {id};
    game.players[p].selection_count = 1;
  }
};

// The number aboard is one total, compared with the capacity for the kind of unit that wants in.
// With 3 in the hangar, a tank fails because 3 is not below 2, yet a jet passes because 3 is below
// 6.
TEST_F(Loading, StorableFollowsEachCapacityOnItsOwn) {
  struct fit {
    const char* carrier;
    int32_t aboard;
    const char* unit;
    bool ok;
  } cases[] = {
      {"truck", 3, "tank", true},        {"truck", 4, "tank", false},
      {"truck", 0, "buggy", true},       {"truck", 0, "boat", false},
      {"truck", 0, "jet", false},        {"hangar", 3, "tank", false},  // 3 is not below 2
      {"hangar", 3, "jet", true},        {"hangar", 6, "jet", false},
      {"truck", 0, "infantry", true},   // a mobile carrier's land room
      {"depot", 0, "infantry", false},  // a building's land room does not
      {"barracks", 1, "infantry", true}, {"barracks", 0, "tank", false},
      {"ferry", 2, "boat", true},        {"ferry", 0, "tank", false},
      {"airlift", 1, "jet", true},       {"truck", 0, "hut", false},  // buildings are never loaded
  };
  for (const fit& c : cases) {
    int32_t carrier = fixture_unit(c.carrier, 4, 2, 0);
    // The count is set directly instead of loading units, so a case can state a number such as 3
    // aboard without having to fill the carrier first.
    unit(carrier).stored_count = c.aboard;
    int32_t u = fixture_unit(c.unit, 5, 2, 0);
    EXPECT_EQ(Storable(carrier, u), c.ok) << c.carrier << " " << c.aboard << " " << c.unit;
  }
}

// Starts from a pair that is accepted, then breaks one condition at a time and restores it, so
// that each refusal has a single cause.
TEST_F(Loading, StorableRefusals) {
  int32_t truck = fixture_unit("truck", 4, 2, 0);
  int32_t tank = fixture_unit("tank", 5, 2, 0);
  ASSERT_TRUE(Storable(truck, tank));

  int32_t enemy = fixture_unit("tank", 5, 3, 1);
  EXPECT_FALSE(Storable(truck, enemy));
  // Both players must be set as allied here; with that, the same enemy tank is accepted. The
  // alliance stays in force for the rest of the test.
  game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
  EXPECT_TRUE(Storable(truck, enemy));

  unit(tank).building = 1;
  EXPECT_FALSE(Storable(truck, tank));
  unit(tank).building = 0;
  unit(tank).job_done = 1;
  EXPECT_FALSE(Storable(truck, tank));
  unit(tank).job_done = 0;

  unit(tank).disabled_turns = 1;
  EXPECT_FALSE(Storable(truck, tank));
  unit(tank).disabled_turns = 0;
  unit(truck).disabled_turns = 2;
  EXPECT_FALSE(Storable(truck, tank));
  unit(truck).disabled_turns = 0;

  // With this rule boarding has to be paid for, so the unit needs a full step of speed: 9 tenths
  // is refused and 10 is enough.
  game.rules.unloading_flag_8 = 1;
  unit(tank).current_values.speed = 9;
  EXPECT_FALSE(Storable(truck, tank));
  unit(tank).current_values.speed = 10;
  EXPECT_TRUE(Storable(truck, tank));

  unit(tank).stored = 1;  // already inside something
  EXPECT_FALSE(Storable(truck, tank));
  EXPECT_FALSE(Storable(-1, tank));
  EXPECT_FALSE(Storable(truck, 99));

  // An air carrier with air room never takes itself aboard.
  int32_t lift = fixture_unit("airlift", 7, 1, 0);
  EXPECT_FALSE(Storable(lift, lift));
}

// The tank is put aboard by setting its fields, without Load, so only the position rule and the
// carrier's state are at work. For a ground carrier at (3, 2) the valid cells are those exactly
// one step away, diagonals included.
TEST_F(Loading, UnStorableIsTheRingRoundTheCarrier) {
  int32_t truck = fixture_unit("truck", 3, 2, 0);
  int32_t tank = CreateUnit("tank", 3, 2, 0, true);
  unit(tank).stored = 1;
  unit(tank).carrier = truck;
  EXPECT_TRUE(UnStorable(tank, 2, 1));
  EXPECT_TRUE(UnStorable(tank, 4, 3));
  EXPECT_FALSE(UnStorable(tank, 3, 2));  // the carrier's own cell
  EXPECT_FALSE(UnStorable(tank, 5, 2));

  // The rule asks for a step's worth of speed to get off. It is switched off again below while the
  // speed stays at 9, so the later answers don't depend on speed.
  game.rules.unloading_flag_4 = 1;
  unit(tank).current_values.speed = 9;
  EXPECT_FALSE(UnStorable(tank, 2, 1));
  game.rules.unloading_flag_4 = 0;

  int32_t lift = fixture_unit("airlift", 7, 1, 0);
  unit(tank).carrier = lift;
  EXPECT_TRUE(UnStorable(tank, 7, 1));  // under an air carrier too
  EXPECT_TRUE(UnStorable(tank, 8, 2));

  unit(lift).stored = 1;  // a carrier off the map unloads nothing
  EXPECT_FALSE(UnStorable(tank, 8, 2));
  unit(tank).carrier = -1;
  EXPECT_FALSE(UnStorable(tank, 2, 1));
}

// Follows one unit aboard and off again. The scans are entered through scanning because the
// counters are compared before and after, and both ranges overlap at (5, 2).
TEST_F(Loading, ALoadedUnitLeavesTheMapAndItsCarrierTakesItsPlace) {
  int32_t truck = scanning("truck", 4, 2, 0);
  int32_t tank = scanning("tank", 5, 2, 0);
  scanning("tank", 6, 2, 1);  // player 1 sees the tank
  // The selected unit is the one that disappears, so the selection has to pass to the carrier. The
  // fields set next start at values that Load must change, so a call that left them alone would
  // fail the checks.
  select(0, tank);
  unit(tank).auto_survey = 1;
  unit(tank).moving = 1;
  unit(tank).exposed = 1;
  unit(truck).exposed = 0;
  fixture_hook_calls.clear();
  ASSERT_TRUE(Load(tank, truck));
  const typunits& t = unit(tank);
  EXPECT_EQ(t.stored, 1);
  EXPECT_EQ(t.carrier, truck);
  EXPECT_EQ(t.x, 4);  // at the carrier's cell
  EXPECT_EQ(unit(truck).stored_count, 1);
  EXPECT_FALSE(UnitOnMap(tank));
  EXPECT_EQ(fixture_cell(5, 2), (std::vector<int32_t>{}));
  EXPECT_EQ(fixture_cell(4, 2), (std::vector<int32_t>{truck}));
  // The truck at (4, 2) covers columns 3 to 5 and the tank at (5, 2) columns 4 to 6. Column 6
  // therefore drops from 1 to 0, and column 5 from 2 to 1.
  EXPECT_EQ(counter(0, 6, 2), 0);  // the tank's scan is gone, the truck's stays
  EXPECT_EQ(counter(0, 5, 2), 1);
  EXPECT_EQ(t.exposed, 0);
  EXPECT_EQ(t.auto_survey, 0);
  EXPECT_EQ(t.moving, 0);
  EXPECT_EQ(unit(truck).exposed, 1);
  EXPECT_EQ(fixture_hook_calls, (std::vector<std::string>{"do_command 111 0 0 1 0"}));
  ASSERT_FALSE(game.players[1].message_log.empty());
  EXPECT_EQ(game.players[1].message_log.back().kind, msg_lost_from_sight);
  EXPECT_FALSE(Load(tank, truck));  // already aboard

  // Unloading it again leaves every counter as it was before.
  ASSERT_TRUE(Unload(tank, 5, 2));
  EXPECT_EQ(counter(0, 6, 2), 1);
  EXPECT_EQ(fixture_cell(5, 2), (std::vector<int32_t>{tank}));
}

// Load asks for more than Storable does: boarding a ground carrier takes a step of speed even
// while the rule that charges for it is off. With the rule on, 15 tenths less 10 leaves 5.
TEST_F(Loading, SpeedNeededToBoard) {
  int32_t truck = fixture_unit("truck", 4, 2, 0);
  int32_t lift = fixture_unit("airlift", 8, 1, 0);
  int32_t tank = fixture_unit("tank", 5, 2, 0);
  unit(tank).current_values.speed = 5;
  EXPECT_FALSE(Load(tank, truck));  // a ground carrier needs a step of speed
  int32_t jet = fixture_unit("jet", 8, 2, 0);
  unit(jet).current_values.speed = 0;
  ASSERT_TRUE(Load(jet, lift));  // an air carrier takes units without speed
  EXPECT_EQ(unit(jet).altitude, 0);

  game.rules.unloading_flag_8 = 1;  // loading costs its step
  unit(tank).current_values.speed = 15;
  ASSERT_TRUE(Load(tank, truck));
  EXPECT_EQ(unit(tank).current_values.speed, 5);
}

// The airlift has air room for 2. After the first jet one place is left and the mode stays on; the
// second jet fills it and ends the mode, so a third is refused.
TEST_F(Loading, TheGetInModeEndsWhenTheCarrierIsFull) {
  int32_t lift = fixture_unit("airlift", 4, 2, 0);
  menus.mode_getin = 1;
  ASSERT_TRUE(Load(fixture_unit("jet", 5, 2, 0), lift));
  EXPECT_EQ(menus.mode_getin, 1);
  ASSERT_TRUE(Load(fixture_unit("jet", 5, 3, 0), lift));
  EXPECT_EQ(menus.mode_getin, 0);
  EXPECT_FALSE(Load(fixture_unit("jet", 5, 1, 0), lift));
}

// Tries the refused cells first, while the tank is still aboard, since a successful Unload would
// end the set-up. A refused call leaves the tank stored, which is why the last attempt can still
// succeed.
TEST_F(Loading, UnloadPutsTheUnitOnAFreeCellRoundTheCarrier) {
  int32_t truck = scanning("truck", 4, 2, 0);
  int32_t tank = fixture_unit("tank", 5, 2, 0);
  ASSERT_TRUE(Load(tank, truck));
  fixture_unit("tank", 3, 1, 0);  // takes a cell of the ring
  EXPECT_FALSE(Unload(tank, 3, 1));
  EXPECT_FALSE(Unload(tank, 4, 2));   // the ground carrier's own cell
  EXPECT_FALSE(Unload(tank, 6, 2));   // two cells away
  EXPECT_FALSE(Unload(truck, 5, 2));  // not stored
  // The order, the hidden state and the move mode are set to values that Unload has to reset.
  unit(tank).order_kind = 3;
  unit(tank).exposed = 0;
  select(0, truck);
  fixture_hook_calls.clear();
  menus.mode_move = 1;
  ASSERT_TRUE(Unload(tank, 5, 3));
  const typunits& t = unit(tank);
  EXPECT_EQ(t.stored, 0);
  EXPECT_EQ(t.carrier, -1);
  EXPECT_EQ(unit(truck).stored_count, 0);
  // On the cell, without an order or a destination elsewhere.
  EXPECT_EQ(std::vector<int>({t.x, t.y, t.destination_x, t.destination_y, t.moving}),
            std::vector<int>({5, 3, 5, 3, 0}));
  EXPECT_EQ(t.order_kind, 0);
  EXPECT_EQ(t.exposed, 1);
  EXPECT_EQ(menus.mode_move, 0);
  // The truck at (4, 2) scans rows 1 to 3 only, so a count in row 4 must come from the tank, now
  // standing at (5, 3).
  EXPECT_GT(counter(0, 5, 4), 0);  // its scan is back
  EXPECT_EQ(fixture_cell(5, 3), (std::vector<int32_t>{tank}));
  EXPECT_EQ(fixture_hook_calls, (std::vector<std::string>{"do_command 111 1 0 1 0"}));
}

// Each row switches on at most one rule. In the third, speed falls from 100 to 90, and 2 shots
// times 90 out of 100 is 1.8, which is cut to 1.
TEST_F(Loading, TheUnloadingBits) {
  struct bits {
    uint8_t flag1, flag2, flag4;
    int16_t speed_before;
    bool ok;
    int16_t speed_after, shots_after;
  } cases[] = {
      {0, 0, 0, 100, true, 100, 2}, {1, 0, 0, 100, true, 100, 0},  // keeps its speed, cannot fire
      {0, 1, 0, 100, true, 0, 2},                                  // can fire, cannot move
      {0, 0, 1, 100, true, 90, 1},  // pays a movement point (shots follow speed)
      {0, 0, 1, 9, false, 9, 2},    // and needs it
  };
  int32_t x = 0;
  for (const bits& b : cases) {
    game.rules.unloading_flag_1 = b.flag1;
    game.rules.unloading_flag_2 = b.flag2;
    game.rules.unloading_flag_4 = b.flag4;
    int32_t truck = fixture_unit("truck", x, 0, 0);
    int32_t tank = fixture_unit("tank", x + 1, 0, 0);
    ASSERT_TRUE(Load(tank, truck));
    // Set after Load on purpose: with 9 tenths the tank could not have boarded the truck in the
    // first place.
    unit(tank).current_values.speed = b.speed_before;
    EXPECT_EQ(Unload(tank, x, 1), b.ok) << x;
    EXPECT_EQ(unit(tank).current_values.speed, b.speed_after) << x;
    EXPECT_EQ(unit(tank).current_values.shots, b.shots_after) << x;
    // Two columns further, so the next pair gets cells that no earlier case has used; the fifth
    // pair ends at column 9, the last one.
    x += 2;
  }
}

// The skylift has room for 2 land units and 2 aircraft, and the tank already counts when the jet
// boards: 1 is below 2. Unlike a ground carrier it can put a unit down on its own cell.
TEST_F(Loading, AnAirCarrierUnloadsUnderItselfAndAircraftTakeOff) {
  int32_t lift = fixture_unit("skylift", 4, 2, 0);
  int32_t tank = fixture_unit("tank", 4, 1, 0);
  int32_t jet = fixture_unit("jet", 5, 2, 0);
  ASSERT_TRUE(Load(tank, lift));
  ASSERT_TRUE(Load(jet, lift));
  select(0, lift);
  fixture_hook_calls.clear();
  ASSERT_TRUE(Unload(tank, 4, 2));
  EXPECT_TRUE(fixture_hook_calls.empty());  // the selection stays on the air carrier
  // Set by hand so that the take-off has something to clear; a jet that has been loaded is at
  // altitude 0.
  unit(jet).descending = 1;
  ASSERT_TRUE(Unload(jet, 3, 3));
  EXPECT_EQ(unit(jet).altitude, 1);
  EXPECT_EQ(unit(jet).descending, 0);
}

// A mine doesn't block its cell, so the unload succeeds and then sets it off. The mine is only
// marked as doomed at this point and its record can still be read. The message goes to player 1,
// who owns the mine.
TEST_F(Loading, UnloadingOntoAnArmedEnemyMineSpringsIt) {
  fixture_add_type({.name = "landmine", .layer = 0, .flags = {flag_structure, flag_explosive}});
  int32_t truck = fixture_unit("truck", 4, 2, 0);
  int32_t tank = fixture_unit("tank", 5, 2, 0);
  int32_t mine = fixture_unit("landmine", 5, 3, 1);
  ASSERT_TRUE(Load(tank, truck));
  ASSERT_TRUE(Unload(tank, 5, 3));
  EXPECT_EQ(unit(mine).doomed, 1);
  EXPECT_EQ(unit(tank).moving, 0);
  ASSERT_FALSE(game.players[1].message_log.empty());
  EXPECT_EQ(game.players[1].message_log.back().kind, msg_unit_destroyed);
}

}  // namespace
