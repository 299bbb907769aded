#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/stop_request.h"
#include "core/rules/resource_map.h"
#include "support/core_fixture.h"

namespace {

std::vector<std::string> land(int w, int h) { return std::vector<std::string>(h, std::string(w, '.')); }

struct ResourceMap : testing::Test {
  void SetUp() override {
    fixture_map(land(16, 16));
    game.rules.deposit_amount = 120;
    game.rules.deposit_richness = {2, 2, 2, 2};
  }
  void TearDown() override { fixture_clear(); }
};

const resrec& at(int x, int y) { return game.resources[x + y * game.map_width]; }

// Amount of a cell, 0 when it holds no deposit.
int amount(int x, int y) { return at(x, y).resource_type ? at(x, y).amount_minus_one + 1 : 0; }

void set(int x, int y, int type, int amount) {
  resrec& c = game.resources[x + y * game.map_width];
  c.resource_type = static_cast<uint8_t>(type);
  c.amount_minus_one = static_cast<uint8_t>(amount - 1);
}

}  // namespace

TEST_F(ResourceMap, TypePatternFollowsParity) {
  EXPECT_EQ(res_type_at(0, 0), 2);
  EXPECT_EQ(res_type_at(1, 1), 1);
  EXPECT_EQ(res_type_at(2, 3), 3);
  EXPECT_EQ(res_type_at(3, 2), 0);
  EXPECT_EQ(res_type_at(-1, -1), 1);
  set(3, 5, 1, 9);
  EXPECT_EQ(res_amount_byte_at(3, 5), 8);
  EXPECT_EQ(res_amount_byte_at(-1, 0), 0);
  EXPECT_EQ(res_amount_byte_at(16, 0), 0);
}

TEST_F(ResourceMap, ClearSizesTheMap) {
  game.resources.clear();
  game.map_width = 5;
  game.map_height = 3;
  clear_resources();
  ASSERT_EQ(game.resources.size(), 15u);
  for (const resrec& c : game.resources) EXPECT_EQ(c.resource_type + c.amount_minus_one, 0);
}

// Rich settings: centres 16 (materials, fuel) and 12..16 (gold); the ring
// takes the range of each cell's own type.
TEST_F(ResourceMap, ClusterSetsCentreAndRing) {
  place_deposit(5, 5, false);  // a materials centre
  EXPECT_EQ(at(5, 5).resource_type, 1);
  EXPECT_EQ(amount(5, 5), 16);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      int x = 5 + dx, y = 5 + dy, a = amount(x, y);
      SCOPED_TRACE(testing::Message() << x << "," << y);
      switch (res_type_at(x, y)) {
        case 2: EXPECT_TRUE(a >= 2 && a <= 4); break;  // fuel ring
        case 3: EXPECT_LE(a, 1); break;                // gold ring
        default: EXPECT_EQ(a, 0);
      }
    }
  // Off the map nothing happens; at a corner only the on-map cells change.
  place_deposit(-1, 4, false);
  place_deposit(0, 0, false);
  EXPECT_EQ(amount(0, 0), 16);
  EXPECT_EQ(at(1, 0).resource_type, 0);
  EXPECT_GE(amount(1, 1), 1);
}

TEST_F(ResourceMap, SecondClusterAveragesWithTheOldDeposit) {
  struct Case {
    int old_amount, want;
  };
  for (Case c : {Case{8, 12}, Case{9, 12}, Case{11, 14}, Case{16, 16}}) {
    set(7, 7, 1, c.old_amount);
    place_deposit(7, 7, false);
    EXPECT_EQ(amount(7, 7), c.want) << c.old_amount;
  }
}

TEST_F(ResourceMap, PoorGoldLeavesRingAndLandingWithoutGold) {
  game.rules.deposit_richness[3] = 0;
  place_deposit(5, 5, false);
  EXPECT_EQ(at(4, 5).resource_type, 0);
  EXPECT_EQ(at(6, 5).resource_type, 0);
  place_deposit(10, 10, true);
  EXPECT_EQ(at(10, 11).resource_type, 0);
}

// Whatever lay there, the landing block ends with the fixed amounts:
// materials 14, fuel 9, gold 1 when rich; 10, 7 and none when poor.
TEST_F(ResourceMap, LandingBlockEndsWithFixedAmounts) {
  struct Case {
    int richness, mat, fuel, gold;
  };
  for (Case c : {Case{2, 14, 9, 1}, Case{0, 10, 7, 0}, Case{5, 14, 9, 1}, Case{-1, 10, 7, 0}}) {
    SCOPED_TRACE(c.richness);
    game.rules.deposit_richness = {2, c.richness, c.richness, c.richness};
    for (int x = 3; x <= 7; ++x)
      for (int y = 3; y <= 7; ++y) place_deposit(x, y, false);
    place_deposit(4, 4, true);  // (4,4) fuel, (5,4) none, (4,5) gold, (5,5) materials
    EXPECT_EQ(amount(5, 5), c.mat);
    EXPECT_EQ(amount(4, 4), c.fuel);
    EXPECT_EQ(amount(4, 5), c.gold);
    EXPECT_EQ(at(5, 4).resource_type, 0);
    // The block's materials cell also centred a cluster: its ring lies outside.
    EXPECT_GE(amount(6, 6), 1);
  }
  place_deposit(16, 3, true);  // off the map: nothing
}

TEST_F(ResourceMap, NewMapHoldsOnlyPatternTypes) {
  fixture_map(land(64, 48));
  game.rules.deposit_amount = 120;
  game.rules.deposit_richness = {2, 1, 0, 2};
  set_initial_resources();
  ASSERT_EQ(game.resources.size(), 64u * 48u);
  int deposits = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      int t = at(x, y).resource_type;
      if (t == 0) continue;
      ++deposits;
      EXPECT_EQ(t, res_type_at(x, y)) << x << "," << y;
    }
  EXPECT_GT(deposits, 0);
}

// 224 x 224 is four times the reference map, so a count of 30 gives 120
// deposits: 48 fuel, 18 gold, 54 materials. With rich settings a centre
// stays at 8 or more (gold 6) and no ring cell reaches that, so the centres
// can be counted.
TEST_F(ResourceMap, DepositCountScalesWithTheMap) {
  fixture_map(land(224, 224));
  game.rules.deposit_amount = 30;
  game.rules.deposit_richness = {2, 2, 2, 2};
  set_initial_resources();
  std::array<int, 4> centres{};
  const int threshold[4] = {0, 8, 8, 6};
  for (int y = 0; y < 224; ++y)
    for (int x = 0; x < 224; ++x) {
      int t = at(x, y).resource_type;
      if (t != 0 && amount(x, y) >= threshold[t]) ++centres[t];
    }
  EXPECT_EQ(centres[1], 54);
  EXPECT_EQ(centres[2], 48);
  EXPECT_EQ(centres[3], 18);
}

// Spots need a 3 x 3 square free of blocked terrain; where no spot of a kind
// exists the search must still end, and the other kinds are laid.
TEST_F(ResourceMap, MapsWithoutSpotsEnd) {
  fixture_map(std::vector<std::string>(12, std::string(12, '#')));
  game.rules.deposit_amount = 10000;
  set_initial_resources();
  for (const resrec& c : game.resources) EXPECT_EQ(c.resource_type, 0);

  std::vector<std::string> rows(12, std::string(12, '#'));
  for (int y = 4; y <= 6; ++y) rows[y].replace(4, 3, "...");
  fixture_map(rows);  // one materials spot, (5, 5); no fuel or gold spot
  game.rules.deposit_amount = 10000;
  game.rules.deposit_richness = {2, 2, 2, 2};
  set_initial_resources();
  EXPECT_EQ(amount(5, 5), 16);
  int centres = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if (amount(x, y) >= 8) ++centres;
  EXPECT_EQ(centres, 1);

  fixture_map({"."});
  game.rules.deposit_amount = 100000;
  set_initial_resources();
  EXPECT_EQ(at(0, 0).resource_type, 0);
}

// A stop asked of the core (the program is to end) ends the laying where it
// stands: the map is cleared and sized, and no deposit is laid after it.
TEST_F(ResourceMap, AStopRequestEndsTheLaying) {
  fixture_map(land(224, 224));
  game.rules.deposit_amount = 200;
  request_core_stop();
  set_initial_resources();
  core_stop_request = 0;
  ASSERT_EQ(game.resources.size(), 224u * 224u);
  for (const resrec& c : game.resources) EXPECT_EQ(c.resource_type, 0);
}

TEST_F(ResourceMap, SurveyMarksTheBlockAround) {
  fixture_players(2);
  survey_around(1, 0, 0);
  const std::vector<uint8_t>& s = game.players[1].survey_map;
  int marked = 0;
  for (uint8_t v : s) marked += v;
  EXPECT_EQ(marked, 4);
  EXPECT_EQ(s[1 + 16], 1);
  survey_around(1, 8, 8);
  EXPECT_EQ(s[7 + 7 * 16] + s[9 + 9 * 16] + s[8 + 8 * 16], 3);
  EXPECT_EQ(s[10 + 8 * 16], 0);
  survey_around(2, 8, 8);  // not in the game
  survey_around(-1, 8, 8);
  int zero_marked = 0;
  for (uint8_t v : game.players[0].survey_map) zero_marked += v;
  EXPECT_EQ(zero_marked, 0);
}
