/*
 * Checks which cells a unit may enter, where a type may be placed, what a cell holds, where
 * aircraft may land, what a weapon can hit and which units touch. The tests start from the same 8
 * by 6 map, unit types and two players, put units on cells with fixture_unit and ask about them,
 * mostly through tables of cases. Units made by mover stand in no cell list, so they can ask
 * without being in the way. Some tests change a flag, a player or a type between two questions, so
 * the order of those lines matters.
 */
#include "core/rules/passability.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

namespace {

// Columns 0-2 land, 3-5 water, 6 coast, 7 land; (2, 3) and (7, 0) blocked.
const std::vector<std::string> picture = {
    "...~~~,#",  //
    "...~~~,.",  //
    "...~~~,.",  //
    "..#~~~,.",  //
    "........",  //
    "........",
};

struct Passability : ::testing::Test {
  void SetUp() override {
    fixture_map(picture);
    fixture_record_hooks();
    fixture_add_type({.name = "tank", .weapon_kind = 1});
    fixture_add_type({.name = "hover", .movement_class = 2});
    fixture_add_type({.name = "ship", .movement_class = 4, .weapon_kind = 2});
    fixture_add_type({.name = "boat", .movement_class = 3});
    fixture_add_type({.name = "jet", .movement_class = 5, .layer = 6, .weapon_kind = 3});
    // The bridge and the platform both carry land units over water, but ships pass under the
    // bridge and are stopped by the platform.
    fixture_add_type({.name = "bridge",
                      .movement_class = 4,
                      .layer = 1,
                      .flags = {flag_structure, flag_bridge}});
    fixture_add_type({.name = "plat",
                      .movement_class = 4,
                      .layer = 0,
                      .flags = {flag_structure, flag_platform}});
    fixture_add_type({.name = "road", .layer = 0, .flags = {flag_structure, flag_road}});
    fixture_add_type({.name = "hall", .layer = 1, .size = 2, .flags = {flag_structure}});
    fixture_add_type({.name = "dock", .movement_class = 1, .layer = 1, .flags = {flag_structure}});
    fixture_add_type(
        {.name = "pier", .movement_class = 3, .layer = 1, .size = 2, .flags = {flag_structure}});
    fixture_add_type({.name = "landmine", .layer = 0, .flags = {flag_structure, flag_explosive}});
    fixture_add_type({.name = "smlrubble", .layer = 0, .flags = {flag_blocks_nobody}});
    // A structure that blocks nobody: it may be placed on rubble, where the road type is refused.
    fixture_add_type({.name = "pad", .layer = 0, .flags = {flag_structure, flag_blocks_nobody}});
    fixture_add_type({.name = "big", .size = 2});
    fixture_add_type({.name = "heli", .movement_class = 5, .layer = 6, .size = 2});
    fixture_add_type({.name = "gun", .weapon_kind = 4, .projectile_kind = 5});
    fixture_add_type({.name = "sub", .movement_class = 4, .flags = {flag_submerged}});
    fixture_add_type({.name = "ghost", .flags = {flag_untouchable}});
    fixture_add_type({.name = "helipad", .layer = 0, .flags = {flag_structure, flag_landing_pad}});
    fixture_players(2);
  }
  void TearDown() override { fixture_clear(); }

  // A unit of the type for player p, entered into no cell list.
  static int32_t mover(const char* type, int32_t p = 0) { return CreateUnit(type, 0, 5, p, true); }
};

TEST_F(Passability, TerrainAndWhatStandsOnTheCell) {
  fixture_unit("bridge", 3, 1, 0);
  fixture_unit("plat", 4, 1, 0);
  fixture_unit("road", 5, 1, 0);
  fixture_unit("smlrubble", 1, 4, 0);
  fixture_unit("landmine", 2, 4, 1);
  fixture_unit("jet", 4, 4, 1);
  struct Case {
    const char* type;
    int32_t x, y;
    bool pass;
  };
  // A road does not carry a tank over the water at (5, 1), while the bridge and the platform do.
  // Neither the enemy mine at (2, 4) nor the jet above (4, 4) stops a tank, but a second jet is
  // stopped there. For 2x2 types each covered cell counts: the hall at (2, 0) reaches water at (3,
  // 0), at (1, 2) it reaches the blocked (2, 3), and the pier at (3, 0) meets the platform at (4,
  // 1).
  const Case cases[] = {
      {"tank", 0, 0, true},  {"tank", 3, 0, false}, {"tank", 6, 0, false},  {"tank", 2, 3, false},
      {"tank", 3, 1, true},  {"tank", 4, 1, true},  {"tank", 5, 1, false},  {"tank", 1, 4, true},
      {"tank", 2, 4, true},  {"tank", 4, 4, true},  {"tank", 8, 0, false},  {"tank", -1, 0, false},
      {"hover", 3, 0, true}, {"hover", 6, 0, true}, {"hover", 2, 3, false}, {"ship", 3, 1, true},
      {"ship", 4, 1, false}, {"ship", 5, 1, false}, {"ship", 6, 1, false},  {"ship", 3, 0, true},
      {"boat", 6, 1, true},  {"boat", 0, 0, false}, {"jet", 7, 0, true},    {"jet", 4, 4, false},
      {"jet", 3, 1, true},   {"dock", 6, 2, true},  {"dock", 3, 2, false},  {"dock", 4, 1, true},
      {"hall", 0, 0, true},  {"hall", 2, 0, false}, {"hall", 1, 2, false},  {"pier", 4, 2, true},
      {"pier", 3, 0, false}, {"pier", 5, 0, false}, {"heli", 3, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TestPas(c.x, c.y, mover(c.type), false, pas_all_units), c.pass)
        << c.type << " at " << c.x << "," << c.y;
  EXPECT_FALSE(TestPas(0, 0, -1, false, pas_all_units));
  EXPECT_FALSE(TestPas(0, 0, 999, false, pas_all_units));
}

TEST_F(Passability, SameTypeNeverSharesAndSkipSelfIgnoresTheUnitItself) {
  int32_t tank = fixture_unit("tank", 0, 0, 0);
  game.units[tank]->flag4_copy = 1;  // no obstacle to others, but the same type
  EXPECT_FALSE(TestPas(0, 0, mover("tank"), false, pas_all_units));
  EXPECT_TRUE(TestPas(0, 0, mover("hover"), false, pas_all_units));
  // The tank is in this cell's list and so blocks itself unless the fourth argument is true.
  EXPECT_FALSE(TestPas(0, 0, tank, false, pas_all_units));
  EXPECT_TRUE(TestPas(0, 0, tank, true, pas_all_units));
}

TEST_F(Passability, TwoByTwoFootprintsStayOnTheMapInEveryMode) {
  // The map is 8 by 6, so (6, 4) is the last place for a 2x2 unit, and the edge counts in each of
  // these modes.
  for (int32_t mode : {0, 1, 2, 3, 7}) {
    EXPECT_FALSE(TestPas(7, 4, mover("hall"), false, mode)) << mode;  // right cells off the map
    EXPECT_FALSE(TestPas(0, 5, mover("big"), false, mode)) << mode;
    EXPECT_FALSE(TestPas(7, 5, mover("heli"), false, mode)) << mode;
    EXPECT_TRUE(TestPas(6, 4, mover("hall"), false, mode)) << mode;
  }
  EXPECT_FALSE(TestPasTerrain(7, 4, fixture_unit("heli", 0, 4, 0)));
  EXPECT_FALSE(TestPasUnb(7, 1, FindUnitType("heli"), -1));
  EXPECT_FALSE(TestPasUnb(-1, 1, FindUnitType("jet"), -1));
  // Only the top-left cell occupied: its occupant is still examined.
  fixture_unit("tank", 0, 4, 1);
  EXPECT_FALSE(TestPas(0, 4, mover("big"), false, pas_all_units));
  // From (0, 3) the lower row covers the tank at (0, 4); from (0, 2) the footprint ends at row 3
  // and is clear.
  EXPECT_FALSE(TestPas(0, 3, mover("big"), false, pas_all_units));
  EXPECT_TRUE(TestPas(0, 2, mover("big"), false, pas_all_units));
}

TEST_F(Passability, ModesJudgeByWhatTheOwnerSees) {
  int32_t eye = mover("tank");
  // The scan range is set before the move, so the owner sees around (0, 1) but not as far as (0,
  // 4).
  game.units[eye]->maximum_values.scan = 1;
  MoveUnitTo(eye, 0, 1, 1);
  fixture_unit("tank", 0, 4, 1);   // unseen enemy tank
  fixture_unit("hover", 1, 1, 1);  // seen enemy mobile unit
  fixture_unit("hall", 0, 2, 1);   // seen enemy building, partly unseen
  int32_t mine = fixture_unit("landmine", 7, 4, 1);
  struct Case {
    int32_t x, y, mode;
    bool pass;
  };
  // Mode 0 counts units whether seen or not, so the unseen tank at (0, 4) blocks there and in no
  // other mode. The seen hover at (1, 1) blocks in mode 1 but not in mode 2, where the seen
  // building at (0, 2) still does. The same building is passed at (1, 3), a cell out of sight. The
  // mine is undetected so far and stops nobody, and with the unknown mode 9 even the seen building
  // lets the tank through.
  const Case cases[] = {
      {0, 4, 0, false}, {0, 4, 1, true},  {0, 4, 2, true}, {0, 4, 3, true},
      {1, 1, 0, false}, {1, 1, 1, false}, {1, 1, 2, true}, {0, 2, 2, false},
      {7, 4, 0, true},  {7, 4, 3, true},  {1, 3, 1, true}, {0, 2, 9, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TestPas(c.x, c.y, mover("tank"), false, c.mode), c.pass)
        << c.x << "," << c.y << " mode " << c.mode;
  // A known armed enemy mine, judged for the current player.
  game.units[mine]->detected[0] = 2;
  // Detection by player 0 counts because that is the current player. The mover's owner plays no
  // part, so even player 1's tank is refused at its own mine.
  EXPECT_FALSE(TestPas(7, 4, mover("tank"), false, pas_known_mines));
  EXPECT_TRUE(TestPas(7, 4, mover("jet"), false, pas_known_mines));
  EXPECT_FALSE(TestPas(7, 4, mover("tank", 1), false, pas_known_mines));  // owner's own mine
  game.current_player = 1;
  EXPECT_TRUE(TestPas(7, 4, mover("tank"), false, pas_known_mines));
  // Set back so that only the armed flag can explain the next answer; with player 1 current it
  // would be true anyway.
  game.current_player = 0;
  game.units[mine]->armed = 0;
  EXPECT_TRUE(TestPas(7, 4, mover("tank"), false, pas_known_mines));
}

TEST_F(Passability, PlacingTypes) {
  int32_t builder = fixture_unit("tank", 1, 1, 0);
  fixture_unit("smlrubble", 0, 4, 0);
  fixture_unit("plat", 3, 4, 0);
  fixture_unit("plat", 4, 0, 0);
  fixture_unit("plat", 5, 0, 0);
  fixture_unit("plat", 4, 1, 0);
  fixture_unit("plat", 5, 1, 0);
  struct Case {
    const char* type;
    int32_t x, y, except;
    bool pass;
  };
  // Naming the builder as the exception frees its cell (1, 1) for a road. A hall may stand on
  // water only if platforms carry all four cells: at (4, 0) they do, at (3, 0) the left column is
  // bare water. The pier needs the reverse, open water at (4, 2), and is refused at (3, 1) because
  // it would cover the platform at (4, 1).
  const Case cases[] = {
      {"road", 1, 1, -1, false}, {"road", 1, 1, 0, true},   {"tank", 1, 1, 0, true},
      {"road", 0, 4, -1, false}, {"pad", 0, 4, -1, true},   {"tank", 0, 4, -1, true},
      {"hall", 0, 0, 0, true},   {"hall", 2, 0, 0, false},  {"hall", 2, 4, -1, true},
      {"hall", 4, 0, -1, true},  {"hall", 3, 0, -1, false}, {"big", 4, 0, -1, true},
      {"dock", 6, 1, -1, true},  {"pier", 3, 1, -1, false}, {"pier", 4, 2, -1, true},
      {"jet", 7, 0, -1, true},   {"ship", 0, 0, -1, false}, {"hall", -1, 0, -1, false},
  };
  // The 0 in the except column stands for the builder's id, and -1 for no exception.
  for (const Case& c : cases)
    EXPECT_EQ(TestPasUnb(c.x, c.y, FindUnitType(c.type), c.except == 0 ? builder : c.except),
              c.pass)
        << c.type << " at " << c.x << "," << c.y;
  EXPECT_FALSE(TestPasUnb(0, 0, -1, -1));
  EXPECT_FALSE(TestPasUnb(0, 0, 99, -1));
  // (1, 0) is free land, so the cleared valid flag alone makes the road unplaceable.
  sysrec.unit_type_table[FindUnitType("road")].valid = 0;
  EXPECT_FALSE(TestPasUnb(1, 0, FindUnitType("road"), -1));
}

TEST_F(Passability, CellAttributes) {
  fixture_unit("bridge", 3, 1, 1);
  fixture_unit("plat", 4, 1, 0);
  fixture_unit("road", 0, 0, 0);
  fixture_unit("jet", 0, 0, 1);
  fixture_unit("smlrubble", 1, 4, 0);
  int32_t mine = fixture_unit("landmine", 2, 4, 1);
  fixture_unit("plat", 5, 1, 0);
  fixture_unit("plat", 4, 2, 0);
  fixture_unit("plat", 5, 2, 0);
  struct Case {
    int32_t x, y, what;
    bool has;
  };
  // The four platforms fill the 2x2 block from (4, 1) to (5, 2), where attribute 9 holds, as it
  // does on the bare land at (0, 4); at the corner (7, 5) such a block would leave the map. The
  // unknown attribute 10 and a cell off the map give false.
  const Case cases[] = {
      {0, 0, 1, true},   {0, 0, 2, true},  {3, 1, 2, true}, {4, 1, 2, false}, {7, 5, 1, false},
      {0, 0, 3, true},   {3, 1, 3, false}, {4, 1, 4, true}, {3, 1, 4, false}, {3, 1, 6, true},
      {4, 1, 6, true},   {0, 0, 7, true},  {1, 4, 8, true}, {0, 0, 8, false}, {2, 4, 5, false},
      {4, 1, 9, true},   {3, 1, 9, false}, {0, 4, 9, true}, {7, 5, 9, false}, {0, 0, 10, false},
      {-1, 0, 1, false}, {0, 4, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cell_attrib(c.x, c.y, c.what), c.has) << c.x << "," << c.y << " what " << c.what;
  game.units[mine]->detected[0] = 1;
  EXPECT_TRUE(cell_attrib(2, 4, attrib_known_mine));
  game.current_player = 1;  // its own mine
  EXPECT_FALSE(cell_attrib(2, 4, attrib_known_mine));
}

TEST_F(Passability, AircraftLanding) {
  int32_t eye = mover("tank");
  game.units[eye]->maximum_values.scan = 9;
  MoveUnitTo(eye, 0, 5, 1);
  fixture_unit("helipad", 0, 0, 1);
  fixture_unit("road", 1, 0, 1);
  fixture_unit("tank", 2, 0, 1);
  fixture_unit("hall", 0, 1, 1);
  fixture_unit("plat", 4, 0, 1);
  struct Case {
    int32_t x, y;
    bool seen, all;
  };
  // The eye's scan of 9 is there so that player 0 sees these cells. The two functions differ only
  // at the enemy helipad, which TestPlnPas accepts and TestPlnPasAll refuses. The cell (1, 2) is
  // the far corner of the hall at (0, 1), so the whole footprint is closed to landing.
  const Case cases[] = {
      {0, 0, true, false},  {1, 0, true, true}, {2, 0, false, false},
      {1, 2, false, false}, {4, 0, true, true}, {7, 5, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TestPlnPas(c.x, c.y), c.seen) << c.x << "," << c.y;
    EXPECT_EQ(TestPlnPasAll(c.x, c.y), c.all) << c.x << "," << c.y;
  }
  game.current_player = 1 - 1 + 5;  // a player outside the game sees nothing
  // The tank still stands at (2, 0), and the same call was false for player 0: a unit that is not
  // seen does not prevent the landing.
  EXPECT_TRUE(TestPlnPas(2, 0));
}

TEST_F(Passability, WeaponsAndTargets) {
  int32_t tank = fixture_unit("tank", 0, 0, 0);
  int32_t ship = fixture_unit("ship", 3, 0, 0);
  int32_t jet = fixture_unit("jet", 1, 1, 0);
  int32_t gun = fixture_unit("gun", 1, 0, 0);
  int32_t flying = fixture_unit("jet", 2, 2, 1);
  int32_t landed = fixture_unit("jet", 2, 1, 1);
  // An aircraft at altitude 0 is a ground target, which the tank can hit and the flying jet's
  // weapon cannot.
  game.units[landed]->altitude = 0;
  int32_t boat = fixture_unit("ship", 4, 2, 1);
  int32_t on_land = fixture_unit("tank", 0, 1, 1);
  int32_t on_coast = fixture_unit("hover", 6, 1, 1);
  int32_t rubble = fixture_unit("smlrubble", 1, 4, 1);
  int32_t ghost = fixture_unit("ghost", 0, 2, 1);
  int32_t sub = fixture_unit("sub", 5, 2, 1);
  struct Case {
    int32_t attacker, target;
    bool rubble_ok, hits;
  };
  // The ship reaches targets on water and coast but not on land. Rubble is a target only when the
  // third argument allows it. The untouchable ghost escapes even the gun, which hits the flying
  // jet. The submerged unit is hit by the gun, whose type has projectile kind 5, but not by the
  // ship, although both are at sea.
  const Case cases[] = {
      {tank, landed, false, true},   {jet, landed, false, false}, {tank, flying, false, false},
      {jet, flying, false, true},    {ship, boat, false, true},   {ship, on_land, false, false},
      {ship, on_coast, false, true}, {gun, flying, false, true},  {tank, rubble, false, false},
      {tank, rubble, true, true},    {gun, ghost, false, false},  {tank, sub, false, false},
      {gun, sub, false, true},       {ship, sub, false, false},   {tank, -1, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirePos(c.attacker, c.target, c.rubble_ok), c.hits)
        << c.attacker << " at " << c.target;
  sysrec.unit_type_table[FindUnitType("tank")].weapon_kind = 0;
  EXPECT_FALSE(FirePos(tank, on_land, false));
  game.units[gun]->stored = 1;
  EXPECT_FALSE(FirePos(gun, on_land, false));
}

TEST_F(Passability, UnitsTouchingEachOther) {
  // Covers (2, 4) to (3, 5), so the tank at (1, 3) touches its corner, while the one at (5, 4)
  // leaves column 4 between them.
  int32_t hall = fixture_unit("hall", 2, 4, 0);
  int32_t near = fixture_unit("tank", 1, 3, 0);
  int32_t far = fixture_unit("tank", 5, 4, 0);
  int32_t inside = fixture_unit("tank", 3, 5, 0);
  int32_t above = fixture_unit("jet", 3, 4, 0);
  EXPECT_TRUE(UnitsAdjacent(near, hall));
  EXPECT_FALSE(UnitsAdjacent(far, hall));
  // A ground unit within the footprint is not adjacent to the hall, but the jet above (3, 4)
  // counts as touching it.
  EXPECT_FALSE(UnitsAdjacent(inside, hall));
  EXPECT_TRUE(UnitsAdjacent(above, hall));
  EXPECT_FALSE(UnitsAdjacent(-1, hall));
  EXPECT_FALSE(UnitsAdjacent(near, 77));
}

}  // namespace
