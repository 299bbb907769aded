#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/dialogs.h"
#include "core/commands/upgrade_shop.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/stat_records.h"
#include "core/rules/research.h"
#include "dialog_game.h"

namespace {

constexpr int32_t attack_row = 0;
constexpr int32_t armor_row = 1;

struct UpgradeShop : DialogGame {
  int32_t tank = -1;
  void SetUp() override {
    DialogGame::SetUp();
    tank = type_index("tank");
    open();
  }
  void TearDown() override {
    game.current_player = 0;
    command(cmd_shop_cancel);  // no visit outlives its test
    DialogGame::TearDown();
  }
  // Opens the shop on the tank with attack and armor rows, as the front
  // end's page does.
  void open() {
    SetScreen(dlg_upgrades);
    menus.zm3.row_kind[attack_row] = 0;
    menus.zm3.row_kind[armor_row] = 3;
    ASSERT_EQ(menus.zm3.types.at(0), tank);
    command(cmd_shop_step, 4);
  }
  plrtyp& me() { return player(game.current_player); }
  typunupd& bought() { return me().upgrades[tank]; }
  typunupd& chosen() { return me().shop_copy[tank]; }
  // The price of the next attack step from attack value v.
  static int32_t attack_price(int32_t v) { return upgrade_price(v, 5, 0, 0); }
};

}  // namespace

TEST_F(UpgradeShop, BeginningCopiesTheUpgradesWithoutIncrements) {
  bought().version = 3;
  bought().values.attack = 2;
  SetScreen(dlg_upgrades);
  EXPECT_EQ(chosen().version, 3);
  EXPECT_EQ(chosen().values.attack, 0);
  EXPECT_EQ(me().shop_copy.size(), me().upgrades.size());
  EXPECT_EQ(menus.zm3.saved_credits, 250);
  EXPECT_EQ(menus.zm3.upgrade_mode, 1);
  EXPECT_EQ(menus.zm3.buy_mode, 0);
  EXPECT_EQ(menus.zm3.row_kind[0], -1);
  game.game_state = 3;  // the set-up's purchase screen
  command(cmd_shop_step, 0);
  EXPECT_EQ(menus.zm3.buy_mode, 1);
  EXPECT_EQ(menus.zm3.upgrade_mode, 0);
}

TEST_F(UpgradeShop, RaisingPaysAndCommitRaisesTheVersion) {
  const int32_t first = attack_price(5), second = attack_price(6);
  ASSERT_GT(first, 0);
  EXPECT_EQ(menus.zm3.row_price[attack_row], first);
  command(cmd_shop_step, 2, attack_row);
  command(cmd_shop_step, 2, attack_row);
  EXPECT_EQ(me().credits, 250 - first - second);
  EXPECT_EQ(chosen().values.attack, 2);
  EXPECT_EQ(bought().values.attack, 0);
  EXPECT_EQ(menus.zm3.row_price[attack_row], attack_price(7));
  command(cmd_shop_commit);
  EXPECT_EQ(bought().version, 1);
  EXPECT_EQ(bought().values.attack, 2);
  EXPECT_EQ(chosen().values.attack, 0);  // the working copy is cleared
  command(cmd_shop_commit);  // the visit is over: nothing more
  EXPECT_EQ(bought().version, 1);
  EXPECT_EQ(me().shop_copy.size(), me().upgrades.size());
}

TEST_F(UpgradeShop, ARaiseTakenBackLeavesTheVersion) {
  command(cmd_shop_step, 2, armor_row);
  command(cmd_shop_step, 1, armor_row);
  EXPECT_EQ(me().credits, 250);
  EXPECT_EQ(chosen().values.armor, 0);
  command(cmd_shop_commit);
  EXPECT_EQ(bought().version, 0);
}

// Lowering gives back only what this visit bought.
TEST_F(UpgradeShop, LoweringTakesBackOnlyThisVisitsSteps) {
  command(cmd_shop_step, 1, attack_row);  // nothing added yet
  EXPECT_EQ(me().credits, 250);
  command(cmd_shop_step, 2, attack_row);
  command(cmd_shop_commit);
  ASSERT_EQ(bought().values.attack, 1);
  const int32_t after_commit = me().credits;
  open();
  command(cmd_shop_step, 1, attack_row);  // bought in the last visit: no refund
  EXPECT_EQ(me().credits, after_commit);
  EXPECT_EQ(bought().values.attack, 1);
  EXPECT_EQ(chosen().values.attack, 0);
  command(cmd_shop_step, 2, attack_row);
  command(cmd_shop_step, 1, attack_row);
  command(cmd_shop_step, 1, attack_row);
  EXPECT_EQ(me().credits, after_commit);
  EXPECT_EQ(chosen().values.attack, 0);
}

// Cancelling restores the credits and drops the choices, so that no later
// commit can take what was paid back.
TEST_F(UpgradeShop, CancelDropsTheChoices) {
  command(cmd_shop_step, 2, attack_row);
  command(cmd_shop_step, 2, armor_row);
  ASSERT_LT(me().credits, 250);
  command(cmd_shop_cancel);
  EXPECT_EQ(me().credits, 250);
  EXPECT_EQ(chosen().values.attack, 0);
  EXPECT_EQ(chosen().values.armor, 0);
  command(cmd_shop_commit);
  EXPECT_EQ(bought().version, 0);
  EXPECT_EQ(bought().values.attack, 0);
  command(cmd_shop_step, 2, attack_row);  // no visit: no raise either
  EXPECT_EQ(me().credits, 250);
}

// Commit, cancel, raise and lower act only in the current player's visit of
// this turn.
TEST_F(UpgradeShop, OnlyTheOpenVisitCounts) {
  command(cmd_shop_step, 2, attack_row);
  const int32_t paid = me().credits;
  game.current_player = 1;
  menus.zm3.saved_credits = 5000;
  player(1).shop_copy = player(1).upgrades;
  player(1).shop_copy[tank].values.attack = 4;
  command(cmd_shop_cancel);
  command(cmd_shop_commit);
  command(cmd_shop_step, 2, attack_row);
  EXPECT_EQ(player(1).credits, 250);
  EXPECT_EQ(player(1).upgrades[tank].version, 0);
  game.current_player = 0;
  ++game.turn;  // a visit of an earlier turn is over
  command(cmd_shop_cancel);
  EXPECT_EQ(me().credits, paid);
  --game.turn;
  command(cmd_shop_commit);
  EXPECT_EQ(bought().values.attack, 1);
}

TEST_F(UpgradeShop, StepsThatCannotBeBought) {
  me().credits = attack_price(5) - 1;
  command(cmd_shop_step, 2, attack_row);
  EXPECT_EQ(chosen().values.attack, 0);
  me().credits = 250;
  type("tank").base_values.armor = 0;  // no base: not for sale
  command(cmd_shop_step, 4);
  EXPECT_EQ(menus.zm3.row_price[armor_row], -1);
  command(cmd_shop_step, 2, armor_row);
  EXPECT_EQ(chosen().values.armor, 0);
  menus.zm3.row_kind[2] = 7;  // cost is researched, not bought
  menus.zm3.row_kind[3] = 40;
  for (int32_t row : {2, 3, 9, -1, 1 << 20}) shop_step(shop_raise, row);
  menus.zm3.type_sel = 5000;
  command(cmd_shop_step, 2, attack_row);
  menus.zm3.type_sel = -1;
  command(cmd_shop_step, 2, attack_row);
  menus.zm3.type_sel = 0;
  menus.zm3.types[0] = 9999;
  command(cmd_shop_step, 2, attack_row);
  EXPECT_EQ(me().credits, 250);
  EXPECT_FALSE(Testpars(chosen().values));
}

// The clan's bonus and the research level enter the price.
TEST_F(UpgradeShop, ClanBonusAndResearchSetThePrice) {
  parstyp bonus;
  bonus.attack = 5;
  clan_bonus("tank", bonus);
  me().research_levels[0] = 2;
  command(cmd_shop_step, 4);
  EXPECT_EQ(menus.zm3.row_price[attack_row], upgrade_price(10, 10, 0, 20));
  EXPECT_EQ(menus.zm3.row_price[armor_row], upgrade_price(2, 2, 3, 0));
}
