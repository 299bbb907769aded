// The default unit set played from a landing through the core's commands:
// with the free landing units and the credits of a new game, a first base
// puts up workers' quarters, a light vehicle works and a science institute,
// and both the works and the institute are at work within a few turns; the
// works then delivers a unit.
#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "dataset_support.h"
#include "first_base_play.h"

namespace {

constexpr int32_t turns_allowed = 12;
constexpr int32_t turns_to_work = 8;  // the works and the institute at work by then

struct FirstBase : ::testing::Test, core_on_copy {
  void SetUp() override { start(); }
  void TearDown() override { stop(); }
};

TEST_F(FirstBase, ALandingReachesAWorkingFactoryAndResearchWithinAFewTurns) {
  first_base b;
  ASSERT_TRUE(first_base_start(b)) << "the purchases, both landings and red's jobs";
  EXPECT_EQ(b.purchases, 5);
  EXPECT_GE(b.credits_left, 0);
  for (int32_t turn = 1; turn <= turns_allowed && b.delivered_turn < 0; ++turn) {
    first_base_play_turn(b);
    first_base_end_turn();
    ASSERT_EQ(game.current_player, 0);
  }
  EXPECT_TRUE(b.factory_turn >= 1 && b.factory_turn <= turns_to_work) << "the light vehicle works is at work: " << b.factory_turn;
  EXPECT_TRUE(b.research_turn >= 1 && b.research_turn <= turns_to_work) << "the science institute is at work: " << b.research_turn;
  EXPECT_GE(b.delivered_turn, 1) << "the works delivers its scout";
}

}  // namespace
