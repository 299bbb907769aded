#include "core/rules/construction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "build_base.h"
#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/unit_checks.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

namespace {

struct Construction : BuildBase {
  // A constructor of player 0 at (x, y) carrying the materials.
  int32_t constructor(int32_t x, int32_t y, int16_t materials) {
    int32_t c = place("constructor", x, y);
    unit(c).res.stock[0] = materials;
    return c;
  }
  // A factory at (x, y) with a store holding the materials on its left.
  int32_t factory(int32_t x, int32_t y, int16_t materials) {
    int32_t s = place("store", x - 1, y);
    unit(s).res.stock[0] = materials;
    return place("factory", x, y);
  }
  bldqtyp& entry(int32_t builder, int32_t i = 0) { return unit(builder).build_queue[i]; }
  bool contains(int32_t x, int32_t y, int32_t id) {
    std::vector<int32_t> ids = fixture_cell(x, y);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

using ids = std::vector<int32_t>;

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
    SetUp();
    int32_t b = constructor(3, 3, c.stock);
    menus.bm_job = c.job;
    ASSERT_EQ(add_build_order(b, "house", false, c.speed, 3, 3), c.accepted);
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
    EXPECT_EQ(ids({e.plate_id, e.rope_id, e.cone_id}), ids({-1, -1, -1}));
  }
}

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
  const refusal cases[] = {
      {"unknown type", b, "castle", 3, 3},         {"unknown builder", 9999, "house", -1, -1},
      {"builder -1", -1, "house", -1, -1},         {"stored builder", stored, "house", -1, -1},
      {"builder without rate", idle, "house", 5, 3}, {"blocked site", b, "house", 6, 6},
      {"site on water", b, "house", 13, 3},        {"site off the map", b, "house", 40, 3},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(add_build_order(c.builder, c.type, false, 1, c.x, c.y));
    EXPECT_FALSE(can_start_build(c.builder, c.type, false, 1, c.x, c.y));
  }
  for (int32_t id : {b, stored, idle}) EXPECT_EQ(unit(id).queue_length, 0);
}

}  // namespace
