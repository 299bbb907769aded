/*
 * Checks the lists that say which units stand in each map cell, and two lookups beside them: the
 * terrain class of a cell and the direction between two points. The tests put units down with
 * fixture_unit, which also enters them in the lists, then change unit records or call the list
 * functions and read the cells back. Map, units and lists are shared state in game, so the fixture
 * builds them for each test and clears them afterwards. A changed unit record reaches the lists
 * only through a later add, remove, sort or rebuild.
 */
#include "core/model/cell_lists.h"

#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "support/core_fixture.h"

namespace {

using ids = std::vector<int32_t>;

struct CellLists : ::testing::Test {
  void SetUp() override {
    fixture_map({"......", "......", "......", "......", "......", "......"});
    fixture_record_hooks();
    // The layers are chosen to set the sort rules against each other: radar at 5 is above tank and
    // scout at 3, yet as a structure it must follow them.
    fixture_add_type({.name = "tank", .layer = 3});
    fixture_add_type({.name = "scout", .layer = 3});
    fixture_add_type({.name = "jet", .movement_class = 5, .layer = 6});
    fixture_add_type({.name = "mine", .layer = 0, .flags = {flag_structure}});
    fixture_add_type({.name = "radar", .layer = 5, .flags = {flag_structure}});
    fixture_add_type({.name = "hall", .layer = 1, .size = 2, .flags = {flag_structure}});
    fixture_players(2);
  }
  void TearDown() override { fixture_clear(); }

  // Part numbers of the entries at a cell, in list order. CellList gives null once the lists are
  // freed, so call this only for map cells while the lists exist.
  std::vector<uint8_t> parts(int32_t x, int32_t y) {
    std::vector<uint8_t> r;
    for (const unutyp& e : *CellList(x, y)) r.push_back(e.part);
    return r;
  }
};

// The units are created in an order unlike the expected one. Jet (6), tank (3) and scout (3) come
// first as mobile units, then the structures radar (5) and mine (0).
TEST_F(CellLists, MobileUnitsFirstThenStructuresHigherLayersFirst) {
  int32_t mine = fixture_unit("mine", 2, 2, 0);
  int32_t tank = fixture_unit("tank", 2, 2, 0);
  int32_t radar = fixture_unit("radar", 2, 2, 0);
  int32_t jet = fixture_unit("jet", 2, 2, 1);
  int32_t scout = fixture_unit("scout", 2, 2, 1);  // same layer as the tank: after it
  EXPECT_EQ(fixture_cell(2, 2), (ids{jet, tank, scout, radar, mine}));
  RemoveFromCell(2, 2, tank);
  EXPECT_EQ(fixture_cell(2, 2), (ids{jet, scout, radar, mine}));
  RemoveFromCell(2, 2, tank);  // no entry: nothing happens
  RemoveFromCell(-1, 2, tank);
  EXPECT_EQ(fixture_cell(2, 2), (ids{jet, scout, radar, mine}));
}

TEST_F(CellLists, SortDropsDeadUnitsAndKeepsUnitsOfAnUnknownLayer) {
  int32_t a = fixture_unit("tank", 1, 1, 0);
  int32_t b = fixture_unit("mine", 1, 1, 0);
  int32_t c = fixture_unit("scout", 1, 1, 0);
  game.units[a]->layer = 9;  // written by a plug-in or a save: still listed
  // Clearing alive leaves the entry in the list; SortCell is what drops it.
  game.units[c]->alive = 0;
  SortCell(1, 1);
  EXPECT_EQ(fixture_cell(1, 1), (ids{a, b}));
}

// Parts are numbered clockwise from the top-left cell, which is the unit's own x and y: 1, 2 to
// the right, 3 diagonally below, 4 below.
TEST_F(CellLists, TwoByTwoUnitsCoverFourCellsWithTheirParts) {
  int32_t hall = fixture_unit("hall", 4, 4, 0);
  EXPECT_EQ(parts(4, 4), (std::vector<uint8_t>{1}));
  EXPECT_EQ(parts(5, 4), (std::vector<uint8_t>{2}));
  EXPECT_EQ(parts(5, 5), (std::vector<uint8_t>{3}));
  EXPECT_EQ(parts(4, 5), (std::vector<uint8_t>{4}));
  RemoveFromCells(4, 4, hall);
  for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {5, 5}, {4, 5}})
    EXPECT_TRUE(CellList(x, y)->empty());

  // A one-cell builder on a 2x2 site covers the site's four cells.
  int32_t tank = fixture_unit("tank", 1, 1, 0);
  // The one-cell entry is taken out before the footprint changes, so that the next add starts from
  // an empty cell.
  RemoveFromCells(1, 1, tank);
  game.units[tank]->footprint_size = 2;
  AddToCells(tank);
  EXPECT_EQ(fixture_cell(2, 2), ids{});  // footprint 2 without a job counts as one cell
  RemoveFromCells(1, 1, tank);
  game.units[tank]->building = 1;
  AddToCells(tank);
  // The site starts at (1, 1), so (2, 2) is its lower right cell, part 3.
  EXPECT_EQ(parts(2, 2), (std::vector<uint8_t>{3}));
  // Taken from the cells around its old top-left cell.
  game.units[tank]->x = 2, game.units[tank]->y = 2;
  // The entries still lie on (1, 1) to (2, 2) while the unit already stands at (2, 2). Removal
  // therefore has to look one cell up and left of the given cell too.
  RemoveFromCells(2, 2, tank);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_EQ(fixture_cell(x, y), ids{});
}

TEST_F(CellLists, UnitsNeverEnterCellsOffTheMap) {
  int32_t edge = fixture_unit("hall", 5, 5, 0);  // right and lower cells off the map
  EXPECT_EQ(fixture_cell(5, 5), ids{edge});
  int32_t off = fixture_unit("tank", 6, 0, 0);
  int32_t stored = CreateUnit("tank", 0, 0, 0, true);
  // A stored unit has coordinates but does not stand on the map, so adding it must leave (0, 0)
  // empty.
  game.units[stored]->stored = 1;
  AddToCells(stored);
  // Ids without a unit are ignored.
  AddToCells(-1);
  AddToCells(1000);
  EXPECT_EQ(fixture_cell(0, 0), ids{});
  EXPECT_GE(off, 0);
  RemoveFromCells(5, 5, edge);
  EXPECT_EQ(fixture_cell(5, 5), ids{});
}

TEST_F(CellLists, RebuildMakesTheListsFromTheTable) {
  int32_t a = fixture_unit("mine", 0, 0, 0);
  int32_t b = fixture_unit("hall", 2, 2, 1);
  int32_t c = fixture_unit("jet", 0, 0, 1);
  FreeCellLists();
  EXPECT_TRUE(game.cell_unit_lists.empty());
  EXPECT_EQ(CellList(0, 0), nullptr);
  // The unit still gets its table id, 3 as the fourth one created, and the rebuild finds it by
  // that.
  fixture_unit("tank", 1, 1, 0);  // no lists: not entered, no failure
  RebuildCellLists();
  ASSERT_EQ(game.cell_unit_lists.size(), 6u);
  EXPECT_EQ(fixture_cell(0, 0), (ids{c, a}));
  EXPECT_EQ(fixture_cell(3, 3), ids{b});
  EXPECT_EQ(fixture_cell(1, 1), ids{3});
}

TEST_F(CellLists, TerrainClassPerCell) {
  fixture_map({".~,#"});
  // A fifth tile for four cells: (4, 0) must give 255 because it is off the map, not because its
  // tile is missing.
  game.tiles.push_back(0);
  game.tiles[1] = 700;  // a tile number beyond the terrain list
  struct Case {
    int32_t x, y;
    uint8_t cls;
  };
  const Case cases[] = {{0, 0, 0},    {1, 0, 3},   {2, 0, 2},  {3, 0, 3},
                        {-1, 0, 255}, {4, 0, 255}, {0, 1, 255}};
  for (const Case& c : cases) EXPECT_EQ(Terrain(c.x, c.y), c.cls) << c.x << "," << c.y;
  game.tiles.resize(2);  // fewer tiles than cells
  // A map cell without a tile counts as class 3, not as 255.
  EXPECT_EQ(Terrain(2, 0), 3);
}

// Directions run clockwise from 0 for up to 7 for up and left; equal points give 0. A straight
// direction holds while the smaller distance is well below the larger: (0, 14) is 10 left and 4
// down and gives 6, but (30, 0) is 20 right and 10 up and gives the diagonal 1.
TEST_F(CellLists, DirectionOfTravel) {
  struct Case {
    int32_t tx, ty;
    uint8_t dir;
  };
  const Case cases[] = {
      {11, 9, 1}, {10, 20, 4}, {13, 20, 4}, {16, 20, 3}, {30, 11, 2}, {10, 10, 0},
      {10, 9, 0}, {11, 10, 2}, {11, 11, 3}, {10, 11, 4}, {9, 11, 5},  {9, 10, 6},
      {9, 9, 7},  {10, 0, 0},  {0, 10, 6},  {0, 0, 7},   {20, 0, 1},  {0, 20, 5},
      {7, 20, 4}, {0, 14, 6},  {8, 0, 0},   {0, 8, 6},   {20, 8, 2},  {30, 0, 1},
  };
  // Both x values come before both y values, the target first in each pair; the start is (10, 10).
  for (const Case& c : cases)
    EXPECT_EQ(Direction(c.tx, 10, c.ty, 10), c.dir) << c.tx << "," << c.ty;
}

}  // namespace
