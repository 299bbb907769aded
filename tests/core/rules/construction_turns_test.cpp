// Construction jobs carried through the turn sequence and the frame tick:
// what a builder pays each turn, how the finished unit is set down, and a
// constructor walking a line of sites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_base.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "core/rules/construction.h"
#include "core/rules/movement.h"
#include "core/rules/orders.h"
#include "core/rules/pixel_motion.h"
#include "core/rules/turns.h"
#include "support/core_fixture.h"

namespace {

using ids = std::vector<int32_t>;

// One player, no passwords: every pass of the move starts his next turn.
struct ConstructionTurns : BuildBase {
  void SetUp() override {
    BuildBase::SetUp();
    game.player_count = 1;
    game.rules.no_password = 1;
    game.turn = 1;
    game.game_state = 1;
    game.opening_over = 1;
  }
  void pass_turn() {
    std::string password;
    ASSERT_TRUE(next_turn(password, true));
    fixture_expect_consistent("turn " + std::to_string(game.turn));
  }
};

TEST_F(ConstructionTurns, ConstructorPaysFromItsCargoEachTurn) {
  int32_t b = place("constructor", 3, 3);
  typunits& u = unit(b);
  u.res.stock[0] = 30;
  ASSERT_TRUE(add_build_order(b, "house", false, 1, 3, 3));
  ASSERT_TRUE(SetBuild(b));
  std::vector<int32_t> stock;
  for (int turn = 0; turn < 4; ++turn) {
    pass_turn();
    stock.push_back(u.res.stock[0]);
  }
  EXPECT_EQ(stock, ids({28, 26, 24, 22}));  // 8 materials in four x1 turns
  // Done, it needs no more materials per turn (as a loaded game has it).
  EXPECT_EQ(ids({u.job_done, u.building, u.queue_length, u.res.need[0]}), ids({1, 0, 1, 0}));
  ASSERT_TRUE(DoBuild(4, 3, b));
  EXPECT_EQ(units_at("house", 3, 3).size(), 1u);
  EXPECT_EQ(ids({u.res.stock[0], u.queue_length, u.moving}), ids({22, 0, 1}));
}

TEST_F(ConstructionTurns, FactoryPaysFromItsDomainEachTurn) {
  int32_t s = place("store", 2, 4);
  unit(s).res.stock[0] = 50;
  int32_t f = place("factory", 3, 4);
  ASSERT_TRUE(add_build_order(f, "tank", false, 2, -1, -1));
  ASSERT_TRUE(SetBuild(f));
  std::vector<int32_t> stock;
  for (int turn = 0; turn < 2; ++turn) {
    pass_turn();
    stock.push_back(unit(s).res.stock[0]);
  }
  EXPECT_EQ(stock, ids({42, 34}));  // two x2 turns of 8
  EXPECT_EQ(ids({unit(f).job_done, unit(f).building}), ids({1, 0}));
  ASSERT_TRUE(DoBuild(4, 5, f));
  EXPECT_EQ(units_at("tank", 4, 5).size(), 1u);
  pass_turn();
  EXPECT_EQ(unit(s).res.stock[0], 34);  // nothing more is spent
}

// On arrival at the next site of its line the constructor starts there.
TEST_F(ConstructionTurns, ConstructorWalksToTheNextSiteOfItsLine) {
  sysrec.frame_time = 1.0 / 60;
  sysrec.acceleration = 8.0 * sysrec.cell_size;
  sysrec.maximum_pixel_speed = 8 * sysrec.cell_size;
  sysrec.minimum_pixel_speed = sysrec.cell_size;
  int32_t b = place("constructor", 2, 6);
  typunits& u = unit(b);
  u.res.stock[0] = 30;
  for (int32_t x : {2, 4}) ASSERT_TRUE(add_build_order(b, "road", false, 1, x, 6));
  ASSERT_TRUE(SetBuild(b));
  pass_turn();  // a road takes one x1 turn and is set down at once
  ASSERT_EQ(u.queue_length, 1);
  EXPECT_EQ(units_at("road", 2, 6).size(), 1u);
  ASSERT_EQ(u.moving, 1);
  for (int frame = 0; frame < 2000 && u.moving; ++frame) {
    CalcMoves();
    SetMoves();
    DoMoves();
  }
  EXPECT_EQ(ids({u.x, u.y, u.moving, u.building}), ids({4, 6, 0, 1}));
  EXPECT_EQ(units_at("smlrope", 4, 6).size(), 1u);
  EXPECT_EQ(u.res.stock[0], 28);
}

// A two-cell job finished at the turn start with another order waiting is
// set down at once: the constructor leaves its site with the site's scan,
// the counters as a recount gives them.
TEST_F(ConstructionTurns, TwoCellJobSetDownAtTheTurnStartLeavesTheScanRight) {
  // As in the data set, the slab under the hall lies outside the cell lists.
  sysrec.unit_type_table[type_of("bigplate")].flags |= 1u << flag_blocks_nobody;
  int32_t b = place("constructor", 3, 3);
  typunits& u = unit(b);
  u.res.stock[0] = 60;
  u.work_cell_x = u.work_cell_y = 3;
  ASSERT_TRUE(add_build_order(b, "hall", false, 1, 3, 3));
  ASSERT_TRUE(add_build_order(b, "road", false, 1, -1, -1));
  ASSERT_TRUE(SetBuild(b));
  u.build_queue[0].work_left = u.build_queue[0].progress_per_turn;  // its last turn
  pass_turn();
  EXPECT_EQ(units_at("hall", 3, 3).size(), 1u);
  EXPECT_EQ(u.queue_length, 1);
  EXPECT_EQ(u.job_done, 0);
}

}  // namespace
