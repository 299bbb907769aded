#include "core/rules/deployment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "support/core_fixture.h"

namespace {

using cell = std::pair<int, int>;

std::vector<std::string> land(int w, int h) {
  return std::vector<std::string>(h, std::string(w, '.'));
}

struct Deployment : testing::Test {
  int32_t powergen = -1, truck = -1;

  void SetUp() override { make(land(16, 16)); }
  void TearDown() override { fixture_clear(); }

  void make(const std::vector<std::string>& rows, bool with_plat = true) {
    fixture_map(rows);
    fixture_record_hooks();
    if (with_plat)
      fixture_add_type({.name = "plat", .layer = 0, .flags = {flag_structure, flag_platform}});
    fixture_add_type(
        {.name = "bigplate", .layer = 0, .size = 2, .flags = {flag_structure, flag_blocks_nobody}});
    fixture_add_type(
        {.name = "mining", .layer = 1, .size = 2, .flags = {flag_structure, flag_mine}});
    fixture_add_type(
        {.name = "smlplate", .layer = 0, .flags = {flag_structure, flag_blocks_nobody}});
    powergen = fixture_add_type({.name = "powergen", .layer = 1, .flags = {flag_structure}});
    fixture_add_type({.name = "radar", .layer = 1, .flags = {flag_structure}});
    fixture_add_type({.name = "tank"});
    truck = fixture_add_type({.name = "truck"});
    sysrec.unit_type_table[truck].resource_block.cap = {30, 30, 0, 0, 0};
    fixture_add_type({.name = "boat", .movement_class = 4});
    fixture_players(2);
  }

  static void land_at(int p, int x, int y) {
    game.players[p].landed = 1;
    game.players[p].landing_cell_x = static_cast<int16_t>(x);
    game.players[p].landing_cell_y = static_cast<int16_t>(y);
  }

  static void buy(int p, const std::vector<std::string>& names, int16_t cargo = 0) {
    plrtyp& pl = game.players[p];
    for (const std::string& n : names) {
      kv_assign(pl.purchase_list[pl.purchase_count].unit_type_name, n);
      pl.purchase_list[pl.purchase_count].cargo = cargo;
      ++pl.purchase_count;
    }
  }

  // The live units of a type, in id order.
  static std::vector<const typunits*> of_type(const std::string& name) {
    std::vector<const typunits*> r;
    for (int32_t id = 0; id < game.unit_slot_count; ++id)
      if (const typunits* u = UnitRecord(id); u && u->type_name == name) r.push_back(u);
    return r;
  }
  static std::vector<cell> cells_of(const std::string& name) {
    std::vector<cell> r;
    for (const typunits* u : of_type(name)) r.emplace_back(u->x, u->y);
    return r;
  }
  static bool listed(int32_t id) {
    const typunits& u = *game.units[id];
    for (int32_t v : fixture_cell(u.x, u.y))
      if (v == id) return true;
    return false;
  }
};

TEST_F(Deployment, TheStartingBaseStandsRoundTheLandingCell) {
  land_at(0, 6, 8);
  DeployPlayer(0, false);
  ASSERT_EQ(of_type("bigplate").size(), 1u);
  ASSERT_EQ(of_type("mining").size(), 1u);
  ASSERT_EQ(of_type("powergen").size(), 1u);
  EXPECT_EQ(cells_of("bigplate"), (std::vector<cell>{{6, 8}}));
  EXPECT_EQ(cells_of("mining"), (std::vector<cell>{{6, 8}}));
  EXPECT_EQ(cells_of("smlplate"), (std::vector<cell>{{5, 9}}));
  EXPECT_EQ(cells_of("powergen"), (std::vector<cell>{{5, 9}}));
  EXPECT_TRUE(of_type("radar").empty());
  EXPECT_TRUE(of_type("plat").empty());  // no water here

  const typunits& mining = *of_type("mining")[0];
  const typunits& gen = *of_type("powergen")[0];
  EXPECT_EQ(mining.res.resv[res_fuel - 1], 2);
  EXPECT_EQ(gen.res.resv[res_power - 1], 1);
  EXPECT_EQ(game.players[0].selection[0], mining.id);
  EXPECT_EQ(of_type("bigplate")[0]->flag4_copy, 1);
  EXPECT_EQ(of_type("smlplate")[0]->flag4_copy, 1);
  EXPECT_EQ(mining.flag4_copy, 0);
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    EXPECT_EQ(game.units[id]->working, 1);
    EXPECT_EQ(game.units[id]->owner, 0);
    EXPECT_TRUE(listed(id));
  }
  EXPECT_EQ(fixture_cell(7, 9).size(), 2u);  // the 2x2 units cover their four cells
  EXPECT_GE(mining.domain, 0);               // domains were renumbered

  // The landing block's deposits and survey.
  EXPECT_NE(game.resources[7 + 9 * 16].resource_type, 0);  // the materials cell
  const std::vector<uint8_t>& survey = game.players[0].survey_map;
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y)
      EXPECT_EQ(survey[x + y * 16] != 0, x >= 5 && x <= 7 && y >= 7 && y <= 9) << x << "," << y;
  EXPECT_TRUE(std::all_of(game.players[1].survey_map.begin(), game.players[1].survey_map.end(),
                          [](uint8_t b) { return b == 0; }));
}

TEST_F(Deployment, RadarAndSelfBuiltBaseRules) {
  game.rules.start_with_radar = 1;
  land_at(0, 6, 8);
  DeployPlayer(0, false);
  EXPECT_EQ(cells_of("smlplate"), (std::vector<cell>{{5, 9}, {5, 8}}));
  EXPECT_EQ(cells_of("radar"), (std::vector<cell>{{5, 8}}));

  make(land(16, 16));
  game.rules.build_base = 1;
  game.rules.start_with_radar = 1;
  land_at(1, 6, 8);
  buy(1, {"tank"});
  DeployPlayer(1, false);
  ASSERT_EQ(game.unit_slot_count, 1);
  EXPECT_EQ(cells_of("tank"), (std::vector<cell>{{5, 7}}));
}

// The spiral, told as the sides it walks from (lx - 1, ly - 1): 3 right,
// 3 down, 4 left, 4 up, 5 right, 5 down, 6 left, 6 up.
TEST_F(Deployment, PurchasesFollowTheSpiralRoundTheLandingBlock) {
  game.rules.build_base = 1;
  land_at(0, 8, 8);
  std::vector<cell> expected{{7, 7}};
  int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
  int sides[] = {3, 3, 4, 4, 5, 5, 6, 6};
  for (int s = 0; s < 8; ++s)
    for (int i = 0; i < sides[s]; ++i)
      expected.emplace_back(expected.back().first + dx[s % 4], expected.back().second + dy[s % 4]);
  buy(0, std::vector<std::string>(expected.size(), "tank"));
  DeployPlayer(0, false);
  EXPECT_EQ(cells_of("tank"), expected);
}

TEST_F(Deployment, PurchasesCarryTheirCargo) {
  game.rules.build_base = 1;
  land_at(0, 8, 8);
  buy(0, {"truck"}, 20);
  DeployPlayer(0, false);
  ASSERT_EQ(of_type("truck").size(), 1u);
  const resblocktyp& r = of_type("truck")[0]->res;
  EXPECT_EQ(r.stock[res_materials - 1], 20);
  EXPECT_EQ(r.stock[res_fuel - 1], 20);
  EXPECT_EQ(r.stock[res_gold - 1], 0);  // no gold capacity
  EXPECT_EQ(of_type("truck")[0]->flag4_copy, 0);
}

TEST_F(Deployment, SeaPlatformsAndPlatformsForPurchases) {
  make({
      "..........,~",
      "..........~~",
      "..........~~",
      ".........,~~",
      "..........~~",
      "..........~~",
      "..........~~",
      "..........~~",
  });
  game.rules.build_base = 1;
  land_at(0, 8, 3);
  buy(0, {"boat", "tank"});
  DeployPlayer(0, false);
  // Sea cells with dx -3..3, dy -2..3: columns 10, 11 (and the coast at
  // (9, 3)), rows 1..6; flag 4 within dx -1..1, dy 0..1.
  std::vector<cell> plats;
  for (int x = 5; x <= 11; ++x)
    for (int y = 1; y <= 6; ++y)
      if (x >= 10 || (x == 9 && y == 3)) plats.emplace_back(x, y);
  // The boat cannot stand on the coast nor on a platform: the spiral lays a
  // platform on the free coast at (10, 0) and goes on to the open water at
  // (11, 0). The tank goes on from there round the map's corner to the free
  // water at (11, 7), which takes a platform for it.
  plats.emplace_back(10, 0);
  plats.emplace_back(11, 7);
  EXPECT_EQ(cells_of("plat"), plats);
  for (const typunits* p : of_type("plat"))
    EXPECT_EQ(p->flag4_copy, p->x == 9 && p->y == 3) << p->x << "," << p->y;
  EXPECT_EQ(cells_of("boat"), (std::vector<cell>{{11, 0}}));
  EXPECT_EQ(cells_of("tank"), (std::vector<cell>{{11, 7}}));
}

TEST_F(Deployment, AUnitThatFitsNowhereIsSkipped) {
  make(land(6, 5));
  game.rules.build_base = 1;
  land_at(0, 2, 2);
  buy(0, {"boat", "nosuchtype", "tank"});  // no water for the boat
  DeployPlayer(0, false);
  EXPECT_TRUE(of_type("boat").empty());
  EXPECT_EQ(cells_of("tank"), (std::vector<cell>{{1, 1}}));  // the spiral's start again
}

TEST_F(Deployment, APurchaseListNeverReadsPastItsHundredEntries) {
  make(land(16, 16));
  game.rules.build_base = 1;
  land_at(0, 8, 8);
  buy(0, std::vector<std::string>(purchase_max, "tank"));
  game.players[0].purchase_count = purchase_max + 50;  // as a damaged save may hold
  DeployPlayer(0, false);
  EXPECT_EQ(of_type("tank").size(), static_cast<size_t>(purchase_max));
}

TEST_F(Deployment, NothingIsPlacedOffTheMap) {
  // No landing chosen, or the built-in player's fixed cell beyond a small map.
  for (int16_t c : {int16_t{-100}, int16_t{100}}) {
    make(land(8, 5));
    land_at(0, c, c);
    buy(0, {"tank"});
    DeployPlayer(0, false);
    EXPECT_EQ(game.unit_slot_count, 0);
  }
  // A unit set whose power plant is 2x2: at the bottom edge it would cover
  // the row below the map, so it is left out.
  make(land(8, 5));
  sysrec.unit_type_table[powergen].size = 2;
  land_at(0, 3, 3);
  DeployPlayer(0, false);
  EXPECT_TRUE(of_type("powergen").empty());
  EXPECT_EQ(of_type("mining").size(), 1u);
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits& u = *game.units[id];
    EXPECT_TRUE(OnMap(u.x, u.y) && OnMap(u.x + u.size - 1, u.y + u.size - 1)) << id;
  }
  EXPECT_EQ(DeployUnit("tank", 0, 8, 0, 0), -1);
  EXPECT_EQ(DeployUnit("mining", 0, 7, 0, 0), -1);
  EXPECT_EQ(DeployUnit("nosuchtype", 0, 1, 1, 0), -1);
  int32_t id = DeployUnit("tank", 1, 7, 4, 1);
  ASSERT_GE(id, 0);
  EXPECT_EQ(game.units[id]->working, 1);
  EXPECT_EQ(game.units[id]->flag4_copy, 1);
  EXPECT_FALSE(listed(id));  // the caller enters it into the cells
}

TEST_F(Deployment, AUnitSetWithoutPlatformsStillDeploys) {
  make({"......~~", "......~~", "......~~", "......~~", "......~~"}, false);
  game.rules.build_base = 1;
  land_at(0, 3, 2);
  buy(0, {"tank", "tank", "tank", "tank", "tank", "tank", "tank", "tank", "tank", "tank"});
  DeployPlayer(0, false);
  EXPECT_TRUE(of_type("plat").empty());
  std::vector<cell> tanks = cells_of("tank");
  EXPECT_EQ(tanks.size(), 10u);
  for (const cell& c : tanks) EXPECT_LT(c.first, 6);
}

}  // namespace
