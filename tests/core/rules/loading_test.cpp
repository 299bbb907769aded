#include "core/rules/loading.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_table.h"
#include "support/core_fixture.h"

namespace {

struct Loading : testing::Test {
  void SetUp() override {
    fixture_map({
        "..........",
        "..........",
        "..........",
        "..........",
        "......~~~~",
        "......~~~~",
    });
    fixture_record_hooks();
    parstyp v;
    v.speed = 10;
    v.shots = 2;
    v.scan = 1;
    add("truck", 0, {4, 0, 0, 0}, {}, v);
    add("hangar", 0, {2, 0, 6, 0}, {0}, v);
    add("depot", 0, {2, 0, 0, 0}, {0}, v);
    add("barracks", 0, {0, 0, 0, 2}, {0}, v);
    add("airlift", 5, {0, 0, 2, 0}, {}, v);
    add("ferry", 4, {0, 3, 0, 0}, {}, v);
    add("tank", 0, {}, {}, v);
    add("buggy", 2, {}, {}, v);
    add("boat", 4, {}, {}, v);
    add("jet", 5, {}, {}, v);
    add("infantry", 0, {}, {8}, v);
    add("hut", 0, {2, 0, 0, 0}, {0}, v);
    fixture_players(2);
  }
  void TearDown() override { fixture_clear(); }

  static void add(const std::string& name, uint8_t mc, std::array<int16_t, 4> storage,
                  std::vector<int> flags, parstyp v) {
    int32_t t = fixture_add_type({.name = name,
                                  .movement_class = mc,
                                  .layer = static_cast<uint8_t>(mc == 5 ? 6 : 3),
                                  .flags = std::move(flags),
                                  .values = v});
    sysrec.unit_type_table[t].storage_capacities = storage;
  }
  static typunits& unit(int32_t id) { return *game.units[id]; }
};

TEST_F(Loading, StorableFollowsEachCapacityOnItsOwn) {
  struct fit {
    const char* carrier;
    int32_t aboard;
    const char* unit;
    bool ok;
  } cases[] = {
      {"truck", 3, "tank", true},        {"truck", 4, "tank", false},
      {"truck", 0, "buggy", true},       {"truck", 0, "boat", false},
      {"truck", 0, "jet", false},        {"hangar", 3, "tank", false},  // 3 is not below 2
      {"hangar", 3, "jet", true},        {"hangar", 6, "jet", false},
      {"truck", 0, "infantry", true},   // a mobile carrier's land room
      {"depot", 0, "infantry", false},  // a building's land room does not
      {"barracks", 1, "infantry", true}, {"barracks", 0, "tank", false},
      {"ferry", 2, "boat", true},        {"ferry", 0, "tank", false},
      {"airlift", 1, "jet", true},       {"truck", 0, "hut", false},  // buildings are never loaded
  };
  for (const fit& c : cases) {
    int32_t carrier = fixture_unit(c.carrier, 4, 2, 0);
    unit(carrier).stored_count = c.aboard;
    int32_t u = fixture_unit(c.unit, 5, 2, 0);
    EXPECT_EQ(Storable(carrier, u), c.ok) << c.carrier << " " << c.aboard << " " << c.unit;
  }
}

TEST_F(Loading, StorableRefusals) {
  int32_t truck = fixture_unit("truck", 4, 2, 0);
  int32_t tank = fixture_unit("tank", 5, 2, 0);
  ASSERT_TRUE(Storable(truck, tank));

  int32_t enemy = fixture_unit("tank", 5, 3, 1);
  EXPECT_FALSE(Storable(truck, enemy));
  game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
  EXPECT_TRUE(Storable(truck, enemy));

  unit(tank).building = 1;
  EXPECT_FALSE(Storable(truck, tank));
  unit(tank).building = 0;
  unit(tank).job_done = 1;
  EXPECT_FALSE(Storable(truck, tank));
  unit(tank).job_done = 0;

  unit(tank).disabled_turns = 1;
  EXPECT_FALSE(Storable(truck, tank));
  unit(tank).disabled_turns = 0;
  unit(truck).disabled_turns = 2;
  EXPECT_FALSE(Storable(truck, tank));
  unit(truck).disabled_turns = 0;

  game.rules.unloading_flag_8 = 1;
  unit(tank).current_values.speed = 9;
  EXPECT_FALSE(Storable(truck, tank));
  unit(tank).current_values.speed = 10;
  EXPECT_TRUE(Storable(truck, tank));

  unit(tank).stored = 1;  // already inside something
  EXPECT_FALSE(Storable(truck, tank));
  EXPECT_FALSE(Storable(-1, tank));
  EXPECT_FALSE(Storable(truck, 99));

  // An air carrier with air room never takes itself aboard.
  int32_t lift = fixture_unit("airlift", 7, 1, 0);
  EXPECT_FALSE(Storable(lift, lift));
}

TEST_F(Loading, UnStorableIsTheRingRoundTheCarrier) {
  int32_t truck = fixture_unit("truck", 3, 2, 0);
  int32_t tank = CreateUnit("tank", 3, 2, 0, true);
  unit(tank).stored = 1;
  unit(tank).carrier = truck;
  EXPECT_TRUE(UnStorable(tank, 2, 1));
  EXPECT_TRUE(UnStorable(tank, 4, 3));
  EXPECT_FALSE(UnStorable(tank, 3, 2));  // the carrier's own cell
  EXPECT_FALSE(UnStorable(tank, 5, 2));

  game.rules.unloading_flag_4 = 1;
  unit(tank).current_values.speed = 9;
  EXPECT_FALSE(UnStorable(tank, 2, 1));
  game.rules.unloading_flag_4 = 0;

  int32_t lift = fixture_unit("airlift", 7, 1, 0);
  unit(tank).carrier = lift;
  EXPECT_TRUE(UnStorable(tank, 7, 1));  // under an air carrier too
  EXPECT_TRUE(UnStorable(tank, 8, 2));

  unit(lift).stored = 1;  // a carrier off the map unloads nothing
  EXPECT_FALSE(UnStorable(tank, 8, 2));
  unit(tank).carrier = -1;
  EXPECT_FALSE(UnStorable(tank, 2, 1));
}

}  // namespace
