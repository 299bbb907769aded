// The whole-state check: a consistent small game has no faults, and each
// kind of damage to it is reported.
#include "core/rules/state_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "core/rules/loading.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

namespace {

// A small sound game that the tests then damage: a lone tank, an enemy hall covering four cells,
// and a carrier with one unit in its hold. The damage cases rely on these cells and on the hall
// being unit 1, so the order of placement matters.
struct StateCheck : ::testing::Test {
  int32_t tank = -1, truck = -1, carrier = -1;
  void SetUp() override {
    fixture_map(std::vector<std::string>(8, std::string(8, '.')));
    fixture_players(2);
    fixture_record_hooks(record_commands);
    parstyp v;
    v.speed = 10, v.hits = 10, v.scan = 2, v.ammo = 4, v.fuel = 5;
    fixture_add_type({.name = "tank", .values = v});
    fixture_add_type({.name = "hall", .size = 2, .flags = {flag_structure}, .values = v});
    fixture_add_type({.name = "carrier", .values = v});
    // Index 2 is the carrier, the third type added above. The room must be there before Load,
    // which would otherwise have nowhere to put the truck.
    sysrec.unit_type_table[2].storage_capacities[0] = 2;
    tank = place("tank", 1, 1, 0);
    place("hall", 4, 4, 1);
    carrier = place("carrier", 2, 1, 0);
    truck = place("tank", 3, 1, 0);
    ASSERT_TRUE(Load(truck, carrier));
  }
  void TearDown() override { fixture_clear(); }
  static int32_t place(const char* type, int32_t x, int32_t y, int32_t p) {
    const int32_t id = fixture_unit(type, x, y, p);
    // The scan has to be counted for each placed unit, or the counters would not match the units
    // on the map.
    Addscan(id, p);
    return id;
  }
  typunits& unit(int32_t id) { return *game.units[id]; }
};

bool mentions(const std::vector<std::string>& faults, const std::string& text) {
  for (const std::string& f : faults)
    if (f.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(StateCheck, AConsistentGameHasNoFaults) {
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // faults found.
  EXPECT_EQ(game_state_faults(), std::vector<std::string>{});
}

TEST_F(StateCheck, EachKindOfDamageIsReported) {
  struct Case {
    std::string what;
    std::function<void(StateCheck&)> damage;
    std::string reported;
  };
  // Units 99 and 42 do not exist, and 11 hits is one above the maximum set in SetUp. Reports
  // number resources from 1, so damage to stock[0] is looked for as "stock 1".
  const std::vector<Case> cases = {
      {"unit missing from its cell", [](StateCheck& t) { RemoveFromCell(1, 1, t.tank); }, "cell (1, 1)"},
      {"unit listed where it is not",
       [](StateCheck& t) { game.cell_unit_lists[6][6].push_back({0, t.tank}); }, "cell (6, 6)"},
      {"2x2 unit missing from one cell", [](StateCheck&) { RemoveFromCell(5, 5, 1); }, "cell (5, 5)"},
      {"selection names a dead unit", [](StateCheck&) { game.players[1].selection = {99}; },
       "selection names unit 99"},
      {"carrier forgets its cargo", [](StateCheck& t) { t.unit(t.carrier).stored_count = 0; },
       "stored count 0, holds 1"},
      {"cargo in a carrier that is gone", [](StateCheck& t) { t.unit(t.truck).carrier = 42; },
       "stored in unit 42"},
      {"hits above the maximum", [](StateCheck& t) { t.unit(t.tank).current_values.hits = 11; },
       "hits 11"},
      {"negative stock", [](StateCheck& t) { t.unit(t.tank).res.stock[0] = -1; }, "stock 1 -1"},
      {"queue too long", [](StateCheck& t) { t.unit(t.tank).queue_length = build_queue_max + 1; },
       "queue length"},
      {"scan counter off", [](StateCheck&) { ++game.players[0].scan_counters[0][0]; },
       "scan counter 0 of cell (0, 0)"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh game, so damage does not add up. Tearing down first keeps the
    // calls paired with the ones the test framework makes before and after the test.
    TearDown();
    SetUp();
    c.damage(*this);
    const std::vector<std::string> faults = game_state_faults();
    // One kind of damage may cause further faults; only the expected one has to be among them.
    EXPECT_TRUE(mentions(faults, c.reported)) << c.what;
  }
}

TEST_F(StateCheck, TheCheckChangesNothing) {
  // The game is damaged beforehand, because a check that quietly repaired faults would show no
  // change on a sound one.
  ++game.players[0].scan_counters[0][0];
  RemoveFromCell(1, 1, tank);
  const auto counters = game.players[0].scan_counters;
  const aunu cell = game.cell_unit_lists[1][1];
  game_state_faults();
  EXPECT_EQ(game.players[0].scan_counters, counters);
  EXPECT_EQ(game.cell_unit_lists[1][1].size(), cell.size());
}

}  // namespace
