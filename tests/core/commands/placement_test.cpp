// Direct placement and removal (command 107) on the map scene.
#include "core/commands/placement.h"

#include <gtest/gtest.h>

#include "core/commands/command_dispatch.h"
#include "core/model/cell_lists.h"
#include "core/model/command_codes.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "map_scene.h"
#include "support/core_fixture.h"

namespace {

using Placement = MapScene;

// The ids of the live units of a type standing at (x, y).
std::vector<int32_t> units_at(const std::string& type, int32_t x, int32_t y) {
  std::vector<int32_t> ids;
  // Slots are scanned in ascending order and may be empty, so the record pointer is tested before
  // its fields are read. The ids therefore come out sorted, and an empty vector means that no such
  // unit stands there.
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    if (u && u->type_name == type && u->x == x && u->y == y) ids.push_back(id);
  }
  return ids;
}

TEST_F(Placement, PlacedUnitEntersTheMapForTheCurrentPlayer) {
  // do_menu1 takes no player argument: the owner comes from game.current_player, which has to be
  // set before the call.
  game.current_player = 1;
  do_menu1(4, 3, type_of("tank"), false);
  auto tanks = units_at("tank", 4, 3);
  ASSERT_EQ(tanks.size(), 1u);
  const typunits& t = unit(tanks[0]);
  EXPECT_EQ(t.owner, 1);
  EXPECT_EQ(fixture_cell(4, 3), tanks);
  // The counter index is x + y * width, here 4 + 3 * 16 = 52. The players already see every cell,
  // so only a value above 1 shows the new unit's own scan.
  EXPECT_GT(player(1).scan_counters[0][4 + 3 * width], 1);  // its scan was added
}

TEST_F(Placement, PlateGoesUnderATypeThatNeedsOneAndFillFillsTheStores) {
  do_menu1(3, 3, type_of("house"), false);
  auto plates = units_at("smlplate", 3, 3);
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_TRUE(unit(plates[0]).working);
  EXPECT_TRUE(unit(plates[0]).flag4_copy);
  auto houses = units_at("house", 3, 3);
  ASSERT_EQ(houses.size(), 1u);
  auto cell = fixture_cell(3, 3);
  EXPECT_EQ(cell.size(), 2u);  // the plate is on the map as well
  EXPECT_NE(std::find(cell.begin(), cell.end(), plates[0]), cell.end());

  // The hall is two cells wide and high, so it gets the bigplate type instead, recorded at the
  // building's own x and y.
  do_menu1(5, 5, type_of("hall"), false);
  EXPECT_EQ(units_at("bigplate", 5, 5).size(), 1u);

  // The last argument asks for full stores. The same type placed without it at (9, 2) starts with
  // none, so the amounts come from the fill alone.
  do_menu1(8, 2, type_of("store"), true);
  const typunits& store = unit(units_at("store", 8, 2).at(0));
  EXPECT_EQ(store.res.stock[0], 50);
  EXPECT_EQ(store.res.stock[1], 20);
  EXPECT_EQ(store.res.stock[2], 10);
  EXPECT_EQ(store.res.stock[3], 0);  // power is not a store
  do_menu1(9, 2, type_of("store"), false);
  EXPECT_EQ(unit(units_at("store", 9, 2).at(0)).res.stock[0], 0);
}

TEST_F(Placement, BuildingsClearFlag9UnitsAndShieldFlag3Units) {
  place("debris", 2, 2);
  // The landmine belongs to player 1 while player 0 builds: the mark is set on another owner's
  // unit too, and the unit stays alive under the hut.
  int32_t mine = place("landmine", 2, 2, 1);
  do_menu1(2, 2, type_of("hut"), false);
  EXPECT_TRUE(units_at("debris", 2, 2).empty());
  EXPECT_EQ(units_at("hut", 2, 2).size(), 1u);
  EXPECT_TRUE(unit(mine).flag4_copy);

  // A two-cell building clears all four cells.
  for (auto [x, y] : {std::pair{6, 6}, {7, 6}, {6, 7}, {7, 7}}) place("debris", x, y);
  do_menu1(6, 6, type_of("hall"), false);
  for (auto [x, y] : {std::pair{6, 6}, {7, 6}, {6, 7}, {7, 7}})
    EXPECT_TRUE(units_at("debris", x, y).empty()) << x << "," << y;

  // A flag-9 type itself lies over others and clears nothing.
  place("debris", 10, 1);
  do_menu1(10, 1, type_of("smlplate"), false);
  EXPECT_EQ(units_at("debris", 10, 1).size(), 1u);
  EXPECT_EQ(units_at("smlplate", 10, 1).size(), 1u);
}

TEST_F(Placement, RemovalDeletesTheTopUnitOfTheCell) {
  int32_t tank = place("tank", 4, 4);
  int32_t hut = place("hut", 5, 4);
  // Type -1 asks for removal instead of placement. The hut in the next cell shows that only the
  // named cell is touched.
  do_menu1(4, 4, -1, false);
  EXPECT_FALSE(UnitExists(tank));
  EXPECT_TRUE(fixture_cell(4, 4).empty());
  EXPECT_TRUE(UnitExists(hut));
  do_menu1(1, 1, -1, false);  // an empty cell
  EXPECT_TRUE(UnitExists(hut));
  EXPECT_EQ(fixture_cell(5, 4), std::vector<int32_t>{hut});
}

TEST_F(Placement, RefusedPlacesAndIndexesPlaceNothing) {
  const int32_t tank = type_of("tank");
  struct bad {
    int32_t x, y, type;
  };
  // The x of 16 and the y of 10 are the first values past the map, and the unit type count is the
  // first index past the table. Column 14 is water, and -2 must not be taken for the removal code
  // -1.
  for (bad b : {bad{-1, 2, tank}, bad{width, 2, tank}, bad{2, height, tank}, bad{14, 2, tank},
                bad{blocked_x, blocked_y, tank}, bad{2, 2, game.unit_type_count},
                bad{2, 2, -2}}) {
    do_menu1(b.x, b.y, b.type, true);
    // No unit is placed beforehand, so a slot count of 0 shows that a refused call does not even
    // take a slot.
    EXPECT_EQ(game.unit_slot_count, 0) << b.x << "," << b.y << " type " << b.type;
  }
  game.current_player = 7;  // not in the game
  do_menu1(2, 2, tank, false);
  EXPECT_EQ(game.unit_slot_count, 0);
}

TEST_F(Placement, Command107PlacesOnlyUnderTheDebugRule) {
  // The same command is sent twice with only the rule changed in between, so the rule alone
  // decides whether the tank appears.
  do_command(cmd_place_unit, 3, 3, type_of("tank"), 0);
  EXPECT_TRUE(units_at("tank", 3, 3).empty());
  game.rules.debug = 1;
  do_command(cmd_place_unit, 3, 3, type_of("tank"), 0);
  EXPECT_EQ(units_at("tank", 3, 3).size(), 1u);
}

}  // namespace
