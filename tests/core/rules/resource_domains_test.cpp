#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "core/rules/resource_domains.h"
#include "resource_base.h"
#include "support/core_fixture.h"

namespace {

using Domains = ResourceBase;
using Accounts = ResourceBase;

}  // namespace

TEST_F(Domains, EdgesJoinCornersDoNot) {
  int32_t a = place("conn", 2, 2), b = place("conn", 3, 2);
  int32_t c = place("conn", 6, 6), d = place("conn", 7, 7);
  EXPECT_EQ(unit(a).domain, unit(b).domain);
  EXPECT_NE(unit(c).domain, unit(d).domain);
  EXPECT_NE(unit(a).domain, unit(c).domain);
  // A 2x2 store joins the member touching its east edge, not the one at its
  // corner; a member touching that one by an edge joins through it.
  int32_t s = place("bigstore", 10, 2), e = place("conn", 12, 3), g = place("conn", 12, 1);
  EXPECT_EQ(unit(s).domain, unit(e).domain);
  EXPECT_NE(unit(s).domain, unit(g).domain);
  int32_t f = place("conn", 12, 4);
  EXPECT_EQ(unit(f).domain, unit(s).domain);
}

TEST_F(Domains, ChainsJoinAndNonMembersSplit) {
  std::vector<int32_t> chain;
  for (int x = 0; x < 12; ++x) chain.push_back(place("conn", x, 8));
  for (int32_t id : chain) EXPECT_EQ(unit(id).domain, unit(chain[0]).domain);
  // A building without flag 13 in the chain splits it and stands alone.
  unit(chain[6]).alive = 0;
  int32_t w = place("wall", 6, 8);
  EXPECT_EQ(unit(chain[5]).domain, unit(chain[0]).domain);
  EXPECT_EQ(unit(chain[7]).domain, unit(chain[11]).domain);
  EXPECT_NE(unit(chain[5]).domain, unit(chain[7]).domain);
  EXPECT_NE(unit(w).domain, unit(chain[5]).domain);
  EXPECT_NE(unit(w).domain, unit(chain[7]).domain);
  // Another player's member next to the chain keeps its own domain.
  int32_t foreign = place("conn", 0, 9, 1);
  EXPECT_NE(unit(foreign).domain, unit(chain[0]).domain);
}

// Every slot that starts a search uses up a number, a free one too.
TEST_F(Domains, EverySlotStartingASearchTakesANumber) {
  place("conn", 1, 1);
  place("conn", 2, 1);
  int32_t t = place("tank", 3, 1);
  game.units.push_back(nullptr);
  ++game.unit_slot_count;
  refresh_domains();
  EXPECT_EQ(game.domain_count, 3);  // slot 0 (with 1), the tank, the free slot
  EXPECT_EQ(unit(t).domain, 1);
  game.units.clear();
  game.unit_slot_count = 0;
  refresh_domains();
  EXPECT_EQ(game.domain_count, 0);
  EXPECT_TRUE(res_endturn_all(0, false));
}

// A snake through every cell of a 50 x 50 map.
TEST_F(Domains, LongChainIsOneDomain) {
  fixture_map(std::vector<std::string>(50, std::string(50, '.')));
  fixture_players(1);
  fixture_type t;
  t.name = "conn";
  t.flags = {flag_structure, flag_network};
  fixture_add_type(t);
  int32_t first = -1, last = -1;
  for (int y = 0; y < 50; ++y)
    for (int i = 0; i < 50; ++i) {
      int x = (y % 2 == 0) ? i : 49 - i;
      last = fixture_unit("conn", x, y, 0);
      if (first < 0) first = last;
    }
  refresh_domains();
  EXPECT_EQ(unit(last).domain, unit(first).domain);
  EXPECT_EQ(game.domain_count, 1);
}

TEST_F(Accounts, DomainSums) {
  int32_t s1 = place("store", 2, 2), s2 = place("store", 3, 2);
  int32_t f = place("factory", 4, 2), p = place("plant", 5, 2);
  slot(live(s1).stock, 1) = 30;
  slot(live(s2).stock, 1) = 50;
  slot(live(s2).resv, 1) = 12;
  unit(f).working = 1;
  unit(p).working = 1;
  struct Case {
    int32_t res, op, want;
  };
  const Case cases[] = {
      {1, rc_stock, 80},         {1, rc_capacity, 200},     {1, rc_need_working, 5},
      {1, rc_need_all, 5},       {1, rc_cap_prod, 200},     {1, rc_available, 68},
      {1, rc_reserved, 12},      {1, rc_lacking, 5 - 12},   {4, rc_production, 10},
      {4, rc_available, 10},     {4, rc_lacking, 4},        {1, rc_mine_alloc, 0},
      {1, 11, 0},                {0, rc_stock, 0},          {6, rc_stock, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(get_rescount(s1, c.res, c.op, false), c.want) << "res " << c.res << " op " << c.op;
  unit(f).working = 0;
  EXPECT_EQ(get_rescount(s1, 1, rc_need_working, false), 0);
  EXPECT_EQ(get_rescount(s1, 1, rc_need_all, false), 5);
  // Over-reserved stock: available clamps at 0, the raw sum does not.
  slot(live(s2).resv, 1) = 100;
  EXPECT_EQ(get_rescount(s1, 1, rc_available, false), 0);
  EXPECT_EQ(get_rescount(s1, 1, rc_available_raw, false), -20);
  // The trial block is summed apart; a unit off the map sums nothing.
  unit(s1).res_trial = live(s1);
  slot(unit(s1).res_trial.stock, 1) = 7;
  EXPECT_EQ(get_rescount(s1, 1, rc_stock, true), 7);
  EXPECT_EQ(get_rescount(99, 1, rc_stock, false), 0);
}

TEST_F(Accounts, StoringFillsStoresInSlotOrder) {
  int32_t s1 = place("store", 2, 2), s2 = place("store", 3, 2);
  slot(live(s1).stock, 1) = 90;
  EXPECT_EQ(put_res_now(s2, 1, 30, false), 0);
  EXPECT_EQ(slot(live(s1).stock, 1), 100);
  EXPECT_EQ(slot(live(s2).stock, 1), 20);
  EXPECT_EQ(put_res_now(s1, 1, 100, false), 20);  // full: the rest comes back
  EXPECT_EQ(put_res_now(s1, 1, 5, false), 5);
  EXPECT_EQ(put_res_now(s1, 1, 0, false), 0);
  EXPECT_EQ(put_res_now(s1, 4, 5, false), 5);  // no power store
}

TEST_F(Accounts, TakingAtOnce) {
  int32_t s1 = place("store", 2, 2), s2 = place("store", 3, 2);
  slot(live(s1).stock, 1) = 10;
  slot(live(s1).resv, 1) = 4;
  slot(live(s2).stock, 1) = 20;
  EXPECT_FALSE(takeres(s1, 1, 0, false));
  EXPECT_FALSE(takeres(s1, 1, 31, false));
  EXPECT_EQ(slot(live(s1).stock, 1), 10);
  EXPECT_TRUE(takeres(s2, 1, 15, false));
  EXPECT_EQ(slot(live(s1).stock, 1), 0);
  EXPECT_EQ(slot(live(s1).resv, 1), 0);
  EXPECT_EQ(slot(live(s2).stock, 1), 15);
  EXPECT_TRUE(takeres(s2, 1, 3, false));
  EXPECT_EQ(slot(live(s2).stock, 1), 12);
}

TEST_F(Accounts, ReservingAndReleasing) {
  int32_t s1 = place("store", 2, 2), s2 = place("store", 3, 2), p = place("plant", 4, 2);
  slot(live(s1).stock, 1) = 10;
  slot(live(s2).stock, 1) = 10;
  EXPECT_EQ(takeres_reserve(s1, 1, 0, false, -1, false), 0);
  EXPECT_EQ(takeres_reserve(s1, 1, 14, false, -1, false), 0);
  EXPECT_EQ(slot(live(s1).resv, 1), 10);
  EXPECT_EQ(slot(live(s2).resv, 1), 4);
  EXPECT_EQ(takeres_reserve(s1, 1, 9, false, -1, false), 3);
  return_debt(s1, 1, 12);  // slot order: s1 first
  EXPECT_EQ(slot(live(s1).resv, 1), 0);
  EXPECT_EQ(slot(live(s2).resv, 1), 8);
  return_debt(s1, 1, 50);  // the rest is dropped
  EXPECT_EQ(slot(live(s2).resv, 1), 0);
  // Production counts only while working; an idle producer is asked to start
  // in the second pass, unless it is the exception.
  fixture_hook_calls.clear();
  EXPECT_EQ(takeres_reserve(s1, 4, 6, false, -1, false), 6);
  EXPECT_TRUE(fixture_hook_calls.empty());
  EXPECT_EQ(takeres_reserve(s1, 4, 6, true, p, false), 6);
  EXPECT_TRUE(fixture_hook_calls.empty());
  EXPECT_EQ(takeres_reserve(s1, 4, 6, true, -1, false), 6);
  EXPECT_EQ(fixture_hook_calls, (std::vector<std::string>{"StartUnit 2 0"}));
  unit(p).working = 1;
  EXPECT_EQ(takeres_reserve(s1, 4, 6, false, -1, false), 0);
  EXPECT_EQ(slot(live(p).resv, 4), 6);
}

TEST_F(Accounts, StoppingConsumersThatLack) {
  int32_t f1 = place("factory", 3, 4), f2 = place("factory", 4, 4), f3 = place("factory", 5, 4);
  unit(f1).working = 1;
  unit(f3).working = 1;
  EXPECT_FALSE(res_stop_lacking(f1, 1, 0));
  EXPECT_TRUE(res_stop_lacking(f1, 1, 7));  // f1 covers 5, f3 the rest
  EXPECT_EQ(fixture_hook_calls, (std::vector<std::string>{"StopUnit 0 1 1", "StopUnit 2 1 1"}));
  EXPECT_EQ(menus.status_line.text,
            "( 3,4) stopped for lack of materials&( 5,4) stopped for lack of materials");
  ASSERT_EQ(game.players[0].message_log.size(), 2u);
  const logmsgtyp& m = game.players[0].message_log[0];
  EXPECT_EQ(m.kind, 4);
  EXPECT_EQ(m.first_unit[0], 3);
  EXPECT_EQ(m.first_unit[4], 1);  // the resource
  fixture_hook_calls.clear();
  EXPECT_TRUE(res_stop_lacking(f1, 4, 3));  // one is enough
  EXPECT_EQ(fixture_hook_calls.size(), 1u);
  (void)f2;
}

TEST_F(Accounts, BalancingFollowsTheNeeds) {
  int32_t s = place("store", 2, 2), f = place("factory", 3, 2);
  slot(live(s).stock, 1) = 20;
  unit(f).working = 1;
  res_balance_domain(f, -1);
  EXPECT_EQ(slot(live(s).resv, 1), 5);
  slot(live(f).need, 1) = 2;  // over-reserved now
  res_balance_domain(s, -1);
  EXPECT_EQ(slot(live(s).resv, 1), 2);
  // Power cannot be had: the factory is stopped (through the hook).
  EXPECT_EQ(fixture_hook_calls, (std::vector<std::string>{"StopUnit 1 1 1", "StopUnit 1 1 1"}));
  // A unit that is not a structure balances nothing.
  int32_t t = place("tank", 8, 8);
  fixture_hook_calls.clear();
  res_balance_domain(t, -1);
  EXPECT_TRUE(fixture_hook_calls.empty());
}

TEST_F(Accounts, BalancingAroundAFootprint) {
  int32_t f = place("factory", 4, 3), s = place("store", 5, 3);
  slot(live(s).stock, 1) = 20;
  unit(f).working = 1;
  res_balance_around(3, 3, 3, -1);  // no such size
  res_balance_around(-1, 3, 1, -1);
  res_balance_around(2, 3, 1, -1);  // nothing next to (2, 3)
  EXPECT_EQ(slot(live(s).resv, 1), 0);
  EXPECT_TRUE(fixture_hook_calls.empty());
  res_balance_around(3, 3, 1, -1);  // f stands east of (3, 3)
  EXPECT_EQ(slot(live(s).resv, 1), 5);
  EXPECT_EQ(fixture_hook_calls, (std::vector<std::string>{"StopUnit 0 1 1"}));  // no power
  // A 2x2 footprint at (2, 2) touches f at (4, 3) by its east edge.
  slot(live(s).resv, 1) = 0;
  res_balance_around(2, 2, 2, -1);
  EXPECT_EQ(slot(live(s).resv, 1), 5);
}

TEST_F(Accounts, AutolevelSwitchesOffUnusedProducers) {
  int32_t p1 = place("plant", 2, 2), p2 = place("plant", 3, 2), m = place("mine", 4, 2);
  int32_t f = place("factory", 6, 2);
  unit(p1).working = 1;
  unit(p2).working = 1;
  slot(live(p2).resv, 4) = 4;
  slot(live(m).prod, 1) = 5;  // mines and self-working units stay on
  autolevel_res(f);
  EXPECT_EQ(fixture_hook_calls, (std::vector<std::string>{"StopUnit 0 0 1"}));
  fixture_hook_calls.clear();
  autolevel_res(p1);  // the given unit itself is spared
  EXPECT_TRUE(fixture_hook_calls.empty());
}

TEST_F(Accounts, MinesDigTheDepositsUnderThem) {
  auto deposit = [](int x, int y, int type, int amount) {
    resrec& c = game.resources[x + y * game.map_width];
    c.resource_type = static_cast<uint8_t>(type);
    c.amount_minus_one = static_cast<uint8_t>(amount - 1);
  };
  deposit(3, 3, 1, 12);
  deposit(2, 2, 2, 9);
  deposit(2, 3, 3, 1);
  deposit(3, 2, 1, 4);
  int32_t m = place("mine", 2, 2);  // CreateUnit computes it through the hook
  EXPECT_EQ(slot(live(m).prod, 1), 16);  // 12 + 4, alloc 16
  EXPECT_EQ(slot(live(m).prod, 2), 9);
  EXPECT_EQ(slot(live(m).prod, 3), 1);
  EXPECT_EQ(live(m).alloc[1], 9);  // an allocation above the deposit drops to it
  live(m).alloc[0] = 10;
  calc_mining(0, false);
  EXPECT_EQ(slot(live(m).prod, 1), 10);
  calc_mining(0, true);
  EXPECT_EQ(slot(unit(m).res_trial.prod, 1), 0);  // trial allocations are 0
  calc_mining(1, false);  // another player's mines only
  EXPECT_EQ(slot(live(m).prod, 1), 10);
}

// Production arrives, reservations are paid, the mine's output beyond its
// own room goes to the store, and the factory's next need is reserved again.
TEST_F(Accounts, EndOfTurnSettlesADomain) {
  game.resources[2 + 2 * 16] = resrec{5, 1};  // 6 materials under the mine
  int32_t s = place("store", 1, 2), m = place("mine", 2, 2), f = place("factory", 4, 2);
  slot(live(m).cap, 1) = 0;  // the mine keeps nothing itself
  slot(live(s).stock, 1) = 10;
  unit(f).working = 1;
  slot(live(f).need_next, 1) = 5;
  slot(live(f).need, 4) = 0;
  res_balance_domain(f, -1);
  ASSERT_EQ(slot(live(s).resv, 1), 5);
  live(m).prod_credit = 3;
  EXPECT_TRUE(res_endturn_domain(0, unit(s).domain, false));
  EXPECT_EQ(slot(live(s).stock, 1), 11);  // 10 - 5 + 6
  EXPECT_EQ(slot(live(m).stock, 1), 0);
  EXPECT_EQ(slot(live(s).resv, 1), 5);
  EXPECT_EQ(game.players[0].credits, 3);
  EXPECT_TRUE(unit(f).working);
  // Without a next need the factory stops working after the turn.
  slot(live(f).need_next, 1) = 0;
  EXPECT_TRUE(res_endturn_domain(0, unit(s).domain, false));
  EXPECT_FALSE(unit(f).working);
  EXPECT_EQ(slot(live(f).need, 1), 0);
  EXPECT_EQ(slot(live(s).stock, 1), 12);  // 11 - 5 + 6
  // Another player's turn settles nothing of this domain.
  EXPECT_TRUE(res_endturn_domain(1, unit(s).domain, false));
  EXPECT_EQ(slot(live(s).stock, 1), 12);
}

TEST_F(Accounts, TrialEndOfTurnLeavesLiveStock) {
  game.resources[2 + 2 * 16] = resrec{5, 1};
  int32_t s = place("store", 1, 2), m = place("mine", 2, 2);
  slot(live(m).cap, 1) = 0;
  slot(live(s).stock, 1) = 10;
  live(m).prod_credit = 3;
  EXPECT_TRUE(res_endturn_domain(0, unit(s).domain, true));
  EXPECT_EQ(slot(live(s).stock, 1), 10);
  EXPECT_EQ(slot(unit(s).res_trial.stock, 1), 16);
  EXPECT_EQ(game.players[0].credits, 0);
}

TEST_F(Accounts, NegativeStockFailsAndStopsTheLoop) {
  int32_t s1 = place("store", 1, 2), s2 = place("store", 8, 8);
  slot(live(s1).stock, 1) = 2;
  slot(live(s1).resv, 1) = 5;  // more reserved than stored
  slot(live(s2).stock, 1) = 200;  // above its room: would be cut to 100
  ASSERT_LT(unit(s1).domain, unit(s2).domain);
  EXPECT_FALSE(res_endturn_all(0, false));
  EXPECT_EQ(menus.status_line.text, "Something went wrong. Check resources.");
  ASSERT_EQ(game.players[0].message_log.size(), 1u);
  EXPECT_EQ(game.players[0].message_log[0].kind, 4);
  EXPECT_EQ(game.players[0].message_log[0].first_unit[4], 1);
  EXPECT_EQ(slot(live(s2).stock, 1), 200);  // the later domain was not settled
  EXPECT_TRUE(res_endturn_all(1, false));
}

TEST_F(Accounts, LinkedUnits) {
  int32_t s1 = place("store", 2, 2), c = place("conn", 3, 2), s2 = place("store", 4, 2);
  int32_t far = place("store", 10, 10);
  int32_t t1 = place("tank", 5, 3), t2 = place("tank", 6, 3), enemy = place("tank", 4, 3, 1);
  EXPECT_TRUE(are_linked(s1, s2, false));
  EXPECT_TRUE(are_linked(s1, s1, true));
  EXPECT_FALSE(are_linked(s1, far, false));
  EXPECT_TRUE(are_linked(t1, t2, true));   // side by side
  EXPECT_TRUE(are_linked(t1, s2, true));   // next to the store
  EXPECT_FALSE(are_linked(s1, t1, true));  // only through the domain
  EXPECT_TRUE(are_linked(s1, t1, false));
  EXPECT_FALSE(are_linked(s2, enemy, false));
  EXPECT_FALSE(are_linked(s1, 99, false));
  (void)c;
}
