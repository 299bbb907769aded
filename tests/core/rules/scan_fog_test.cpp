/*
 * Checks how units light up the map for their players. Putting a unit on the map with MoveUnitTo
 * raises counters in the cells its scan reaches, and taking it off lowers them; a cell is in sight
 * while its counter is above 0. Changes of sight also drive the fog memory, the detection marks on
 * hidden units and the messages to other players. The tests call these steps singly, then compare
 * the running counters with a full recount after random play.
 */
#include "core/rules/scan_fog.h"

#include <gtest/gtest.h>

#include <random>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/unit_deletion.h"
#include "support/core_fixture.h"

namespace {

parstyp scan_of(int16_t r) {
  parstyp v;
  v.scan = r;
  v.speed = 2;
  return v;
}

// A 10 x 10 map with a patch of water at x 4 to 6, y 4 to 5, three players, and one unit type for
// each scanning or hiding trait under test.
struct ScanFog : ::testing::Test {
  void SetUp() override {
    fixture_map({"..........", "..........", "..........", "..........", "....~~~...", "....~~~...",
                 "..........", "..........", "..........", ".........."});
    fixture_record_hooks();
    fixture_add_type({.name = "eye", .values = scan_of(2)});
    fixture_add_type({.name = "blind", .values = scan_of(0)});
    fixture_add_type({.name = "decoy", .flags = {flag_untouchable}, .values = scan_of(3)});
    fixture_add_type(
        {.name = "hall", .layer = 1, .size = 2, .flags = {flag_structure}, .values = scan_of(1)});
    fixture_add_type({.name = "depot", .layer = 1, .flags = {flag_structure}});
    fixture_add_type({.name = "sneak", .flags = {flag_stealthy}, .values = scan_of(1)});
    fixture_add_type(
        {.name = "sub", .movement_class = 4, .flags = {flag_submerged}, .values = scan_of(1)});
    fixture_add_type({.name = "spotter",
                      .flags = {flag_stealth_detector, flag_underwater_detector},
                      .values = scan_of(2)});
    fixture_add_type({.name = "sweeper", .flags = {flag_mine_detector}, .values = scan_of(3)});
    fixture_add_type({.name = "mine", .layer = 0, .flags = {flag_structure, flag_explosive}});
    fixture_players(3);
  }
  void TearDown() override { fixture_clear(); }

  static int16_t count(int32_t p, int k, int32_t x, int32_t y) {
    return game.players[p].scan_counters[k][x + y * game.map_width];
  }
  // A unit made to appear with its cells and scan.
  static int32_t appear(const char* type, int32_t x, int32_t y, int32_t player) {
    // CreateUnit alone adds no scan and triggers no detection; MoveUnitTo with a last argument of
    // 1 does both and tells players who see the cell.
    int32_t id = CreateUnit(type, x, y, player, true);
    MoveUnitTo(id, x, y, 1);
    return id;
  }
  // Message kinds in order of arrival: 8 when a foreign unit comes into sight, 9 when it is lost
  // from sight.
  static std::vector<uint8_t> kinds(int32_t p) {
    std::vector<uint8_t> k;
    for (const logmsgtyp& m : game.players[p].message_log) k.push_back(m.kind);
    return k;
  }
  // Cells of the map whose all-counter of player p is not 0.
  static int scanned_cells(int32_t p) {
    int n = 0;
    for (int16_t c : game.players[p].scan_counters[scan_all]) n += c != 0;
    return n;
  }
};

TEST_F(ScanFog, OverlappingScannersCountTwiceAndCellsStayLit) {
  int32_t a = appear("eye", 2, 2, 0);
  appear("eye", 3, 2, 0);
  int32_t enemy = appear("depot", 4, 2, 1);
  // A scan of 2 reaches cells whose squared distance is at most 4. (4, 2) is 2 cells from one eye
  // and 1 from the other, so it counts twice.
  EXPECT_EQ(count(0, scan_all, 2, 2), 2);
  EXPECT_EQ(count(0, scan_all, 4, 2), 2);
  EXPECT_EQ(count(0, scan_all, 3, 4), 1);  // out of reach of (2, 2)
  EXPECT_EQ(count(0, scan_underwater, 2, 2), 0);
  EXPECT_EQ(kinds(0), std::vector<uint8_t>{8});  // the depot came into sight
  Subscan(a, 0, true);
  // The second eye still covers the depot, so the counter falls from 2 to 1 and no loss is
  // reported.
  EXPECT_EQ(count(0, scan_all, 4, 2), 1);
  EXPECT_TRUE(IsVisible(4, 2, 0, enemy));
  EXPECT_EQ(kinds(0), std::vector<uint8_t>{8});
  Subscan(a, 0, true);  // removed twice: counters stop at 0
  EXPECT_EQ(count(0, scan_all, 0, 2), 0);
}

TEST_F(ScanFog, UnitsWithoutScanScanNothing) {
  appear("blind", 1, 1, 0);
  appear("decoy", 5, 5, 0);
  int32_t eye = appear("eye", 7, 7, 0);
  game.units[eye]->disabled_turns = 1;
  Subscan(eye, 0, false);  // disabled: scans nothing, removes nothing
  // The reach of 2 gives rows of 1, 3, 5, 3 and 1 cells, 13 in all. Neither the blind unit nor the
  // untouchable decoy adds to them, though the decoy has a scan of 3.
  EXPECT_EQ(scanned_cells(0), 13);
  game.units[eye]->disabled_turns = 0;
  Subscan(eye, 0, false);
  EXPECT_EQ(scanned_cells(0), 0);
  // Subscan changed the counters but left the eye on the map, so the recount finds its 13 cells
  // again.
  CalcscanFull(0, 0, 9, 9, 0);
  EXPECT_EQ(scanned_cells(0), 13);  // the full count agrees: only the eye scans
}

TEST_F(ScanFog, CellsGoingDarkRememberTheirUnits) {
  int32_t eye = appear("eye", 2, 2, 0);
  appear("depot", 3, 2, 1);  // enemy structure: shown
  appear("blind", 3, 2, 0);  // own unit: not shown
  appear("eye", 3, 2, 1);    // enemy mobile unit: not shown
  appear("mine", 3, 2, 1);   // enemy mine: not shown
  razvedtyp& fog = game.players[0].reconnaissance[3][2];
  EXPECT_EQ(fog.seen, 1);
  EXPECT_TRUE(fog.memory.empty());
  // The eye was the one scanner of player 0 here, so the cell goes dark and its four units are
  // written into the fog memory.
  Subscan(eye, 0, true);
  ASSERT_EQ(fog.memory.size(), 4u);
  std::vector<std::pair<int, int>> shown_owner;
  for (const razvunittyp& r : fog.memory) shown_owner.push_back({r.shown, r.owner});
  EXPECT_EQ(shown_owner, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}, {0, 1}}));
  // Unit 1 is the depot, second to be created. It is the one record marked as shown.
  EXPECT_EQ(fog.memory[2].type_index, game.units[1]->type_index);
  EXPECT_EQ(fog.memory[2].layer, 1);
  // Seen on arrival; then the enemy eye and depot (not the hidden mine) were lost.
  EXPECT_EQ(kinds(0), (std::vector<uint8_t>{8, 8, 9, 9}));
  EXPECT_TRUE(game.players[0].reconnaissance[9][9].memory.empty());  // never scanned
  Addscan(eye, 0);
  EXPECT_TRUE(fog.memory.empty());
}

TEST_F(ScanFog, StealthySubmergedAndMineDetection) {
  int32_t sneak = appear("sneak", 5, 1, 1);
  int32_t sub = appear("sub", 5, 4, 1);
  int32_t mine = appear("mine", 2, 7, 1);
  appear("eye", 5, 2, 0);  // plain scanners see the cells but not the hiders
  // A unit id of -1 asks about the cell alone, not about a unit in it.
  EXPECT_TRUE(IsVisible(5, 1, 0, -1));
  EXPECT_FALSE(IsVisible(5, 1, 0, sneak));
  EXPECT_FALSE(IsVisible(5, 4, 0, sub));
  EXPECT_TRUE(IsVisible(5, 1, 1, sneak));  // the owner always

  appear("spotter", 5, 3, 0);  // stealth and underwater detector
  // From (5, 3) a scan of 2 reaches both the sneak at (5, 1) and the sub at (5, 4).
  EXPECT_EQ(game.units[sneak]->detected[0], 2);
  EXPECT_EQ(game.units[sub]->detected[0], 2);
  EXPECT_TRUE(IsVisible(5, 1, 0, sneak));
  EXPECT_TRUE(DetectsUnitNow(5, 4, 0, sub));

  // A stealthy unit entering detector coverage is detected by its own scan.
  int32_t late = CreateUnit("sneak", 6, 2, 1, true);
  EXPECT_EQ(game.units[late]->detected[0], 0);
  MoveUnitTo(late, 6, 2, 1);
  EXPECT_EQ(game.units[late]->detected[0], 2);

  // Mines: only a mine detector within one cell, only while armed.
  appear("eye", 2, 6, 0);
  EXPECT_EQ(game.units[mine]->detected[0], 0);
  EXPECT_FALSE(IsVisible(2, 7, 0, mine));
  game.units[mine]->armed = 0;
  int32_t sweeper = appear("sweeper", 3, 8, 0);
  EXPECT_EQ(game.units[mine]->detected[0], 0);
  game.units[mine]->armed = 1;
  // Arming the mine marks nothing by itself; the sweeper has to scan anew. At (4, 8) the mine lies
  // within its scan of 3 but two columns away, which is too far.
  MoveUnitTo(sweeper, 4, 8, 0);  // two cells away
  EXPECT_EQ(game.units[mine]->detected[0], 0);
  MoveUnitTo(sweeper, 3, 8, 0);
  EXPECT_EQ(game.units[mine]->detected[0], 2);
  EXPECT_TRUE(IsVisible(2, 7, 0, mine));
  EXPECT_FALSE(DetectsUnitNow(5, 1, 2, sneak));
}

TEST_F(ScanFog, AlliesShareSightButNotDetection) {
  // The alliance is set in both directions.
  game.players[0].alliances[2] = game.players[2].alliances[0] = 1;
  int32_t depot = appear("depot", 8, 1, 1);
  int32_t sneak = appear("sneak", 8, 2, 1);
  appear("spotter", 8, 3, 2);  // the ally's detector marks the sneak for the ally only
  EXPECT_TRUE(IsVisible(8, 1, 0, depot));
  EXPECT_FALSE(IsVisible(8, 2, 0, sneak));
  EXPECT_TRUE(IsVisible(8, 2, 2, sneak));
  game.units[sneak]->detected[0] = 2;  // remembered detection reveals it
  EXPECT_TRUE(IsVisible(8, 2, 0, sneak));
  EXPECT_FALSE(IsVisible(8, 2, 1 - 2, sneak));  // player -1
  EXPECT_FALSE(IsVisible(8, 2, 7, sneak));      // not in the game
  EXPECT_FALSE(IsVisible(10, 2, 2, -1));
}

TEST_F(ScanFog, TwoByTwoShapeWithAndWithoutCentralScan) {
  struct Case {
    uint8_t central;
    int cells;
  };
  // With central scan, a scan of 1 covers just the hall's own 4 cells. Without it the reach starts
  // from the block's edges: 4 cells plus 2 on each of the four sides make 12, corners left out.
  for (const Case c : {Case{1, 4}, Case{0, 12}}) {
    game.rules.central_scan = c.central;
    int32_t hall = appear("hall", 4, 7, 0);
    EXPECT_EQ(scanned_cells(0), c.cells);
    EXPECT_EQ(count(0, scan_all, 4, 6), c.central ? 0 : 1);
    EXPECT_EQ(count(0, scan_all, 3, 6), 0);  // corners never
    Subscan(hall, 0, false);
    EXPECT_EQ(scanned_cells(0), 0);
    DeleteUnit(hall, false, false, true, true);
  }
  // A one-cell builder on a 2x2 site scans as 2x2.
  int32_t eye = CreateUnit("eye", 1, 1, 0, true);
  game.units[eye]->building = 1;
  game.units[eye]->footprint_size = 2;
  // Scan 1 in place of the type's 2 makes the shape comparable with the hall; central_scan is
  // still 0 from the last case, so 12 cells are due.
  game.units[eye]->maximum_values.scan = 1;
  MoveUnitTo(eye, 1, 1, 1);
  EXPECT_EQ(scanned_cells(0), 12);
}

// The last argument of MoveUnitTo picks the step: 1 appears, 0 moves, -1 removes, while 2 and -2
// add and remove without messages. The foe is reported when it enters or leaves the sight of
// player 0, whose eye at (1, 1) reaches as far as (3, 1).
TEST_F(ScanFog, MoveUnitToTellsTheOtherPlayers) {
  appear("eye", 1, 1, 0);
  int32_t foe = appear("eye", 2, 1, 1);
  EXPECT_EQ(kinds(0), std::vector<uint8_t>{8});  // appeared in sight
  MoveUnitTo(foe, 2, 2, 0);                      // still in sight: nothing
  MoveUnitTo(foe, 7, 7, 0);
  EXPECT_EQ(kinds(0), (std::vector<uint8_t>{8, 9}));
  MoveUnitTo(foe, 3, 1, 0);
  EXPECT_EQ(kinds(0), (std::vector<uint8_t>{8, 9, 8}));
  MoveUnitTo(foe, 0, 0, -1);
  EXPECT_EQ(kinds(0), (std::vector<uint8_t>{8, 9, 8, 9}));
  EXPECT_TRUE(CellList(3, 1)->empty());
  EXPECT_EQ(count(1, scan_all, 3, 1), 0);
  MoveUnitTo(foe, 2, 1, 2);   // added silently
  MoveUnitTo(foe, 2, 1, -2);  // removed silently
  EXPECT_EQ(kinds(0).size(), 4u);
  // The foe's own scan came over the eye of player 0 as well, yet its owner is told nothing: a
  // move reports the moving unit, not what that unit discovers.
  EXPECT_TRUE(kinds(1).empty());
  EXPECT_TRUE(kinds(2).empty());
  // The fourth message comes from the call with -1. It holds x 3, the cell the foe left, not the 0
  // passed in.
  const logmsgtyp& lost = game.players[0].message_log[3];
  EXPECT_EQ(lost.first_unit[0], 3);  // where it was last seen
  EXPECT_EQ(lost.first_unit[3], 1);
}

TEST_F(ScanFog, IndexesOutsideTheGameAndShortGridsAreSkipped) {
  int32_t eye = appear("eye", 1, 1, 0);
  Addscan(eye, 5);
  Addscan(eye, -1);
  Subscan(eye, 20, true);
  CalcscanFull(0, 0, 9, 9, 3);
  upsscan(eye, -1);
  // Five counters cover only x 0 to 4 of the top row, so the calls below must skip the other cells
  // instead of indexing past the end.
  game.players[0].scan_counters[scan_all].resize(5);  // shorter than the map
  game.players[0].reconnaissance.clear();
  Addscan(eye, 0);
  Subscan(eye, 0, true);
  CalcscanFull(-5, -5, 50, 50, 0);
  EXPECT_FALSE(IsVisible(9, 9, 0, -1));
  game.units[eye]->owner = 30;
  EXPECT_TRUE(DetectsUnit(1, 1, 0, eye));
}

TEST_F(ScanFog, UpsscanRecountsAroundTheUnitOrTheWholeMap) {
  int32_t eye = appear("eye", 1, 1, 0);
  int32_t far = appear("eye", 8, 8, 0);
  // A false 9 in each cell shows which ones a recount has touched.
  game.players[0].scan_counters[scan_all].assign(100, 9);
  upsscan(eye, 0);  // half-width 2 + 2 + 1 around (1, 1)
  EXPECT_EQ(count(0, scan_all, 1, 1), 1);
  // The square ends at 1 + 5 = 6, so (6, 6) is recounted to 0 while (7, 7) keeps its 9.
  EXPECT_EQ(count(0, scan_all, 6, 6), 0);
  EXPECT_EQ(count(0, scan_all, 7, 7), 9);
  game.units[far]->stored = 1;
  upsscan(far, 0);
  // For a stored unit the whole map is recounted. (0, 9) lies outside the squares around both
  // units and would otherwise keep its 9 and spoil the total below.
  EXPECT_EQ(count(0, scan_all, 7, 7), 0);
  EXPECT_EQ(scanned_cells(0), 11);  // two cells of its scan lie off the map
}

TEST_F(ScanFog, FogGridsAreMadeForEveryPlayer) {
  appear("eye", 1, 1, 0);
  InitRazveds();
  // Grids are indexed by x first, then y, so the outer size is the map width.
  EXPECT_EQ(game.players[2].reconnaissance.size(), 10u);
  EXPECT_EQ(game.players[0].reconnaissance[1][3].seen, 1);
  EXPECT_EQ(game.players[0].reconnaissance[1][4].seen, 0);
  EXPECT_EQ(game.players[1].reconnaissance[1][1].seen, 0);
  razveds grid;
  AllocRazveds(grid, 3, 2);
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[2].size(), 2u);
  // A negative size empties a grid that was already filled.
  AllocRazveds(grid, -1, 4);
  EXPECT_TRUE(grid.empty());
}

// Incremental scan bookkeeping agrees with a full recount after any sequence
// of appearances, moves and deletions.
TEST_F(ScanFog, IncrementalCountersMatchTheFullRecount) {
  const char* types[] = {"eye", "blind", "decoy", "hall", "spotter", "sweeper", "sub", "sneak"};
  for (uint8_t central : {0, 1}) {
    // The second pass must not inherit units or counters from the first.
    fixture_clear();
    SetUp();
    game.rules.central_scan = central;
    // A fixed seed for each setting lets a failing step be reached again.
    std::mt19937 rng(77 + central);
    auto below = [&](int n) { return static_cast<int32_t>(rng() % n); };
    for (int step = 0; step < 400; ++step) {
      std::vector<int32_t> live;
      for (int32_t id = 0; id < game.unit_slot_count; ++id)
        if (UnitExists(id)) live.push_back(id);
      // An empty map forces a creation; there is no unit to pick, and below(0) would divide by
      // zero.
      int op = live.empty() ? 0 : below(3);
      if (op == 0) {
        int32_t id = CreateUnit(types[below(8)], below(10), below(10), below(3), true);
        // The site is set before MoveUnitTo, so that the scan is added in the 2x2 shape it will
        // later be removed in.
        if (below(4) == 0) {
          game.units[id]->building = 1;  // a builder on a 2x2 site
          game.units[id]->footprint_size = 2;
        }
        MoveUnitTo(id, game.units[id]->x, game.units[id]->y, 1);
      } else {
        size_t k = below(static_cast<int>(live.size()));
        if (op == 1) {
          MoveUnitTo(live[k], below(10), below(10), 0);
        } else {
          DeleteUnit(live[k], below(2), true, true, below(2));
        }
      }
      for (int32_t p = 0; p < 3; ++p) {
        // CalcscanFull overwrites the counters in place, so the running ones are copied first. If
        // both agree, play goes on from an unchanged state.
        auto before = game.players[p].scan_counters;
        CalcscanFull(0, 0, 9, 9, p);
        ASSERT_EQ(game.players[p].scan_counters, before) << "step " << step << " player " << p;
      }
    }
  }
}

}  // namespace
