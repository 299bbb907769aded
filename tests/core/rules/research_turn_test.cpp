#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "core/rules/research.h"
#include "resource_base.h"
#include "support/core_fixture.h"

namespace {

struct ResearchTurn : ResourceBase {
  void SetUp() override {
    ResourceBase::SetUp();
    install_core_hooks();
    fixture_record_hooks(record_commands);
    game.rules.price_factors = {16, 16, 8, 32, 32, 16, 8, 8, 32, 8};
  }
  // A working research centre on topic (0 none, else t + 1).
  int32_t centre(int32_t x, int32_t topic, int32_t player = 0) {
    int32_t id = place("lab", x, 10, player);
    unit(id).working = 1;
    unit(id).research_topic = static_cast<int16_t>(topic);
    return id;
  }
  plrtyp& p0() { return game.players[0]; }
};

}  // namespace

TEST_F(ResearchTurn, RecountOfCentresAndTurnsLeft) {
  for (int x : {0, 1, 2}) centre(x, 1);
  centre(3, 3);
  centre(4, 0);
  centre(5, 12);  // no such topic: counts as idle
  unit(centre(6, 1)).working = 0;
  centre(8, 1, 1);
  p0().research_points[0] = 5;
  CalcResearch();
  EXPECT_EQ(p0().working_centres[0], 3);
  EXPECT_EQ(p0().working_centres[2], 1);
  EXPECT_EQ(p0().idle_centres, 2);
  EXPECT_EQ(p0().turns_left[0], 4);   // (16 - 5) / 3, rounded up
  EXPECT_EQ(p0().turns_left[2], 33);  // range: 33 points, one centre
  EXPECT_EQ(p0().turns_left[1], 0);
  EXPECT_EQ(game.players[1].working_centres[0], 1);
}

TEST_F(ResearchTurn, CentreWithoutTopicIsSwitchedOff) {
  int32_t idle = centre(0, 0), busy = centre(1, 4);
  research_turn(0);
  EXPECT_FALSE(unit(idle).working);
  EXPECT_TRUE(unit(busy).working);
  EXPECT_EQ(p0().research_points[3], 1);
  EXPECT_EQ(p0().idle_centres, 0);
}

// One level at most per turn; the points above the price stay.
TEST_F(ResearchTurn, LevelsArePaidAndPointsCarried) {
  centre(0, 1);
  p0().research_points[0] = 99;
  research_turn(0);
  EXPECT_EQ(p0().research_levels[0], 1);
  EXPECT_EQ(p0().research_points[0], 84);  // 99 + 1 - 16
  research_turn(0);
  EXPECT_EQ(p0().research_levels[0], 2);
  EXPECT_EQ(p0().research_points[0], 55);  // 84 + 1 - 30
  EXPECT_EQ(menus.status_line.text,
            "[plr1] Research complete: Attack&[plr1] Research complete: Attack");
  ASSERT_EQ(p0().message_log.size(), 2u);
  const logmsgtyp& m = p0().message_log[1];
  EXPECT_EQ(m.kind, 3);
  EXPECT_EQ(m.first_unit[0], p0().landing_cell_x);
  EXPECT_EQ(m.first_unit[4], 0);   // the topic
  EXPECT_EQ(m.first_unit[5], 20);  // the new level in percent
  research_turn(5);  // not in the game
}

// Attack 20 gains 2 at 10 %; attack 7 gains nothing and keeps its Mk; a clan
// bonus counts into the base.
TEST_F(ResearchTurn, LevelRaisesTheStatOfEveryType) {
  sysrec.unit_type_table[store].base_values.attack = 20;
  sysrec.unit_type_table[wall].base_values.attack = 7;
  sysrec.unit_type_table[tank].base_values.attack = 0;
  clan_bonus("tank", &parstyp::attack, 10);
  centre(0, 1);
  p0().research_points[0] = 15;
  research_turn(0);
  ASSERT_EQ(p0().research_levels[0], 1);
  EXPECT_EQ(p0().upgrades[store].values.attack, 2);
  EXPECT_EQ(p0().upgrades[store].version, 1);
  EXPECT_EQ(p0().upgrades[wall].values.attack, 0);
  EXPECT_EQ(p0().upgrades[wall].version, 0);
  EXPECT_EQ(p0().upgrades[tank].values.attack, 1);
  EXPECT_EQ(game.players[1].upgrades[store].values.attack, 0);
}

// Cost research rounds to the rate of the type's builder (10 here) and
// never goes below one multiple of it.
TEST_F(ResearchTurn, CostResearchFollowsTheBuilderRate) {
  sysrec.unit_type_table[factory].builds_class = 3;
  sysrec.unit_type_table[factory].base_values.prod = 10;
  struct Priced {
    int32_t type, cost;
  };
  for (Priced t : {Priced{store, 30}, Priced{wall, 10}, Priced{tank, 4}}) {
    sysrec.unit_type_table[t.type].built_by_class = 3;
    sysrec.unit_type_table[t.type].base_values.cost = static_cast<int16_t>(t.cost);
  }
  centre(0, 8);
  p0().research_points[7] = 100;  // pays levels 1 (33) and 2 (60)
  research_turn(0);
  ASSERT_EQ(p0().research_levels[7], 1);
  EXPECT_EQ(p0().upgrades[store].values.cost, 0);  // 27.3 rounds back to 30
  EXPECT_EQ(p0().upgrades[store].version, 0);
  EXPECT_EQ(p0().upgrades[wall].values.cost, 0);   // 9.1 rounds to 10
  EXPECT_EQ(p0().upgrades[tank].values.cost, 6);   // 3.6 rounds to 0: one multiple
  EXPECT_EQ(p0().upgrades[tank].version, 1);
  research_turn(0);
  ASSERT_EQ(p0().research_levels[7], 2);
  EXPECT_EQ(p0().upgrades[store].values.cost, -10);  // 25 rounds to 20
  EXPECT_EQ(p0().upgrades[wall].values.cost, 0);
  EXPECT_EQ(p0().upgrades[tank].values.cost, 6);
}
