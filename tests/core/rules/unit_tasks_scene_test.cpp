// Short scenes through the tick steps in their order: CalcMoves, DoTsk,
// SetMoves, DoMoves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/movement.h"
#include "core/rules/pixel_motion.h"
#include "core/rules/unit_tasks.h"
#include "move_fixture.h"
#include "support/core_fixture.h"

namespace {

constexpr double dt30 = 1.0 / 30;

// The frame time is stored before the steps run because DoTsk scales climbing, landing and track
// fading by it.
void tick(double dt) {
  sysrec.frame_time = dt;
  CalcMoves();
  DoTsk();
  SetMoves();
  DoMoves();
}

// Ticks until the unit stands still (or the frames run out).
void tick_until_still(int32_t unit, int32_t max_frames = 600) {
  // The cap of 600 frames is 20 seconds of game time, so a unit that never stops fails the checks
  // that follow instead of hanging the test.
  for (int32_t n = 0; n < max_frames && game.units[unit]->moving; ++n) tick(dt30);
}

int mines_at(int32_t x, int32_t y) {
  int n = 0;
  for (int32_t id : fixture_cell(x, y)) n += TestProp(game.units[id].get(), flag_explosive);
  return n;
}

struct TaskScenes : move_test {
  void SetUp() override { move_world(std::vector<std::string>(8, std::string(12, '.'))); }
};

TEST_F(TaskScenes, ALayerDrivingOnLaysMinesUntilItsMaterialsRunOut) {
  parstyp v;
  v.speed = 10;
  int32_t t = fixture_add_type({.name = "layer", .flags = {flag_mine_layer}, .values = v});
  sysrec.unit_type_table[t].resource_block.cap = {5, 0, 0, 0, 0};
  fixture_add_type({.name = "landmine", .layer = 0, .flags = {flag_structure, flag_explosive}});
  int32_t layer = place("layer", 1, 1);
  game.units[layer]->res.stock[0] = 2;
  game.units[layer]->laying_mines = 1;
  order_move(layer, 4, 1);
  tick_until_still(layer);
  EXPECT_EQ(where(layer), (map_cell{4, 1}));
  // The layer starts with two materials: one pays for the mine in its starting cell, the other for
  // the mine at (2, 1). The stock is then 0 and laying switches itself off, so the rest of the
  // drive leaves no mines.
  EXPECT_EQ(mines_at(1, 1), 1);
  EXPECT_EQ(mines_at(2, 1), 1);
  EXPECT_EQ(mines_at(3, 1), 0);
  EXPECT_EQ(mines_at(4, 1), 0);
  EXPECT_EQ(game.units[layer]->res.stock[0], 0);
  EXPECT_EQ(game.units[layer]->laying_mines, 0);
}

TEST_F(TaskScenes, AnAircraftClimbsInFlightAndLandsOnAPad) {
  place(pad, 6, 2);
  int32_t jet = place(plane, 1, 2);
  order_move(jet, 6, 2);
  int16_t highest = 0;
  for (int32_t n = 0; n < 600 && game.units[jet]->moving; ++n) {
    tick(dt30);
    highest = std::max(highest, game.units[jet]->altitude);
  }
  EXPECT_EQ(highest, sysrec.cell_size);
  ASSERT_EQ(where(jet), (map_cell{6, 2}));
  EXPECT_EQ(game.units[jet]->descending, 1);
  // Cleared by hand so that the 1 expected below can come only from the landing.
  game.units[jet]->exposed = 0;
  // These 60 frames are two seconds; a descent of one cell size per second needs about half of
  // that.
  for (int i = 0; i < 60; ++i) tick(dt30);
  EXPECT_EQ(game.units[jet]->altitude, 0);
  EXPECT_EQ(game.units[jet]->descending, 0);
  EXPECT_EQ(game.units[jet]->exposed, 1);
}

TEST_F(TaskScenes, ASurveyorOnAutomaticSurveyWalksAndSurveys) {
  int32_t s = place(surveyor, 5, 4);
  game.units[s]->auto_survey = 1;
  auto surveyed = [] {
    int n = 0;
    for (uint8_t b : game.players[0].survey_map) n += b != 0;
    return n;
  };
  tick(dt30);
  // With the surveyor at (5, 4), nine marks are the full 3x3 block around it, with nothing cut off
  // by the map's edge.
  EXPECT_EQ(surveyed(), 9);
  EXPECT_EQ(game.units[s]->moving, 1);
  for (int i = 0; i < 300; ++i) tick(dt30);
  // The route is not fixed, so the test asks just for more marks than the first block.
  EXPECT_GT(surveyed(), 9);
  EXPECT_NE(where(s), (map_cell{5, 4}));
  // Its movement points are spent: it waits for the next turn.
  EXPECT_LT(game.units[s]->current_values.speed, 10);
}

}  // namespace
