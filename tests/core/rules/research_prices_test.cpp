#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/model/game_records.h"
#include "core/rules/research.h"

namespace {

constexpr std::array<int32_t, 10> defaults = {16, 16, 8, 32, 32, 16, 8, 8, 32, 8};

struct ResearchPrices : testing::Test {
  void SetUp() override {
    clear_game();
    game.rules.price_factors = defaults;
  }
};

std::vector<int32_t> level_prices(int32_t topic, int levels) {
  std::vector<int32_t> out;
  for (int n = 0; n < levels; ++n) out.push_back(research_price(10 * n, topic, 0));
  return out;
}

}  // namespace

TEST_F(ResearchPrices, LevelPricesFollowTheFactor) {
  EXPECT_EQ(level_prices(0, 6), (std::vector<int32_t>{16, 30, 52, 85, 135, 209}));  // factor 16
  EXPECT_EQ(level_prices(2, 6), (std::vector<int32_t>{33, 60, 103, 171, 270, 417}));  // factor 8
  EXPECT_EQ(level_prices(3, 6), (std::vector<int32_t>{8, 15, 26, 42, 68, 104}));  // factor 32
  EXPECT_EQ(research_cost(0, 0), 16);
  EXPECT_EQ(research_price(10, 0, 20), research_cost(30, 0) - research_cost(10, 0));
  EXPECT_EQ(research_price(-10, 0, 0), -1);
  EXPECT_EQ(research_price(10, 0, -1), -1);
}

// A factor of 0 or less would divide by zero: the default takes its place.
TEST_F(ResearchPrices, FactorOfZeroUsesTheDefault) {
  std::vector<int32_t> attack = level_prices(0, 6), range = level_prices(2, 6);
  int32_t shop = upgrade_price(20, 20, 0, 0);
  game.rules.price_factors.fill(0);
  game.rules.price_factors[2] = -5;
  EXPECT_EQ(level_prices(0, 6), attack);
  EXPECT_EQ(level_prices(2, 6), range);
  EXPECT_EQ(upgrade_price(20, 20, 0, 0), shop);
  EXPECT_EQ(research_cost(10, 10), 0);  // no such factor
}

TEST_F(ResearchPrices, ShopStepsOfABaseOfTwenty) {
  std::vector<int32_t> prices;
  for (int32_t v = 20; v < 40; v += 2) prices.push_back(upgrade_price(v, 20, 0, 0));
  EXPECT_EQ(prices, (std::vector<int32_t>{4, 7, 12, 21, 33, 52, 78, 114, 164, 231}));
  // A range is the sum of its steps; one that passes the target is refused.
  EXPECT_EQ(upgrade_price_range(20, 20, 26, 0, 0), 4 + 7 + 12);
  EXPECT_EQ(upgrade_price_range(20, 20, 25, 0, 0), -1);
  EXPECT_EQ(upgrade_price_range(20, 26, 26, 0, 0), 0);
  EXPECT_EQ(upgrade_price_range(20, 18, 26, 0, 0), 0);  // below the base
  // Research already gave 10 %: the shop prices the value without it.
  EXPECT_EQ(upgrade_price(22, 20, 0, 10), upgrade_price(20, 20, 0, 0));
}

TEST_F(ResearchPrices, ExpensiveStepsAreNotForSale) {
  int32_t v = 20;
  while (upgrade_price(v, 20, 0, 0) != -1) v += 2;
  EXPECT_GT(shop_cost(v + 2, 20, 0) - shop_cost(v, 20, 0), 999.0);
  EXPECT_EQ(upgrade_price_range(20, 20, v + 2, 0, 0), -1);
  // A base of 0 would divide by zero: not for sale.
  EXPECT_EQ(upgrade_price(5, 0, 0, 0), -1);
  EXPECT_EQ(shop_cost(5, 0, 0), 0.0);
  EXPECT_EQ(upgrade_price_range(0, 0, 4, 0, 0), -1);
}

TEST(ResearchFormulas, StepsBonusesAndRounding) {
  EXPECT_EQ(upgrade_step(9), 1);
  EXPECT_EQ(upgrade_step(10), 2);
  EXPECT_EQ(upgrade_step(24), 2);
  EXPECT_EQ(upgrade_step(25), 5);
  EXPECT_EQ(upgrade_step(50), 10);
  EXPECT_EQ(round_to_step(2.9, 0), 2);
  EXPECT_EQ(round_to_step(25.0, 10), 20);  // 2.5 goes to the even 2
  EXPECT_EQ(round_to_step(35.0, 10), 40);
  EXPECT_EQ(round_to_step(4.0, 10), 10);  // never below one step
  EXPECT_EQ(round_to_step(-3.0, 0), 0);   // a result of 0 or less becomes the step
  EXPECT_EQ(upgrade_bonus(20, 0, 0, 2), 0);
  EXPECT_EQ(upgrade_bonus(20, 10, 0, 2), 2);
  EXPECT_EQ(upgrade_bonus(7, 10, 0, 2), 0);  // 7.7 truncates to 7
  // Cost research: 30 at 10 % gives 27.3, rounded to the step 10 it stays 30;
  // at 20 % 25 rounds to 20.
  EXPECT_EQ(upgrade_bonus(30, 10, 7, 10), 0);
  EXPECT_EQ(upgrade_bonus(30, 20, 7, 10), -10);
  EXPECT_EQ(upgrade_bonus(10, 100, 7, 10), 0);  // never below one multiple of the rate
  EXPECT_EQ(research_increment(30, 20, 7, 10), -10);
  EXPECT_EQ(research_increment(20, 20, 0, 2), 2);
  EXPECT_EQ(research_increment(7, 10, 0, 2), 0);
}
