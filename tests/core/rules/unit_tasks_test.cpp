/*
 * Runs the per-frame unit tasks on a small map with a 2x2 patch of sea and checks what they change
 * in the unit records, the cells, the survey maps and the message logs. Each test places units,
 * sets their flags and stocks by hand, then calls DoTsk for a whole pass or AltitudeTask, MineTask
 * or SurveyTask for one unit. No movement step runs here; a test that needs a unit elsewhere uses
 * MoveUnitTo. All of it works on the global game and sysrec, so every test starts from a freshly
 * built world that is cleared afterwards.
 */
#include "core/rules/unit_tasks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

namespace {

struct UnitTasks : testing::Test {
  int32_t layer_type = -1, sea_layer_type = -1;

  void SetUp() override {
    fixture_map({
        "..........",
        "..........",
        "..~~......",
        "..~~......",
        "..........",
        "..........",
    });
    fixture_record_hooks();
    // A tenth of a second keeps the expected heights easy to work out: one 64-pixel cell per
    // second is 6.4 pixels a frame.
    sysrec.frame_time = 0.1;
    parstyp moves;
    moves.speed = 10;
    moves.scan = 1;
    fixture_add_type({.name = "jet", .movement_class = 5, .layer = 6, .values = moves});
    fixture_add_type({.name = "bridge",
                      .movement_class = 4,
                      .layer = 0,
                      .flags = {flag_structure, flag_bridge}});
    fixture_add_type({.name = "ship", .movement_class = 4, .values = moves});
    layer_type = fixture_add_type({.name = "layer", .flags = {flag_mine_layer}, .values = moves});
    // The first slot of cap limits the materials to three, the limit at which the clearing test
    // expects picking up to stop.
    sysrec.unit_type_table[layer_type].resource_block.cap = {3, 0, 0, 0, 0};
    sea_layer_type = fixture_add_type({.name = "sealayer", .movement_class = 4, .values = moves});
    sysrec.unit_type_table[sea_layer_type].resource_block.cap = {3, 0, 0, 0, 0};
    // The landmine gets a scan range of 1 so that laying one shows up in its owner's scan
    // counters; the seamine has none.
    parstyp eyes;
    eyes.scan = 1;
    fixture_add_type({.name = "landmine",
                      .layer = 0,
                      .flags = {flag_structure, flag_explosive},
                      .values = eyes});
    fixture_add_type({.name = "seamine",
                      .movement_class = 4,
                      .layer = 0,
                      .flags = {flag_structure, flag_explosive}});
    fixture_add_type({.name = "surveyor", .flags = {flag_surveyor}, .values = moves});
    fixture_players(2);
  }
  void TearDown() override { fixture_clear(); }

  static typunits& unit(int32_t id) { return *game.units[id]; }
  // Resource numbers count from 1 while the stock array counts from 0, hence the - 1. The result
  // is a reference, so tests can assign to it.
  static int16_t& materials(int32_t id) { return unit(id).res.stock[res_materials - 1]; }
  // Mines of every owner are returned, doomed ones included, since the explosive flag is the sole
  // condition.
  static std::vector<int32_t> mines_at(int32_t x, int32_t y) {
    std::vector<int32_t> r;
    for (int32_t id : fixture_cell(x, y))
      if (TestProp(&unit(id), flag_explosive)) r.push_back(id);
    return r;
  }
  // The survey map is stored row by row: cell (1, 1) on this map of width 10 is entry 11.
  static bool surveyed(int p, int x, int y) {
    return game.players[p].survey_map[x + y * game.map_width] != 0;
  }
};

TEST_F(UnitTasks, AircraftClimbAndLand) {
  // The step is 64 x 0.1 = 6.4 pixels, or 12.8 when doomed. So 60 + 6.4 passes 64 and is capped,
  // and a doomed aircraft at 10 would reach -2.8 and is set to 0.
  struct flight {
    int16_t altitude;
    bool descending, doomed;
    int16_t after;
    bool still_descending;
  } cases[] = {
      {10, false, false, 16, false},                               // Round(16.4)
      {60, false, false, 64, false},                               // capped at the cell size
      {64, false, false, 64, false}, {0, false, false, 0, false},  // on the ground it stays there
      {10, true, false, 4, true},                                  // Round(3.6)
      {10, true, true, 0, false},                                  // doomed: twice as fast, lands
      {6, true, false, 0, false},                                  // Round(-0.4) lands
  };
  for (const flight& f : cases) {
    int32_t jet = fixture_unit("jet", 5, 1, 0);
    unit(jet).altitude = f.altitude;
    unit(jet).descending = f.descending;
    unit(jet).doomed = f.doomed;
    unit(jet).exposed = 0;
    AltitudeTask(jet);
    EXPECT_EQ(unit(jet).altitude, f.after) << f.altitude << " " << f.descending << f.doomed;
    EXPECT_EQ(unit(jet).descending != 0, f.still_descending) << f.altitude;
    // The aircraft becomes exposed exactly when a descent ends in this frame; climbing, or still
    // being in the air, leaves the 0 set above.
    EXPECT_EQ(unit(jet).exposed, f.descending && !f.still_descending) << f.altitude;
  }

  // A frame of a minute does not wrap the altitude; a stored aircraft waits.
  int32_t jet = fixture_unit("jet", 6, 1, 0);
  // At this frame time one step is 64 x 60 = 3840 pixels, far beyond the ground, and the result
  // must still be 0.
  sysrec.frame_time = 60.0;
  unit(jet).descending = 1;
  AltitudeTask(jet);
  EXPECT_EQ(unit(jet).altitude, 0);
  unit(jet).altitude = 30;
  unit(jet).stored = 1;
  AltitudeTask(jet);
  EXPECT_EQ(unit(jet).altitude, 30);
}

TEST_F(UnitTasks, ABridgeLiftsOverAShipAndLowersAfterIt) {
  int32_t bridge = fixture_unit("bridge", 2, 2, 0);
  AltitudeTask(bridge);
  EXPECT_EQ(unit(bridge).altitude, 0);
  // The ship belongs to the other player, so the bridge lifts for traffic that is not its owner's.
  int32_t ship = fixture_unit("ship", 2, 2, 1);
  std::vector<int16_t> heights;
  for (int i = 0; i < 3; ++i) {
    AltitudeTask(bridge);
    heights.push_back(unit(bridge).altitude);
  }
  MoveUnitTo(ship, 3, 2, 0);
  // Each frame takes off 12.8 and rounds: 51.2 gives 51, then 38.2, 25.2 and 12.2 give 38, 25 and
  // 12. The fifth would be -0.8 and becomes 0, and the sixth shows that the bridge stays down.
  for (int i = 0; i < 6; ++i) {
    AltitudeTask(bridge);
    heights.push_back(unit(bridge).altitude);
  }
  // 0 -> 1 and up by 5 x 64 x 0.1 in the same frame, then capped at 64;
  // down by 2 x 64 x 0.1 a frame once the ship is gone.
  EXPECT_EQ(heights, (std::vector<int16_t>{33, 64, 64, 51, 38, 25, 12, 0, 0}));
}

TEST_F(UnitTasks, ALayerLaysOneMinePerCellWhileItHasMaterials) {
  int32_t layer = fixture_unit("layer", 5, 4, 0);
  materials(layer) = 2;
  unit(layer).laying_mines = 1;
  DoTsk();
  std::vector<int32_t> laid = mines_at(5, 4);
  ASSERT_EQ(laid.size(), 1u);
  const typunits& mine = unit(laid[0]);
  EXPECT_EQ(mine.type_name, "landmine");
  EXPECT_EQ(mine.owner, 0);
  EXPECT_EQ(mine.working, 1);
  EXPECT_GT(game.players[0].scan_counters[scan_all][6 + 4 * 10], 0);  // the mine's scan
  EXPECT_EQ(materials(layer), 1);
  DoTsk();  // the mine is there: no charge, no second mine
  EXPECT_EQ(mines_at(5, 4).size(), 1u);
  EXPECT_EQ(materials(layer), 1);

  MoveUnitTo(layer, 6, 4, 0);
  DoTsk();
  EXPECT_EQ(mines_at(6, 4).size(), 1u);
  // The second mine uses the last material, and the same pass that empties the stock also clears
  // the laying flag.
  EXPECT_EQ(materials(layer), 0);
  EXPECT_EQ(unit(layer).laying_mines, 0);

  // Out of materials with the flag still on (a transfer emptied it): it
  // stops instead of laying on credit.
  MoveUnitTo(layer, 7, 4, 0);
  unit(layer).laying_mines = 1;
  DoTsk();
  EXPECT_TRUE(mines_at(7, 4).empty());
  EXPECT_EQ(materials(layer), 0);
  EXPECT_EQ(unit(layer).laying_mines, 0);

  int32_t sea = fixture_unit("sealayer", 3, 3, 1);
  materials(sea) = 1;
  unit(sea).laying_mines = 1;
  // The sea layer's owner is not the current player: MineTask itself does not wait for the owner's
  // turn, unlike SurveyTask.
  MineTask(sea);
  ASSERT_EQ(mines_at(3, 3).size(), 1u);
  EXPECT_EQ(unit(mines_at(3, 3)[0]).type_name, "seamine");
}

TEST_F(UnitTasks, LayingOnAHostileMineSetsItOff) {
  int32_t mine = fixture_unit("landmine", 4, 4, 1);
  // Disarmed first, so the armed state checked below must come from the layer's arrival on it.
  unit(mine).armed = 0;
  int32_t layer = fixture_unit("layer", 4, 4, 0);
  materials(layer) = 2;
  unit(layer).laying_mines = 1;
  DoTsk();
  DoTsk();  // a doomed mine is not reported again
  EXPECT_EQ(unit(mine).armed, 1);
  EXPECT_EQ(unit(mine).doomed, 1);
  // Setting off a hostile mine costs no material and lays nothing, so the stock is unchanged after
  // both passes.
  EXPECT_EQ(materials(layer), 2);
  ASSERT_EQ(game.players[1].message_log.size(), 1u);
  const logmsgtyp& m = game.players[1].message_log[0];
  EXPECT_EQ(m.kind, msg_unit_destroyed);
  EXPECT_EQ(m.first_unit[0], 4);
  EXPECT_EQ(m.second_unit[3], 0);  // the layer's owner
  EXPECT_TRUE(game.players[0].message_log.empty());

  // An allied mine is left alone.
  game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
  int32_t allied = fixture_unit("landmine", 5, 5, 1);
  MoveUnitTo(layer, 5, 5, 0);
  DoTsk();
  EXPECT_EQ(unit(allied).doomed, 0);
  // One mine in the cell means that the ally's mine also keeps the layer from adding its own.
  EXPECT_EQ(mines_at(5, 5).size(), 1u);
}

TEST_F(UnitTasks, AClearerPicksUpOnlyItsOwnMinesOfItsKind) {
  int32_t clearer = fixture_unit("layer", 6, 1, 0);
  materials(clearer) = 1;
  fixture_unit("landmine", 6, 1, 1);  // another player's
  int32_t own = fixture_unit("landmine", 6, 1, 0);
  unit(clearer).clearing_mines = 1;
  DoTsk();
  EXPECT_FALSE(UnitExists(own));
  // A mine picked up returns one material, 1 + 1 = 2, which is still below the limit of 3.
  EXPECT_EQ(materials(clearer), 2);
  EXPECT_EQ(unit(clearer).clearing_mines, 1);  // room for one more
  DoTsk();                                     // only the other player's mine is left
  EXPECT_EQ(mines_at(6, 1).size(), 1u);
  EXPECT_EQ(materials(clearer), 2);

  int32_t own2 = fixture_unit("landmine", 7, 1, 0);
  MoveUnitTo(clearer, 7, 1, 0);
  DoTsk();
  EXPECT_FALSE(UnitExists(own2));
  EXPECT_EQ(materials(clearer), 3);
  // The third material reaches the limit, and clearing ends in the same pass instead of waiting
  // for the next one.
  EXPECT_EQ(unit(clearer).clearing_mines, 0);  // full

  // Full but still clearing (a transfer filled it): nothing is picked up.
  int32_t own3 = fixture_unit("landmine", 8, 1, 0);
  MoveUnitTo(clearer, 8, 1, 0);
  unit(clearer).clearing_mines = 1;
  DoTsk();
  EXPECT_TRUE(UnitExists(own3));
  EXPECT_EQ(materials(clearer), 3);
  EXPECT_EQ(unit(clearer).clearing_mines, 0);

  // A land clearer leaves sea mines alone.
  int32_t seamine = fixture_unit("seamine", 2, 2, 0);
  // The land clearer stands in the very cell of the seamine and has the same owner, so the kind of
  // mine is what must hold it back.
  int32_t ship_clearer = fixture_unit("layer", 2, 2, 0);
  unit(ship_clearer).clearing_mines = 1;
  MineTask(ship_clearer);
  EXPECT_TRUE(UnitExists(seamine));
}

TEST_F(UnitTasks, SurveyorsMarkTheirSurroundingsInTheirOwnersTurn) {
  // In the corner the block is cut to the cells on the map; (2, 2) lies outside the range of 1.
  int32_t s0 = fixture_unit("surveyor", 0, 0, 0);
  int32_t s1 = fixture_unit("surveyor", 8, 4, 1);
  DoTsk();
  EXPECT_TRUE(surveyed(0, 0, 0));
  EXPECT_TRUE(surveyed(0, 1, 1));
  EXPECT_FALSE(surveyed(0, 2, 2));
  EXPECT_FALSE(surveyed(1, 8, 4));  // not his turn
  game.current_player = 1;
  SurveyTask(s1);
  int n = 0;
  for (uint8_t b : game.players[1].survey_map) n += b != 0;
  // The block around (8, 4) covers columns 7 to 9 and rows 3 to 5. These reach the last column and
  // row, so all nine cells are on the map.
  EXPECT_EQ(n, 9);
  EXPECT_EQ(unit(s0).moving, 0);  // no automatic survey
}

TEST_F(UnitTasks, AutomaticSurveySendsTheSurveyorTwoCellsAway) {
  int32_t s = fixture_unit("surveyor", 5, 2, 0);
  unit(s).auto_survey = 1;
  // Leftovers of an earlier drive are set on purpose: a new survey order must clear them, or the
  // surveyor would start out paused or braking.
  unit(s).paused = 1;
  unit(s).braking = 1;
  unit(s).pixel_speed = 12.0f;
  SurveyTask(s);
  const typunits& u = unit(s);
  ASSERT_EQ(u.moving, 1);
  EXPECT_EQ(u.auto_survey, 1);
  int dx = u.destination_x - 5, dy = u.destination_y - 2;
  // The target lies on the ring two cells out: at least one offset is 2 and, with the checks
  // below, neither is larger.
  EXPECT_TRUE(std::abs(dx) == 2 || std::abs(dy) == 2) << dx << "," << dy;
  EXPECT_LE(std::abs(dx), 2);
  EXPECT_LE(std::abs(dy), 2);
  EXPECT_EQ(u.paused, 0);
  EXPECT_EQ(u.braking, 0);
  EXPECT_EQ(u.pixel_speed, 0.0f);
  EXPECT_EQ(u.step_count, 0);

  // While it walks no new cell is chosen.
  int16_t tx = u.destination_x, ty = u.destination_y;
  // The reference u shows the live record, so the target is compared with the copies taken before
  // this call.
  SurveyTask(s);
  EXPECT_EQ(u.destination_x, tx);
  EXPECT_EQ(u.destination_y, ty);
}

TEST_F(UnitTasks, AutomaticSurveyEndsWithoutAPassableCell) {
  // On a 5x5 map the cells two away from the centre (2, 2) are exactly the 16 border cells, which
  // the loops below fill with tanks.
  fixture_map({".....", ".....", ".....", ".....", "....."});
  fixture_record_hooks();
  parstyp moves;
  moves.speed = 10;
  fixture_add_type({.name = "surveyor", .flags = {flag_surveyor}, .values = moves});
  fixture_add_type({.name = "tank"});
  fixture_players(1);
  // Every cell two away is taken by a tank.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (x == 0 || y == 0 || x == 4 || y == 4) fixture_unit("tank", x, y, 0);
  int32_t s = fixture_unit("surveyor", 2, 2, 0);
  unit(s).auto_survey = 1;
  SurveyTask(s);
  // The eight cells next to the surveyor are free, yet it does not settle for one of them;
  // automatic survey is switched off instead.
  EXPECT_EQ(unit(s).auto_survey, 0);
  EXPECT_EQ(unit(s).moving, 0);
}

TEST_F(UnitTasks, TracksFadeByTheFrameTime) {
  game.tracks = {trktyp{.x = 1, .y = 1, .life = 150.0f}, trktyp{.x = 2, .y = 1, .life = -1.0f}};
  sysrec.frame_time = 0.25;
  DoTsk();  // no units at all
  // Life is counted in seconds: 150 - 0.25 = 149.75. The second mark shows that nothing stops the
  // count at zero.
  EXPECT_FLOAT_EQ(game.tracks[0].life, 149.75f);
  EXPECT_FLOAT_EQ(game.tracks[1].life, -1.25f);  // free marks too
}

}  // namespace
