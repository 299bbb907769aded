#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/purchase.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "dialog_game.h"
#include "core/model/unit_flags.h"
#include "foundation/text/random.h"

namespace {

struct Purchase : DialogGame {
  void SetUp() override {
    DialogGame::SetUp();
    add_type("crate", {flag_purchasable}, values(10, 10, 10), {{1, 12, 0, 0}});
    add_type("fueler", {flag_purchasable}, values(10, 10, 10), {{2, 30, 0, 0}});
    add_type("boat", {flag_purchasable}, values(10, 10, 10));
    type("boat").movement_class = 3;
    game.game_state = 3;
    ResetPlayerSetup(0);  // constructor 40, engineer 20, surveyor: all free
    command(cmd_purchase_list, 98);
  }
  plrtyp& me() { return player(0); }
  int32_t credits() { return me().credits; }
  const buytyp& entry(int32_t i) { return me().purchase_list[i]; }
  std::vector<std::string> names() {
    std::vector<std::string> n;
    for (int32_t i = 0; i < me().purchase_count; ++i) n.push_back(kv_text(entry(i).unit_type_name));
    return n;
  }
  std::vector<std::string> offered() {
    std::vector<std::string> n;
    for (int32_t t : menus.zm3.types) n.push_back(kv_text(type_record(t).name));
    return n;
  }
  static const typunitsdb& type_record(int32_t t) { return sysrec.unit_type_table.at(t); }
};

}  // namespace

// Cargo costs one credit per 5 started; the first two entries keep their
// free cargo.
TEST_F(Purchase, CargoIsPricedByTheFivesStarted) {
  command(cmd_choose_bought, 0);
  command(cmd_cargo, 47);
  EXPECT_EQ(entry(0).cargo, 47);
  EXPECT_EQ(credits(), 248);  // 10 fives started instead of 8
  command(cmd_cargo, 30);            // below the free 40: 40
  EXPECT_EQ(entry(0).cargo, 40);
  EXPECT_EQ(credits(), 250);
  command(cmd_choose_bought, 1);
  command(cmd_cargo, 10);  // below the free 20: 20, nothing to refund
  EXPECT_EQ(entry(1).cargo, 20);
  EXPECT_EQ(credits(), 250);
  command(cmd_cargo, 31);  // above the engineer's capacity of 30
  EXPECT_EQ(entry(1).cargo, 20);
  command(cmd_cargo, -5);
  EXPECT_EQ(entry(1).cargo, 20);
  me().credits = 1;
  command(cmd_cargo, 30);  // two more fives, one credit
  EXPECT_EQ(entry(1).cargo, 20);
  EXPECT_EQ(credits(), 1);
}

// However the cargo is raised and lowered, a unit's credits and the price of
// its cargo add up to the same: no sequence makes credits.
TEST_F(Purchase, RaisingAndLoweringNeverMakesCredits) {
  command(cmd_buy, type_index("truck"), 0);
  ASSERT_EQ(me().purchase_count, 4);
  const int32_t start = credits();
  auto price = [](int32_t c) { return c / 5 + (c % 5 != 0); };
  random_seed(7);
  for (int i = 0; i < 400; ++i) {
    command(cmd_cargo, static_cast<int32_t>(random_below(51)));
    EXPECT_EQ(credits() + price(entry(3).cargo), start) << i;
  }
  for (int32_t c = 0; c <= 48; c += 4) command(cmd_cargo, c);  // the steps of 4 once cost nothing
  EXPECT_EQ(credits() + price(48), start);
  command(cmd_cargo, 0);
  EXPECT_EQ(credits(), start);
}

TEST_F(Purchase, BuyingFillsTheCargoToTheCapacity) {
  command(cmd_buy, type_index("crate"), 1);
  EXPECT_EQ(names().back(), "crate");
  EXPECT_EQ(entry(3).cargo, 12);  // full, never beyond
  EXPECT_EQ(entry(3).free, 0);
  EXPECT_EQ(credits(), 250 - 10 - 3);
  EXPECT_EQ(menus.zm3.cargo, 12);
  EXPECT_EQ(menus.zm3.buy_sel, 3);
  command(cmd_buy, type_index("truck"), 0);
  EXPECT_EQ(entry(4).cargo, 0);
  EXPECT_EQ(credits(), 237 - 10);
  for (int i = 0; i < 3; ++i) command(cmd_buy, type_index("truck"), 1);
  EXPECT_EQ(menus.zm3.buy_sel, 7);
  EXPECT_EQ(menus.zm3.buy_page, 5);
  command(cmd_drop, 3);  // the crate back: its cost and its cargo
  EXPECT_EQ(credits(), 227 - 3 * 20 + 13);
}

TEST_F(Purchase, WhatCannotBeBought) {
  const std::vector<std::string> before = names();
  struct Case {
    std::string what;
    int32_t type, full;
  };
  type("scout").base_values.attack = 0;
  const std::vector<Case> cases = {
      {"a building", type_index("depot"), 0}, {"a sea unit", type_index("boat"), 0},
      {"not for sale", type_index("tank"), 0}, {"no such type", 999, 0},
      {"a full flag of 2", type_index("truck"), 2}, {"a negative full flag", type_index("truck"), -1}};
  for (const Case& c : cases) {
    command(cmd_buy, c.type, c.full);
    EXPECT_EQ(names(), before) << c.what;
    EXPECT_EQ(credits(), 250) << c.what;
  }
  game.rules.no_military_purchases = 1;
  command(cmd_buy, type_index("truck"), 0);  // armed
  EXPECT_EQ(names(), before);
  command(cmd_buy, type_index("scout"), 0);  // unarmed
  EXPECT_EQ(names().back(), "scout");
  game.rules.no_military_purchases = 0;
  me().credits = 10;
  command(cmd_buy, type_index("crate"), 1);  // 13 with its cargo
  EXPECT_EQ(me().purchase_count, 4);
  command(cmd_buy, type_index("crate"), 0);
  EXPECT_EQ(me().purchase_count, 5);
  me().credits = 100000;
  for (int i = 0; i < purchase_max; ++i) command(cmd_buy, type_index("truck"), 0);
  EXPECT_EQ(me().purchase_count, purchase_max);
  EXPECT_EQ(me().credits, 100000 - 10 * (purchase_max - 5));
}

TEST_F(Purchase, FreeEntriesAreNotRefunded) {
  for (int32_t i : {0, 1, 2}) command(cmd_drop, i);
  EXPECT_EQ(names(), (std::vector<std::string>{"constructor", "engineer", "surveyor"}));
  EXPECT_EQ(credits(), 250);
}

TEST_F(Purchase, DroppingMovesTheSelection) {
  for (int i = 0; i < 3; ++i) command(cmd_buy, type_index("truck"), 0);  // entries 3, 4, 5
  command(cmd_choose_bought, 5);
  command(cmd_cargo, 25);
  ASSERT_EQ(menus.zm3.buy_page, 5);
  command(cmd_drop, 5);
  EXPECT_EQ(menus.zm3.buy_sel, 4);
  EXPECT_EQ(menus.zm3.buy_page, 0);  // the second page is empty now
  EXPECT_EQ(menus.zm3.cargo, 0);
  command(cmd_choose_bought, 3);
  command(cmd_drop, 4);  // not the selected one
  EXPECT_EQ(menus.zm3.buy_sel, 3);
  command(cmd_drop, 3);
  EXPECT_EQ(menus.zm3.buy_sel, 2);
  EXPECT_EQ(credits(), 250);
  me().purchase_count = 1;  // dropping the only entry keeps the selection at 0
  menus.zm3.buy_sel = 0;
  me().purchase_list[0].free = 0;
  command(cmd_drop, 0);
  EXPECT_EQ(menus.zm3.buy_sel, 0);
  EXPECT_EQ(me().purchase_count, 0);
}

// The refresh hands the edited cargo to the selected entry, never beyond its
// type's capacity, and finds that capacity and its kind.
TEST_F(Purchase, RefreshStoresTheCargoWithinTheLimit) {
  command(cmd_buy, type_index("fueler"), 0);
  menus.zm3.cargo = 500;
  command(cmd_purchase_list, 0);
  EXPECT_EQ(menus.zm3.cargo_limit, 30);
  EXPECT_EQ(menus.zm3.cargo_kind, 1);
  EXPECT_EQ(entry(3).cargo, 30);
  EXPECT_EQ(menus.zm3.cargo, 30);
  menus.zm3.cargo = -8;
  command(cmd_purchase_list, 0);
  EXPECT_EQ(entry(3).cargo, 0);
  // Pages beyond the lists come back to their last page.
  command(cmd_purchase_list, 97);
  menus.zm3.type_page = 800;
  menus.zm3.buy_page = 35;
  menus.zm3.buy_sel = 70;  // no such entry: no cargo is stored
  command(cmd_purchase_list, 0);
  EXPECT_EQ(menus.zm3.type_page, static_cast<int32_t>(menus.zm3.types.size()) / 8 * 8);
  EXPECT_EQ(menus.zm3.buy_page, 0);
}

// A reset selects the first entry with its own cargo, so that the next
// refresh gives it nothing it did not pay for and takes nothing it did.
TEST_F(Purchase, ResetsKeepTheFirstEntrysCargo) {
  command(cmd_choose_bought, 0);
  command(cmd_cargo, 55);
  ASSERT_EQ(credits(), 247);
  for (int32_t op : {98, 99}) {
    command(cmd_purchase_list, op);
    EXPECT_EQ(menus.zm3.cargo, 55) << op;
    command(cmd_purchase_list, 0);
    EXPECT_EQ(entry(0).cargo, 55) << op;
  }
  EXPECT_EQ(menus.zm3.buy_sel, 0);
  EXPECT_EQ(menus.zm3.buy_mode, 1);
  EXPECT_EQ(menus.zm3.upgrade_mode, 0);
  me().purchase_count = 0;
  game.rules.build_base = 1;
  command(cmd_purchase_list, 99);
  EXPECT_EQ(menus.zm3.cargo, 60);
}

TEST_F(Purchase, TheOfferListAndItsFilters) {
  command(cmd_purchase_list, 97);
  EXPECT_EQ(offered(), (std::vector<std::string>{"truck", "constructor", "engineer", "surveyor",
                                                 "scout", "crate", "fueler", "boat"}));
  // The upgrade shop offers every type: units, one-cell and two-cell buildings.
  make_shop_list({0, true, true, true, true, false});
  EXPECT_EQ(offered().front(), "tank");
  EXPECT_EQ(offered().back(), "hall");
  EXPECT_EQ(offered()[offered().size() - 2], "workshop");
  // A type kept out of the build lists is no unit to upgrade, building or not.
  add_type("scorch", {flag_no_build_list}, values(10, 10, 10));
  add_type("slab", {flag_structure, flag_no_build_list}, values(10, 10, 10));
  make_shop_list({0, true, true, true, true, false});
  const std::vector<std::string> all = offered();
  for (const char* hidden : {"scorch", "slab"}) EXPECT_EQ(std::count(all.begin(), all.end(), hidden), 0) << hidden;
  struct Case {
    std::string type;
    shop_filter filter;
    bool visible;
  };
  type("scout").base_values.shots = 0;
  const std::vector<Case> cases = {
      {"carrier", {0, false, true, true, true, false}, false},
      {"carrier", {0, true, true, true, true, false}, true},
      {"depot", {0, true, false, true, true, false}, false},
      {"boat", {0, true, true, false, true, false}, false},
      {"truck", {0, true, true, true, false, false}, false},
      {"truck", {0, true, true, true, true, true}, true},
      {"scout", {0, true, true, true, true, true}, false},
      {"tank", {1, true, true, true, true, false}, false},
      {"tank", {2, true, true, true, true, false}, false},
      {"nothing", {0, true, true, true, true, false}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shop_type_visible(type_index(c.type), c.filter), c.visible) << c.type;
  // Mode 9 keeps the list; the screen's own filters rebuild it.
  make_shop_list({9, false, false, false, false, true});
  EXPECT_EQ(offered().back(), "hall");
  menus.zm3.buy_mode = 1;
  menus.zm3.show_land = 0;
  menus.zm3.type_sel = 4;
  command(cmd_purchase_list, 1);
  EXPECT_EQ(offered(), (std::vector<std::string>{"boat"}));
  EXPECT_EQ(menus.zm3.type_sel, 0);
}

TEST_F(Purchase, ChoosingAnEntryShowsItsType) {
  for (int i = 0; i < 8; ++i) command(cmd_buy, type_index("crate"), 0);
  command(cmd_purchase_list, 97);
  command(cmd_choose_bought, 9);
  EXPECT_EQ(menus.zm3.buy_sel, 9);
  EXPECT_EQ(menus.zm3.buy_page, 5);
  EXPECT_EQ(menus.zm3.type_sel, 5);
  EXPECT_EQ(menus.zm3.type_page, 0);
  EXPECT_EQ(menus.zm3.cargo, 0);
  command(cmd_choose_bought, 1);
  EXPECT_EQ(menus.zm3.cargo, 20);
  EXPECT_EQ(menus.zm3.type_sel, 2);
  command(cmd_choose_bought, 40);  // no such entry: only the page follows the selection
  EXPECT_EQ(menus.zm3.buy_sel, 1);
  EXPECT_EQ(menus.zm3.buy_page, 0);
}
