/*
 * Checks how a build order is planned, started and set down. Most tests place a builder on a small
 * map, queue entries with add_build_order, start the first with SetBuild, let finish_job complete
 * the work and call DoBuild with an exit cell. Mobile builders pay from their own cargo and work
 * on a site, while factories have no site and draw on the stores of their domain. That order of
 * calls matters, because each step reads what the one before left in the unit and its build_queue.
 * Expected values are read back from the unit records, the cell lists, the recorded hook calls and
 * the opened screens.
 */
#include "core/rules/construction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "build_base.h"
#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/unit_checks.h"
#include "core/rules/scan_fog.h"
#include "core/rules/unit_power.h"
#include "support/core_fixture.h"

namespace {

// The helpers build the usual starting scenes. They give back unit ids, so a test reads the
// current record through unit() each time it needs one.
struct Construction : BuildBase {
  // A constructor of player 0 at (x, y) carrying the materials.
  int32_t constructor(int32_t x, int32_t y, int16_t materials) {
    int32_t c = place("constructor", x, y);
    unit(c).res.stock[0] = materials;
    select(c);
    return c;
  }
  void select(int32_t id) { game.players[0].selection = {id}; }
  // A constructor with 30 materials and a hall ordered on the 2x2 site from
  // (4, 4): the site was chosen from its work cell (5, 5) and it walked to
  // the site's top-left corner.
  int32_t hall_site() {
    // The work cell (5, 5) is the lower right cell of the site. It differs from the top-left
    // corner (4, 4), so a test can tell a constructor sent back to its work cell from one left on
    // the corner.
    int32_t b = constructor(5, 5, 30);
    unit(b).work_cell_x = 5;
    unit(b).work_cell_y = 5;
    MoveUnitTo(b, 4, 4, 0);
    add_build_order(b, "hall", false, 1, 4, 4);
    return b;
  }
  // A factory at (x, y) with a store holding the materials on its left.
  int32_t factory(int32_t x, int32_t y, int16_t materials) {
    // The store goes in before the factory and one cell to its left, so x must be at least 1. A
    // test that needs the store takes its id as the factory's id less one, which depends on this
    // order.
    int32_t s = place("store", x - 1, y);
    unit(s).res.stock[0] = materials;
    int32_t f = place("factory", x, y);
    select(f);
    return f;
  }
  // Gives a reference into the queue, so tests can also damage or shorten an entry through it. The
  // index is not checked here.
  bldqtyp& entry(int32_t builder, int32_t i = 0) { return unit(builder).build_queue[i]; }
  // Looks in the cell's list rather than at the unit's x and y. That is how a 2x2 unit can be
  // found in all four of its cells, and how a stale listing shows up after a move.
  bool contains(int32_t x, int32_t y, int32_t id) {
    std::vector<int32_t> ids = fixture_cell(x, y);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

using ids = std::vector<int32_t>;

// The speed, stock and job are the input. The five numbers after accepted are compared only for an
// accepted order, so refused rows leave them at 0.
struct entry_case {
  const char* name;
  int32_t speed;
  int16_t stock;
  int32_t job;
  bool accepted;
  int32_t turns, materials, progress, current_speed, per_turn;
};

// House: cost 7, rounded up to 8 at the constructor's rate 2.
TEST_F(Construction, MobileBuilderPlansWithItsOwnMaterials) {
  // At x1 a turn does 2 work for 2 materials, so 8 work takes 4 turns and 8 materials. At x4 a
  // turn does 8 work for 24, which fits 30 - 4 = 26 but not 20. With 20 the plan falls to x2: 4
  // work a turn for 8 materials, 2 turns, 16 in all. In the last row 10 - 4 = 6 is less than the 8
  // of the cheapest plan.
  const entry_case cases[] = {
      {"x1", 1, 30, 0, true, 4, 8, 2, 1, 2},
      {"x4 less the job kept back", 4, 30, 4, true, 1, 24, 8, 4, 24},
      // Two x2 turns fit the cargo; one x4 turn does not.
      {"x4 without a x4 turn", 4, 20, 0, true, 2, 16, 4, 0, 0},
      {"short of the whole plan", 1, 6, 0, false, 0, 0, 0, 0, 0},
      {"short once the job is kept back", 1, 10, 4, false, 0, 0, 0, 0, 0},
  };
  for (const entry_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds the world afresh for each row, so no unit or queue entry of the row before can block
    // the site or change the result.
    SetUp();
    int32_t b = constructor(3, 3, c.stock);
    menus.bm_job = c.job;
    ASSERT_EQ(add_build_order(b, "house", false, c.speed, 3, 3), c.accepted);
    // Checked before the refused rows are left, since the job value is taken over from the menu
    // even when the order is turned down.
    EXPECT_EQ(unit(b).build_value, c.job);
    if (!c.accepted) {
      EXPECT_EQ(unit(b).queue_length, 0);
      continue;
    }
    const bldqtyp& e = entry(b);
    EXPECT_EQ(unit(b).queue_length, 1);
    EXPECT_EQ(e.type_name, "house");
    EXPECT_EQ(e.type_index, type_of("house"));
    EXPECT_EQ(e.work_left, 8);
    EXPECT_EQ(e.turns_left, c.turns);
    EXPECT_EQ(e.materials_left, c.materials);
    EXPECT_EQ(e.progress_per_turn, c.progress);
    EXPECT_EQ(e.current_speed, c.current_speed);
    EXPECT_EQ(e.materials_per_turn, c.per_turn);
    EXPECT_EQ(e.order_speed, c.speed);
    EXPECT_EQ(ids({e.site_x, e.site_y, e.size}), ids({3, 3, 1}));
    // The scaffolding does not exist until SetBuild places it, and -1 marks an id that names no
    // unit.
    EXPECT_EQ(ids({e.plate_id, e.rope_id, e.cone_id}), ids({-1, -1, -1}));
  }
}

// The store is empty, yet the order is accepted: a factory's materials are checked when it starts,
// not when it is planned. At x2 the 8 work takes 2 turns of 8 materials, 16 in all.
TEST_F(Construction, FactoryPlansWithUnlimitedMaterials) {
  int32_t f = factory(3, 3, 0);
  menus.bm_job = 5;
  ASSERT_TRUE(add_build_order(f, "tank", true, 2, -1, -1));
  const bldqtyp& e = entry(f);
  EXPECT_EQ(unit(f).build_value, 0);  // the job value is a mobile builder's
  EXPECT_EQ(e.reverse, 1);
  EXPECT_EQ(e.work_left, 8);
  EXPECT_EQ(e.turns_left, 2);
  EXPECT_EQ(e.materials_left, 16);
  EXPECT_EQ(e.current_speed, 2);
  EXPECT_EQ(e.materials_per_turn, 8);
  EXPECT_EQ(e.site_x, -1);
}

// A re-plan (site -2, entry y) appends the work left of entry y at the new
// speed; the build menu then puts it in place of entry y.
TEST_F(Construction, ReplanTakesTheWorkLeftOfAnEntry) {
  int32_t f = factory(3, 3, 0);
  ASSERT_TRUE(add_build_order(f, "tank", false, 1, -1, -1));
  entry(f).work_left = 3;  // rounded up to 4 at rate 2
  // The 3 work left becomes 4, which one x2 turn covers for 8 materials. The old entry stays at
  // index 0 and the new plan lands at index 1, so the queue now holds two entries.
  ASSERT_TRUE(add_build_order(f, "tank", false, 2, -2, 0));
  const bldqtyp& e = entry(f, 1);
  EXPECT_EQ(e.work_left, 4);
  EXPECT_EQ(e.turns_left, 1);
  EXPECT_EQ(e.materials_left, 8);
  EXPECT_FALSE(add_build_order(f, "tank", false, 2, -2, 2));  // no entry 2
  EXPECT_FALSE(add_build_order(f, "tank", false, 2, -2, -1));
  EXPECT_EQ(unit(f).queue_length, 2);
}

TEST_F(Construction, QueueIsNeverFilledPastItsSize) {
  int32_t f = factory(3, 3, 0);
  for (int i = 0; i < build_queue_max; ++i) ASSERT_TRUE(add_build_order(f, "tank", false, 1, -1, -1));
  EXPECT_FALSE(add_build_order(f, "tank", false, 1, -1, -1));
  EXPECT_FALSE(add_build_order(f, "tank", false, 1, -2, 0));  // a re-plan needs a free entry too
  EXPECT_EQ(unit(f).queue_length, build_queue_max);
  // A line of orders along a row stops at the full queue.
  int32_t b = constructor(1, 8, 60);
  // Three more orders are tried than the queue can hold, so a missing limit would show as too high
  // a count. The sites wrap round columns 1 to 10 of row 8 to stay on the map.
  int accepted = 0;
  for (int32_t i = 0; i < build_queue_max + 3; ++i) {
    if (!add_build_order(b, "road", false, 1, 1 + i % 10, 8)) break;
    ++accepted;
  }
  EXPECT_EQ(accepted, build_queue_max);
  // A length the record cannot hold counts as a full queue.
  unit(b).queue_length = 99;
  EXPECT_FALSE(add_build_order(b, "road", false, 1, 1, 8));
  EXPECT_FALSE(SetBuild(b));
  EXPECT_FALSE(DoBuild(1, 9, b));
  // A negative length must be refused as well, and left as it is: used as an index it would write
  // in front of the queue.
  unit(b).queue_length = -4;
  EXPECT_FALSE(add_build_order(b, "road", false, 1, 1, 8));
  EXPECT_EQ(unit(b).queue_length, -4);
}

TEST_F(Construction, OrdersThatCannotBeQueued) {
  int32_t b = constructor(3, 3, 60);
  int32_t stored = constructor(4, 3, 60);
  unit(stored).stored = 1;
  int32_t idle = constructor(5, 3, 60);
  unit(idle).maximum_values.prod = 0;  // no rate: the cost could not be rounded to it
  place("tank", 6, 6);
  struct refusal {
    const char* name;
    int32_t builder;
    const char* type;
    int32_t x, y;
  };
  // Where a site is given for a bad type or a builder without rate, it is the builder's own cell,
  // so the site cannot be the reason for the refusal. The tank placed at (6, 6) is what blocks
  // that site.
  const refusal cases[] = {
      {"unknown type", b, "castle", 3, 3},         {"unknown builder", 9999, "house", -1, -1},
      {"builder -1", -1, "house", -1, -1},         {"stored builder", stored, "house", -1, -1},
      {"builder without rate", idle, "house", 5, 3}, {"blocked site", b, "house", 6, 6},
      {"site on water", b, "house", 13, 3},        {"site off the map", b, "house", 40, 3},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(add_build_order(c.builder, c.type, false, 1, c.x, c.y));
    // can_start_build takes the same arguments and has to agree with add_build_order on each
    // refusal.
    EXPECT_FALSE(can_start_build(c.builder, c.type, false, 1, c.x, c.y));
  }
  for (int32_t id : {b, stored, idle}) EXPECT_EQ(unit(id).queue_length, 0);
}


// The scaffolding ids of the first entry and the type names they name.
std::vector<std::string> scaffold_names(const bldqtyp& e) {
  std::vector<std::string> names;
  // The names come in the order plate, rope, cone, as the tables list them. UnitExists is asked
  // first because an id of -1 must not be used as an index into game.units.
  for (int32_t id : {e.plate_id, e.rope_id, e.cone_id})
    names.push_back(UnitExists(id) ? kv_text(game.units[id]->type_name) : "-");
  return names;
}

TEST_F(Construction, ConstructorStartsWithScaffoldingOnItsCell) {
  struct site_case {
    const char* type;
    int32_t x;
    std::vector<std::string> scaffolds;
  };
  const site_case cases[] = {
      {"house", 3, {"smlplate", "smlrope", "smlcone"}},
      {"road", 3, {"-", "smlrope", "smlcone"}},  // no plate under a road
      {"dock", coast_x, {"-", "smlrope", "-"}},  // on water only the rope
  };
  for (const site_case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    int32_t b = constructor(c.x, 3, 30);
    // These three are given values other than 0 so that the checks below prove SetBuild resets
    // them.
    unit(b).moving = 1;
    unit(b).auto_survey = 1;
    unit(b).body_direction = 5;
    ASSERT_TRUE(add_build_order(b, c.type, false, 1, c.x, 3));
    // Drops the calls recorded while the scene was set up, so the list below holds just those made
    // by SetBuild.
    fixture_hook_calls.clear();
    ASSERT_TRUE(SetBuild(b));
    const typunits& u = unit(b);
    EXPECT_EQ(u.building, 1);
    EXPECT_EQ(u.footprint_size, 1);
    EXPECT_EQ(u.moving, 0);
    EXPECT_EQ(u.auto_survey, 0);
    EXPECT_EQ(u.body_direction, 0);
    EXPECT_EQ(scaffold_names(entry(b)), c.scaffolds);
    for (int32_t id : {entry(b).plate_id, entry(b).rope_id, entry(b).cone_id}) {
      if (id < 0) continue;
      EXPECT_EQ(ids({unit(id).x, unit(id).y, unit(id).owner}), ids({c.x, 3, 0}));
    }
    EXPECT_EQ(fixture_hook_calls, std::vector<std::string>{selects(b)});
    EXPECT_TRUE(screens.empty());  // a constructor opens no dialog
  }
}

TEST_F(Construction, ConstructorCoversATwoCellSite) {
  int32_t b = hall_site();
  // hall_site returns a value and so cannot use ASSERT_TRUE itself. The tests check here that its
  // order was really queued.
  ASSERT_EQ(unit(b).queue_length, 1);
  ASSERT_TRUE(SetBuild(b));
  const typunits& u = unit(b);
  EXPECT_EQ(u.footprint_size, 2);
  // The record keeps the top-left cell, and the offset of 32 pixels right and down points from
  // there towards the middle of the four cells.
  EXPECT_EQ(ids({u.x, u.y, u.pixel_offset_x, u.pixel_offset_y}), ids({4, 4, 32, 32}));
  for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}}) EXPECT_TRUE(contains(x, y, b));
  EXPECT_EQ(scaffold_names(entry(b)), (std::vector<std::string>{"bigplate", "bigrope", "bigcone"}));
  EXPECT_EQ(unit(entry(b).rope_id).x, 4);
}

TEST_F(Construction, ConstructorShortOfTheWholePlanGoesBackToItsWorkCell) {
  int32_t b = hall_site();
  ASSERT_EQ(unit(b).queue_length, 1);
  // The order was planned with 30 materials on board. Lowering the cargo afterwards shows that
  // SetBuild checks the whole cost again instead of relying on the plan.
  unit(b).res.stock[0] = 10;  // the hall costs 12
  EXPECT_FALSE(SetBuild(b));
  const typunits& u = unit(b);
  EXPECT_EQ(ids({u.x, u.y, u.building, u.footprint_size}), ids({5, 5, 0, 1}));
  EXPECT_TRUE(contains(5, 5, b));
  EXPECT_FALSE(contains(4, 4, b));
  EXPECT_EQ(u.queue_length, 1);  // the queue stays as it was
  EXPECT_EQ(entry(b).rope_id, -1);
}

TEST_F(Construction, FactoryStartsOnlyWhenItsDomainPaysATurn) {
  int32_t f = factory(3, 4, 7);
  int32_t store = f - 1;
  ASSERT_TRUE(add_build_order(f, "tank", false, 2, -1, -1));  // x2: 8 a turn
  // The store holds 7, one short of the 8 that an x2 turn takes. The refused start leaves the
  // order in the queue, so the same entry can start once the store is filled.
  EXPECT_FALSE(SetBuild(f));
  EXPECT_EQ(menus.status_line.text, "(3,4) cannot start for lack of materials");
  EXPECT_EQ(ids({unit(f).building, unit(f).working}), ids({0, 0}));
  EXPECT_TRUE(screens.empty());
  unit(store).res.stock[0] = 20;
  fixture_hook_calls.clear();
  ASSERT_TRUE(SetBuild(f));
  EXPECT_EQ(ids({unit(f).building, unit(f).working}), ids({1, 1}));
  // Need is the price of one turn, not the 16 of the whole order.
  EXPECT_EQ(unit(f).res.need[0], 8);
  EXPECT_EQ(unit(store).res.resv[0], 8);  // the turn's materials are reserved in the domain
  EXPECT_EQ(fixture_hook_calls, std::vector<std::string>{selects(f)});
  EXPECT_EQ(screens, std::vector<int32_t>{0});
}

TEST_F(Construction, OrdersModuleStartsThroughTheHook) {
  int32_t f = factory(3, 4, 50);
  ASSERT_TRUE(add_build_order(f, "tank", false, 1, -1, -1));
  // Comparing the pointer with an ASSERT ends the test here if the hook is unset, before the next
  // line would call through it.
  ASSERT_EQ(hooks.SetBuildProc, &SetBuild);
  EXPECT_TRUE(hooks.SetBuildProc(f));
  EXPECT_EQ(unit(f).building, 1);
}

TEST_F(Construction, StartNeedsAQueueAndAKnownType) {
  int32_t f = factory(3, 4, 50);
  EXPECT_FALSE(SetBuild(f));  // empty queue
  ASSERT_TRUE(add_build_order(f, "tank", false, 1, -1, -1));
  // The entry keeps its type name "tank", so the refusals come from the index alone. The bad entry
  // is not removed either: the queue length is still 1 at the end.
  for (int32_t bad : {-1, 9999}) {
    entry(f).type_index = bad;
    EXPECT_FALSE(SetBuild(f));
    EXPECT_FALSE(DoBuild(4, 4, f));
  }
  EXPECT_FALSE(SetBuild(-1));
  EXPECT_FALSE(SetBuild(12345));
  EXPECT_EQ(ids({unit(f).building, unit(f).queue_length}), ids({0, 1}));
}

// Starts the first order of a constructor and finishes it as the turn
// sequence would.
#define START_AND_FINISH(b)   \
  do {                        \
    ASSERT_TRUE(SetBuild(b)); \
    finish_job(b);            \
  } while (0)

TEST_F(Construction, ConstructorSetsAOneCellBuildingDown) {
  struct down_case {
    const char* type;
    int32_t exit_x, exit_y;
    bool plate, steps_off, debris_cleared;
    float step_cost;
  };
  const down_case cases[] = {
      {"house", 4, 4, true, true, true, 2.84f},  // diagonal exit
      {"house", 3, 4, true, true, true, 2.0f},
      {"road", 4, 4, false, false, false, 0},    // a road lies over what is there
  };
  for (const down_case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " to " + std::to_string(c.exit_x));
    SetUp();
    int32_t b = constructor(3, 3, 30);
    place("debris", 3, 3);
    int32_t mine = place("landmine", 3, 3, 1);
    ASSERT_TRUE(add_build_order(b, c.type, false, 1, 3, 3));
    // This is a macro because a failed ASSERT_TRUE in a helper function would only leave the
    // helper, and the test would go on with a job that never started.
    START_AND_FINISH(b);
    ASSERT_TRUE(DoBuild(c.exit_x, c.exit_y, b));
    EXPECT_TRUE(units_at("smlrope", 3, 3).empty());
    EXPECT_TRUE(units_at("smlcone", 3, 3).empty());
    std::vector<int32_t> built = units_at(c.type, 3, 3);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_TRUE(contains(3, 3, built[0]));
    EXPECT_EQ(unit(built[0]).owner, 0);
    std::vector<int32_t> plates = units_at("smlplate", 3, 3);
    // The rope and cone go when the job is set down, but the plate stays under the new building as
    // a working unit.
    ASSERT_EQ(plates.size(), c.plate ? 1u : 0u);
    for (int32_t plate : plates) EXPECT_EQ(ids({unit(plate).working, unit(plate).flag4_copy}), ids({1, 1}));
    EXPECT_EQ(units_at("debris", 3, 3).empty(), c.debris_cleared);
    EXPECT_EQ(unit(mine).flag4_copy, 1);  // shielded under the new building
    const typunits& u = unit(b);
    EXPECT_EQ(ids({u.queue_length, u.job_done}), ids({0, 0}));
    EXPECT_EQ(ids({u.moving, u.forced_exit}), c.steps_off ? ids({1, 1}) : ids({0, 0}));
    if (!c.steps_off) {
      EXPECT_TRUE(u.path.empty());
      continue;
    }
    ASSERT_EQ(u.path.size(), 2u);
    EXPECT_EQ(ids({u.step_index, u.step_count}), ids({0, 2}));
    // Directions count clockwise from 0 for up: 3 is down and right, 4 is straight down.
    uint8_t dir = c.exit_x == 4 ? 3 : 4;
    // The path begins with the cell the constructor stands on, so a single step off the site takes
    // two entries. The last entry repeats the direction of the step that led to it.
    EXPECT_EQ(ids({u.path[0].x, u.path[0].y, u.path[0].direction}), ids({3, 3, dir}));
    EXPECT_EQ(ids({u.path[1].x, u.path[1].y, u.path[1].direction}), ids({c.exit_x, c.exit_y, dir}));
    for (const prec& step : u.path) EXPECT_FLOAT_EQ(step.cost, c.step_cost);
  }
}

TEST_F(Construction, LineOfBuildingsWalksOnAndStopsWhereTheLineIsBlocked) {
  int32_t b = constructor(2, 6, 30);
  for (int32_t x : {2, 3, 4}) ASSERT_TRUE(add_build_order(b, "road", false, 1, x, 6));
  START_AND_FINISH(b);
  ASSERT_TRUE(DoBuild(2, 6, b));
  EXPECT_EQ(units_at("road", 2, 6).size(), 1u);
  typunits& u = unit(b);
  EXPECT_EQ(u.queue_length, 2);
  EXPECT_EQ(entry(b).site_x, 3);
  // The constructor has only been given its destination. A step count of 0 shows that no path is
  // laid yet.
  EXPECT_EQ(ids({u.destination_x, u.destination_y, u.moving, u.step_count}), ids({3, 6, 1, 0}));
  // On the next site the line goes on; the one after it is taken meanwhile.
  place("tank", 4, 6);
  MoveUnitTo(b, 3, 6, 0);
  // The test puts the constructor on the site itself instead of running the frame tick, so it also
  // has to end the move that DoBuild began.
  u.moving = 0;
  START_AND_FINISH(b);
  ASSERT_TRUE(DoBuild(3, 6, b));
  EXPECT_EQ(units_at("road", 3, 6).size(), 1u);
  // The road at (3, 6) is still set down, but the tank on (4, 6) ends the line: the remaining
  // order is dropped and the constructor stays where it is.
  EXPECT_EQ(ids({u.queue_length, u.building, u.moving}), ids({0, 0, 0}));
  EXPECT_TRUE(units_at("smlrope", 3, 6).empty());
}

// Scaffolding ids that name other units (a tank, the cone of another site)
// delete nothing when a job is set down or stopped; the site's own rope goes.
TEST_F(Construction, ScaffoldIdsNamingOtherUnitsDeleteNothing) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stopped" : "set down");
    SetUp();
    int32_t b = constructor(3, 3, 30);
    int32_t other = constructor(6, 3, 30);
    int32_t tank = place("tank", 8, 8, 1);
    for (int32_t c : {b, other}) {
      ASSERT_TRUE(add_build_order(c, "house", false, 1, unit(c).x, 3));
      ASSERT_TRUE(SetBuild(c));
    }
    const int32_t other_cone = entry(other).cone_id;
    // From here the entry names a tank and a cone on other cells. Deleting by id alone would
    // remove them, so the type and the cell have to match too.
    entry(b).plate_id = tank;
    entry(b).cone_id = other_cone;
    if (stop) {
      ASSERT_TRUE(stop_construction_unit(b));
    } else {
      finish_job(b);
      ASSERT_TRUE(DoBuild(4, 4, b));
    }
    // By type and cell: a new building may take a freed slot.
    EXPECT_EQ(units_at("tank", 8, 8), ids{tank});
    EXPECT_EQ(units_at("smlcone", 6, 3), ids{other_cone});
    EXPECT_TRUE(units_at("smlrope", 3, 3).empty());
    if (stop) {
      // Stopping resets all three ids, including the two that deleted nothing.
      EXPECT_EQ(ids({entry(b).plate_id, entry(b).rope_id, entry(b).cone_id}), ids({-1, -1, -1}));
    }
  }
}

// One way off the 2x2 site. The constructor first shrinks to one cell of the site, picked so that
// its first step is diagonal. For exit (6, 5) it starts at (4, 4), goes down and right (3) to (5,
// 5), then right (2). The cost is a single value for the whole path: 2.0 for the exits in column
// 4, 2.84 for the others.
struct exit_case {
  int32_t exit_x, exit_y;
  int32_t x, y, shift_x, shift_y;        // where the constructor starts
  std::vector<std::array<int, 3>> path;  // x, y, direction
  float step_cost;
};

// The hall's site is (4, 4) to (5, 5).
const exit_case exit_cases[] = {
    {6, 5, 4, 4, 32, 32, {{4, 4, 3}, {5, 5, 2}, {6, 5, 2}}, 2.84f},
    {3, 3, 4, 4, 32, 32, {{4, 4, 7}, {3, 3, 7}}, 2.84f},
    {4, 3, 5, 5, -32, -32, {{5, 5, 7}, {4, 4, 0}, {4, 3, 0}}, 2.0f},
    {5, 6, 4, 4, 32, 32, {{4, 4, 3}, {5, 5, 4}, {5, 6, 4}}, 2.84f},
    {3, 6, 4, 5, 32, -32, {{4, 5, 5}, {3, 6, 5}}, 2.84f},
    {4, 6, 5, 4, -32, 32, {{5, 4, 5}, {4, 5, 4}, {4, 6, 4}}, 2.0f},
    {6, 3, 5, 4, -32, 32, {{5, 4, 1}, {6, 3, 1}}, 2.84f},
};

TEST_F(Construction, ConstructorLeavesATwoCellSiteByItsExitPath) {
  for (const exit_case& c : exit_cases) {
    SCOPED_TRACE("exit " + std::to_string(c.exit_x) + "," + std::to_string(c.exit_y));
    SetUp();
    int32_t b = hall_site();
    ASSERT_EQ(unit(b).queue_length, 1);
    START_AND_FINISH(b);
    ASSERT_TRUE(DoBuild(c.exit_x, c.exit_y, b));
    std::vector<int32_t> hall = units_at("hall", 4, 4);
    ASSERT_EQ(hall.size(), 1u);
    for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}}) EXPECT_TRUE(contains(x, y, hall[0]));
    EXPECT_EQ(units_at("bigplate", 4, 4).size(), 1u);
    const typunits& u = unit(b);
    // The offset points from the starting cell to the middle of the site, so its sign follows the
    // cell: +32 from column or row 4, -32 from column or row 5.
    EXPECT_EQ(ids({u.x, u.y, u.pixel_offset_x, u.pixel_offset_y}), ids({c.x, c.y, c.shift_x, c.shift_y}));
    EXPECT_EQ(ids({u.footprint_size, u.moving, u.forced_exit, u.braking}), ids({1, 1, 1, 0}));
    std::vector<std::array<int, 3>> path;
    for (const prec& step : u.path) {
      path.push_back({step.x, step.y, step.direction});
      EXPECT_FLOAT_EQ(step.cost, c.step_cost);
    }
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(ids({u.step_index, u.step_count}), ids({0, static_cast<int32_t>(c.path.size())}));
    // The constructor may stay listed only in its starting cell. The other three cells now belong
    // to the hall alone.
    for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}})
      EXPECT_EQ(contains(x, y, b), x == c.x && y == c.y);
    // The scan taken off the site is the 2x2 scan that was put there.
    std::vector<int16_t> counters = game.players[0].scan_counters[scan_all];
    // The counters were copied first because this recount of the whole map replaces them. A
    // difference would mean that scan was added for one footprint and taken away for another.
    CalcscanFull(0, 0, game.map_width - 1, game.map_height - 1, 0);
    EXPECT_EQ(counters, game.players[0].scan_counters[scan_all]);
  }
}

TEST_F(Construction, FactorySetsItsUnitDownAndStartsTheNextOrder) {
  int32_t f = factory(3, 4, 50);
  ASSERT_TRUE(add_build_order(f, "tank", false, 2, -1, -1));
  ASSERT_TRUE(add_build_order(f, "tank", false, 1, -1, -1));
  START_AND_FINISH(f);
  // A refused exit cell changes nothing, so the finished tank can still be set down on another
  // cell.
  EXPECT_FALSE(DoBuild(13, 4, f));  // water
  EXPECT_FALSE(DoBuild(2, 4, f));   // the store stands there
  EXPECT_EQ(unit(f).queue_length, 2);
  // Clears what the first start recorded, so the screen seen below comes from the second order,
  // which DoBuild starts.
  screens.clear();
  fixture_hook_calls.clear();
  ASSERT_TRUE(DoBuild(4, 5, f));
  std::vector<int32_t> tank = units_at("tank", 4, 5);
  ASSERT_EQ(tank.size(), 1u);
  EXPECT_TRUE(contains(4, 5, tank[0]));
  EXPECT_EQ(unit(tank[0]).owner, 0);
  EXPECT_EQ(fixture_hook_calls.front(), selects(tank[0]));
  // The second order starts at once: one x1 turn of materials is reserved.
  EXPECT_EQ(ids({unit(f).queue_length, unit(f).building, unit(f).res.need[0]}), ids({1, 1, 2}));
  EXPECT_EQ(entry(f).order_speed, 1);
  EXPECT_EQ(screens, std::vector<int32_t>{0});
  finish_job(f);
  ASSERT_TRUE(DoBuild(4, 3, f));
  // With the queue empty the need must go back to 0, or the idle factory would still ask its
  // domain for materials.
  EXPECT_EQ(ids({unit(f).queue_length, unit(f).building, unit(f).job_done, unit(f).res.need[0]}),
            ids({0, 0, 0, 0}));
}

TEST_F(Construction, BuildingThatWorksByItselfStartsWhenFinished) {
  int32_t b = constructor(3, 3, 30);
  ASSERT_TRUE(add_build_order(b, "radar", false, 1, 3, 3));
  START_AND_FINISH(b);
  ASSERT_TRUE(DoBuild(4, 3, b));
  std::vector<int32_t> radar = units_at("radar", 3, 3);
  ASSERT_EQ(radar.size(), 1u);
  EXPECT_EQ(unit(radar[0]).working, 1);
  // A valid constructor on a free cell leaves the type -1 as the one reason for the first refusal.
  // The second has a known type but a builder that does not exist.
  int32_t d = constructor(6, 3, 30);
  EXPECT_EQ(finish_site(-1, d), -1);
  EXPECT_EQ(finish_site(type_of("house"), 777), -1);
  EXPECT_TRUE(units_at("house", 6, 3).empty());
}

}  // namespace
