#include "core/rules/unit_stats.h"

#include <gtest/gtest.h>

#include <vector>

#include "build_base.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "support/core_fixture.h"

namespace {

using ids = std::vector<int32_t>;

std::vector<int16_t> values(const parstyp& p) {
  return {p.speed, p.hits, p.armor, p.attack, p.shots, p.fuel,
          p.range, p.scan, p.cost,  p.ammo,   p.area,  p.prod};
}

struct UnitStats : BuildBase {
  int32_t gun_type = -1;
  void SetUp() override {
    BuildBase::SetUp();
    parstyp v;
    v.speed = 10;
    v.attack = 4;
    v.shots = 2;
    v.fuel = 20;
    v.ammo = 5;
    v.range = 3;
    gun_type = fixture_add_type({.name = "gun", .values = v, .weapon_kind = 1});
    for (const char* name : {"plant", "lab", "home"})
      fixture_add_type({.name = name, .layer = 1, .flags = {flag_structure, flag_network}});
    set_block("plant", res_power, 0, 0, 10);
    set_block("lab", res_power, 0, 4, 0);
    set_block("lab", res_people, 0, 1, 0);
    set_block("home", res_people, 0, 0, 5);
    fixture_add_type({.name = "platform", .layer = 0, .flags = {flag_structure, flag_platform}});
    fixture_add_type({.name = "bridge", .layer = 0, .flags = {flag_structure, flag_bridge}});
    game.rules.fuel = 1;
  }
  void set_block(const char* type, int32_t r, int16_t cap, int16_t need, int16_t prod) {
    resblocktyp& b = sysrec.unit_type_table[type_of(type)].resource_block;
    b.cap[r - 1] = cap;
    b.need[r - 1] = need;
    b.prod[r - 1] = prod;
  }
  statstyp stats(int32_t index, int32_t mode) {
    statstyp s;
    s.spare = 99;
    GetStats(index, s, mode);
    return s;
  }
  void clan_attack_bonus(int16_t attack) {
    sysrec.clan_table.resize(1);
    typunupd bonus;
    kv_assign(bonus.type_name, "gun");
    bonus.values.attack = attack;
    sysrec.clan_table[0].bonuses = {bonus};
    game.players[0].clan = 0;
  }
};

TEST_F(UnitStats, CurrentSpeedAndFuelInWholePoints) {
  struct speed_case {
    int16_t tenths, maximum, shown;
  };
  int32_t g = place("gun", 2, 2);
  for (speed_case c : {speed_case{75, 10, 7}, {120, 10, 10}, {9, 10, 0}}) {
    unit(g).current_values.speed = c.tenths;
    unit(g).maximum_values.speed = c.maximum;
    EXPECT_EQ(stats(g, stats_unit).stat_cur.speed, c.shown) << c.tenths;
    EXPECT_EQ(stats(g, stats_unit_too).stat_cur.speed, c.shown) << c.tenths;
  }
  unit(g).current_values.fuel = 155;
  statstyp s = stats(g, stats_unit);
  EXPECT_EQ(values(s.stat_max), values(unit(g).maximum_values));
  EXPECT_EQ(ids({s.stat_cur.fuel, s.stat_max.fuel, s.stat_cur.ammo}), ids({15, 20, 5}));
  EXPECT_EQ(s.spare, 0);
  game.rules.fuel = 0;
  s = stats(g, stats_unit);
  EXPECT_EQ(ids({s.stat_cur.fuel, s.stat_max.fuel}), ids({0, 0}));
}

TEST_F(UnitStats, HostileUnitShowsNoAmmunitionFuelOrResources) {
  int32_t s1 = place("store", 2, 2, 1);
  place("store", 3, 2, 1);
  unit(s1).res.stock[0] = 30;
  int32_t g = place("gun", 5, 5, 1);
  statstyp s = stats(g, stats_unit);
  EXPECT_EQ(ids({s.stat_cur.ammo, s.stat_cur.fuel, s.stat_max.ammo, s.stat_max.fuel}), ids({0, 0, 0, 0}));
  EXPECT_EQ(s.stat_max.attack, 4);
  s = stats(s1, stats_unit);
  EXPECT_EQ(ids({s.stat_mat_max, s.stat_mat_cur, s.stat_dmat_max, s.stat_dmat_cur}), ids({0, 0, 0, 0}));
  // An ally both ways sees them.
  game.players[0].alliances[1] = 1;
  game.players[1].alliances[0] = 1;
  s = stats(s1, stats_unit);
  EXPECT_EQ(ids({s.stat_mat_max, s.stat_mat_cur, s.stat_dmat_max, s.stat_dmat_cur}),
            ids({100, 30, 200, 30}));
}

TEST_F(UnitStats, OwnStoresShowTheirDomain) {
  int32_t s1 = place("store", 2, 2);
  int32_t s2 = place("store", 3, 2);
  unit(s1).res.stock[0] = 30;
  unit(s2).res.stock[0] = 20;
  unit(s1).res.cap[2] = 10;  // a gold store as well
  unit(s1).res.stock[2] = 4;
  statstyp s = stats(s1, stats_unit);
  EXPECT_EQ(ids({s.stat_mat_max, s.stat_mat_cur, s.stat_dmat_max, s.stat_dmat_cur}),
            ids({100, 30, 200, 50}));
  EXPECT_EQ(ids({s.stat_gold_max, s.stat_gold_cur, s.stat_dgold_max, s.stat_dgold_cur}),
            ids({10, 4, 10, 4}));
  EXPECT_EQ(ids({s.stat_fuel_max, s.stat_dfuel_max}), ids({0, 0}));
  // A mobile carrier is no network member: only its own load.
  int32_t c = place("constructor", 4, 2);
  unit(c).res.stock[0] = 25;
  s = stats(c, stats_unit);
  EXPECT_EQ(ids({s.stat_mat_max, s.stat_mat_cur, s.stat_dmat_max, s.stat_dmat_cur}),
            ids({60, 25, 0, 0}));
  unit(c).storage = {2, 0, 1, 0};
  unit(c).stored_count = 1;
  s = stats(c, stats_unit);
  EXPECT_EQ(ids({s.stat_store_max, s.stat_store_cur}), ids({3, 1}));
}

// A plant making 10 (working), an idle one making 6, a working lab needing 4
// power and 1 person, an idle lab and a home making 5 people.
TEST_F(UnitStats, PowerAndPeopleOfTheDomain) {
  int32_t p1 = place("plant", 2, 2);
  int32_t p2 = place("plant", 3, 2);
  unit(p2).res.prod[3] = 6;
  int32_t lab = place("lab", 4, 2);
  place("lab", 5, 2);
  int32_t home = place("home", 6, 2);
  for (int32_t id : {p1, lab, home}) unit(id).working = 1;
  statstyp s = stats(p1, stats_unit);
  EXPECT_EQ(ids({s.stat_eng_max, s.stat_eng_cur, s.stat_deng_max, s.stat_deng_cur, s.stat_ueng_max,
                 s.stat_ueng_cur}),
            ids({10, 10, 16, 10, 8, 4}));
  s = stats(p2, stats_unit);
  EXPECT_EQ(ids({s.stat_eng_max, s.stat_eng_cur, s.stat_deng_max}), ids({6, 0, 16}));
  s = stats(home, stats_unit);
  EXPECT_EQ(ids({s.stat_men_a, s.stat_men, s.stat_uman_cur, s.stat_dman, s.stat_uman_max}),
            ids({0, 5, 1, 5, 2}));
  // A lab needs people, so it shows the domain's people but not its power.
  s = stats(lab, stats_unit);
  EXPECT_EQ(ids({s.stat_uman_cur, s.stat_dman, s.stat_uman_max}), ids({1, 5, 2}));
  EXPECT_EQ(ids({s.stat_eng_max, s.stat_deng_max, s.stat_ueng_max}), ids({0, 0, 0}));
}

TEST_F(UnitStats, UnitUpgradesAgainstBaseAndClanBonus) {
  clan_attack_bonus(2);
  game.players[0].upgrades[gun_type].values.attack = 3;
  game.players[0].upgrades[gun_type].values.hits = 1;
  int32_t g = place("gun", 2, 2);
  unit(g).maximum_values.area = 9;
  game.rules.fuel = 0;
  statstyp s = stats(g, stats_unit_upgrades);
  EXPECT_EQ(s.stat_max.attack, 9);
  EXPECT_EQ(s.stat_max.fuel, 0);
  parstyp expected;
  expected.attack = 3;
  expected.hits = 1;
  EXPECT_EQ(values(s.stat_upg), values(expected));
  EXPECT_EQ(values(s.stat_cur), values(parstyp{}));
  // Without an owner in the game there is nothing to compare with.
  unit(g).owner = 7;
  s = stats(g, stats_unit_upgrades);
  EXPECT_EQ(s.stat_max.attack, 9);
  EXPECT_EQ(values(s.stat_upg), values(parstyp{}));
}

TEST_F(UnitStats, TypeValuesWithUpgradesAndTheShop) {
  clan_attack_bonus(2);
  game.players[0].upgrades[gun_type].values.attack = 3;
  game.rules.fuel = 0;
  statstyp s = stats(gun_type, stats_type);
  EXPECT_EQ(ids({s.stat_max.attack, s.stat_upg.attack, s.stat_max.fuel, s.stat_max.ammo}),
            ids({9, 3, 0, 5}));
  s = stats(gun_type, stats_type_shop);  // no shop copy yet
  EXPECT_EQ(s.stat_max.attack, 9);
  game.players[0].shop_copy.assign(game.players[0].upgrades.size(), typunupd{});
  game.players[0].shop_copy[gun_type].values.attack = 2;
  s = stats(gun_type, stats_type_shop);
  EXPECT_EQ(ids({s.stat_max.attack, s.stat_upg.attack}), ids({11, 5}));
  game.current_player = 1;  // no upgrades, and a clan the table does not hold
  game.players[1].clan = 5;
  s = stats(gun_type, stats_type);
  EXPECT_EQ(ids({s.stat_max.attack, s.stat_upg.attack}), ids({4, 0}));
}

TEST_F(UnitStats, IndexesThatNameNothingLeaveZeros) {
  int32_t g = place("gun", 2, 2);
  const std::vector<int16_t> zero = values(parstyp{});
  struct bad_case {
    int32_t index, mode;
  };
  for (bad_case c : {bad_case{-1, stats_unit}, {9999, stats_unit}, {-1, stats_unit_upgrades},
                     {game.unit_type_count, stats_type}, {-1, stats_type_shop},
                     {g, 5}, {g, -1}}) {
    statstyp s = stats(c.index, c.mode);
    EXPECT_EQ(values(s.stat_max), zero) << c.index << " mode " << c.mode;
    EXPECT_EQ(values(s.stat_upg), zero);
    EXPECT_EQ(s.spare, 0);
  }
  game.current_player = 30;
  EXPECT_EQ(values(stats(gun_type, stats_type).stat_max), zero);
}

TEST_F(UnitStats, CursorTestOfACellOrATarget) {
  place("platform", 2, 2);
  place("bridge", 3, 2);
  place("road", 4, 2);
  EXPECT_TRUE(TestX(2, 2, 1));
  EXPECT_TRUE(TestX(3, 2, 1));
  EXPECT_FALSE(TestX(4, 2, 1));
  EXPECT_FALSE(TestX(-1, 2, 1));
  int32_t g = place("gun", 6, 6);
  int32_t target = place("tank", 7, 6, 1);
  int32_t rubble = place("smlrubble", 7, 7);
  EXPECT_TRUE(TestX(g, target, 2));
  EXPECT_FALSE(TestX(g, rubble, 2));
  EXPECT_FALSE(TestX(target, g, 2));  // no weapon
  EXPECT_FALSE(TestX(g, 9999, 2));
  for (int32_t mode : {0, 3, 7}) EXPECT_FALSE(TestX(2, 2, mode));
}

}  // namespace
