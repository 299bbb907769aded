/*
 * Exercises SetDoze, which sets a bulldozer to clearing the rubble it stands on. The tests read
 * the state left in the unit record (turns, rubble id, footprint, work cell), the rope marker laid
 * on the site and the recorded hook calls. Where the order is refused, the unit must stay as it
 * was and no rope may appear.
 */
#include "core/rules/rubble_clearing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_base.h"
#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

namespace {

using ids = std::vector<int32_t>;

struct RubbleClearing : BuildBase {
  int32_t dozer_at(int32_t x, int32_t y) {
    int32_t d = place("dozer", x, y);
    game.players[0].selection = {d};
    // Calls recorded while placing units are dropped, so a test compares just those that SetDoze
    // makes.
    fixture_hook_calls.clear();
    return d;
  }
};

TEST_F(RubbleClearing, SmallRubbleIsClearedInOneTurnOnTheSpot) {
  int32_t rubble = place("smlrubble", 6, 6, 1);
  int32_t d = dozer_at(6, 6);
  SetDoze(d);
  const typunits& u = unit(d);
  EXPECT_EQ(ids({u.clearing, u.clearing_turns, u.rubble_id, u.footprint_size}), ids({1, 1, rubble, 1}));
  EXPECT_EQ(ids({u.x, u.y, u.work_cell_x, u.work_cell_y}), ids({6, 6, 6, 6}));
  EXPECT_EQ(units_at("smlrope", 6, 6), ids{u.marker_id});
  EXPECT_EQ(fixture_hook_calls, std::vector<std::string>{selects(d)});
}

// Big rubble at (7, 7): from any of its four cells the bulldozer moves to
// the top-left cell and covers the block for four turns.
TEST_F(RubbleClearing, BigRubbleIsCoveredFromItsTopLeftCell) {
  for (auto [x, y] : {std::pair{7, 7}, {8, 7}, {8, 8}, {7, 8}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    // Each starting cell gets a fresh base; the rubble and bulldozer of the pass before would
    // otherwise still stand on the block.
    SetUp();
    int32_t rubble = place("bigrubble", 7, 7);
    int32_t d = dozer_at(x, y);
    SetDoze(d);
    const typunits& u = unit(d);
    EXPECT_EQ(ids({u.clearing, u.clearing_turns, u.rubble_id, u.footprint_size}),
              ids({1, 4, rubble, 2}));
    EXPECT_EQ(ids({u.x, u.y, u.pixel_offset_x, u.pixel_offset_y}), ids({7, 7, 32, 32}));
    // The work cell keeps the place the unit came from: started at (8, 8), it moves to (7, 7) but
    // its work cell stays (8, 8).
    EXPECT_EQ(ids({u.work_cell_x, u.work_cell_y}), ids({x, y}));
    EXPECT_EQ(units_at("bigrope", 7, 7), ids{u.marker_id});
    EXPECT_EQ(fixture_cell(7, 7).front(), d);
    for (auto [cx, cy] : {std::pair{8, 7}, {8, 8}, {7, 8}}) EXPECT_EQ(fixture_cell(cx, cy).size(), 2u);
  }
}

TEST_F(RubbleClearing, NothingStartsWithoutRubbleADozerOrRoom) {
  int32_t rubble = place("bigrubble", 7, 7);
  int32_t tank = place("tank", 8, 7);  // stands on the block
  int32_t d = dozer_at(7, 7);
  SetDoze(d);
  EXPECT_EQ(ids({unit(d).clearing, unit(d).x, unit(d).y}), ids({0, 7, 7}));
  EXPECT_TRUE(units_at("bigrope", 7, 7).empty());
  // A list entry whose part names no quarter of the block.
  MoveUnitTo(tank, 2, 9, 0);
  // The tank has left the block, so this part value alone must now make SetDoze refuse.
  CellList(7, 7)->back().part = 0;
  ASSERT_EQ(CellList(7, 7)->back().unit_id, rubble);
  SetDoze(d);
  EXPECT_EQ(unit(d).clearing, 0);
  int32_t alone = dozer_at(2, 2);
  SetDoze(alone);
  EXPECT_EQ(unit(alone).clearing, 0);
  place("smlrubble", 4, 4);
  int32_t constructor = place("constructor", 4, 4);
  SetDoze(constructor);
  EXPECT_EQ(unit(constructor).clearing, 0);
  for (int32_t bad : {-1, 9999}) SetDoze(bad);
  EXPECT_TRUE(units_at("smlrope", 4, 4).empty());
}

}  // namespace
