#include "core/rules/unit_deletion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"
#include "support/test_support.h"

namespace {

using calls = std::vector<std::string>;

struct UnitDeletion : ::testing::Test {
  void SetUp() override {
    fixture_map({"........", "........", "........", "........", "........", "........"});
    fixture_record_hooks();
    parstyp eyes;
    eyes.scan = 1;
    fixture_add_type({.name = "tank", .values = eyes});
    fixture_add_type({.name = "truck", .flags = {flag_small_object}});
    fixture_add_type({.name = "jet", .movement_class = 5, .layer = 6});
    fixture_add_type({.name = "mine", .layer = 0, .flags = {flag_structure, flag_explosive}});
    fixture_add_type({.name = "hall", .layer = 1, .size = 2, .flags = {flag_structure}});
    fixture_add_type({.name = "lab", .layer = 1, .flags = {flag_structure, flag_research}});
    fixture_add_type({.name = "smlrubble", .layer = 0, .flags = {flag_blocks_nobody}});
    fixture_add_type(
        {.name = "road", .layer = 0, .flags = {flag_structure, flag_blocks_nobody, flag_road}});
    fixture_players(2);
  }
  void TearDown() override { fixture_clear(); }

  // A unit stored in the carrier.
  static int32_t stow(const char* type, int32_t carrier) {
    int32_t id = CreateUnit(type, 0, 0, 0, true);
    game.units[id]->stored = 1;
    game.units[id]->carrier = carrier;
    ++game.units[carrier]->stored_count;
    return id;
  }
};

TEST_F(UnitDeletion, ClearsTheRecordCellsAndCallsTheHooks) {
  int32_t tank = fixture_unit("tank", 2, 2, 1);
  fixture_unit("tank", 0, 0, 0);
  DeleteUnit(tank, false, false, false, false);
  EXPECT_FALSE(UnitExists(tank));
  EXPECT_EQ(game.units[tank], nullptr);
  EXPECT_TRUE(CellList(2, 2)->empty());
  EXPECT_EQ(sysrec.unit_type_table[0].lost[1], 1);
  EXPECT_EQ(fixture_hook_calls,
            (calls{"StopUnit 0 0 1", "refresh_domains", "res_balance_around 2 2 1 -1"}));

  fixture_hook_calls.clear();
  int32_t lab = fixture_unit("lab", 3, 3, 0);
  DeleteUnit(lab, false, false, false, true);  // quiet: no stop, no rebalancing
  EXPECT_EQ(fixture_hook_calls, (calls{"CalcResearch", "refresh_domains"}));
  fixture_hook_calls.clear();
  DeleteUnit(lab, false, false, false, false);  // gone already: nothing
  DeleteUnit(-1, false, false, false, false);
  EXPECT_TRUE(fixture_hook_calls.empty());
}

TEST_F(UnitDeletion, TheTableKeepsItsLengthAndReusesTheSlot) {
  fixture_unit("tank", 0, 0, 0);
  int32_t last = fixture_unit("tank", 1, 0, 0);
  DeleteUnit(last, false, false, true, true);
  EXPECT_EQ(game.unit_slot_count, 2);
  EXPECT_EQ(game.units.size(), 2u);
  EXPECT_EQ(GetFreeUnit(), last);
}

TEST_F(UnitDeletion, CargoGoesWithItsCarrierAndOnlyTheOutermostRebalances) {
  int32_t truck = fixture_unit("truck", 1, 1, 0);
  int32_t cargo = stow("jet", truck);
  int32_t inner = stow("mine", cargo);  // cargo of the cargo
  int32_t bystander = fixture_unit("tank", 4, 4, 0);
  DeleteUnit(truck, false, false, false, false);
  EXPECT_FALSE(UnitExists(truck) || UnitExists(cargo) || UnitExists(inner));
  EXPECT_TRUE(UnitExists(bystander));
  EXPECT_EQ(fixture_hook_calls,
            (calls{"StopUnit 0 0 1", "StopUnit 1 0 1", "StopUnit 2 0 1", "refresh_domains",
                   "refresh_domains", "refresh_domains", "res_balance_around 1 1 1 -1"}));
}

TEST_F(UnitDeletion, CascadeTakesWhatStandsOnTheFootprint) {
  struct Case {
    bool force;
    std::vector<const char*> deleted, kept;
  };
  const Case cases[] = {
      {false, {"tank", "truck"}, {"jet", "mine", "smlrubble", "outside"}},
      {true, {"tank", "truck", "jet", "mine"}, {"smlrubble", "outside"}},
  };
  for (const Case& c : cases) {
    SetUp();
    int32_t hall = fixture_unit("hall", 2, 2, 0);
    std::map<std::string, int32_t> ids = {
        {"tank", fixture_unit("tank", 2, 2, 1)},
        {"truck", fixture_unit("truck", 3, 3, 0)},
        {"jet", fixture_unit("jet", 3, 2, 1)},
        {"mine", fixture_unit("mine", 2, 3, 1)},
        {"smlrubble", fixture_unit("smlrubble", 3, 2, 0)},
        {"outside", fixture_unit("hall", 1, 1, 1)},  // overlaps from a cell outside
    };
    DeleteUnit(hall, true, false, c.force, false);
    for (const char* n : c.deleted) EXPECT_FALSE(UnitExists(ids[n])) << n << " force " << c.force;
    for (const char* n : c.kept) EXPECT_TRUE(UnitExists(ids[n])) << n << " force " << c.force;
    EXPECT_EQ(fixture_hook_calls.back(), "res_balance_around 2 2 2 -1");
    EXPECT_EQ(std::count(fixture_hook_calls.begin(), fixture_hook_calls.end(),
                         "res_balance_around 2 2 2 -1"),
              1);
  }
}

TEST_F(UnitDeletion, SelectionsLoseTheUnitAndKeepTheirCount) {
  int32_t a = fixture_unit("tank", 0, 0, 0);
  int32_t b = fixture_unit("tank", 1, 0, 0);
  int32_t c = fixture_unit("tank", 2, 0, 0);
  game.players[0].selection = {a, b, c, b};
  game.players[0].selection_count = 4;
  game.players[1].selection = {b};
  game.players[1].selection_count = 1;
  DeleteUnit(b, false, false, false, true);
  EXPECT_EQ(game.players[0].selection, (std::vector<int32_t>{a, -1, c, -1}));
  EXPECT_EQ(game.players[0].selection_count, 4);
  EXPECT_EQ(game.players[1].selection, std::vector<int32_t>{-1});
  game.players[0].selection_count = 9;  // a count out of step is put right
  DeleteUnit(a, false, false, false, true);
  EXPECT_EQ(game.players[0].selection, std::vector<int32_t>{-1});
  EXPECT_EQ(game.players[0].selection_count, 1);
}

TEST_F(UnitDeletion, ScaffoldReferencesAreCleared) {
  int32_t builder = fixture_unit("tank", 0, 0, 0);
  int32_t plate = fixture_unit("road", 1, 1, 0);
  bldqtyp& q = game.units[builder]->build_queue[0];
  q.plate_id = plate;
  q.rope_id = 7;
  q.cone_id = plate;
  DeleteUnit(plate, false, false, true, true);
  EXPECT_EQ(q.plate_id, -1);
  EXPECT_EQ(q.rope_id, 7);
  EXPECT_EQ(q.cone_id, -1);
}

TEST_F(UnitDeletion, UnscanRemovesTheScanAndReportsTheLoss) {
  int32_t eye = fixture_unit("tank", 2, 2, 0);
  Addscan(eye, 0);
  int32_t foe = fixture_unit("truck", 3, 2, 1);
  DeleteUnit(eye, false, true, true, true);
  for (int16_t c : game.players[0].scan_counters[scan_all]) EXPECT_EQ(c, 0);
  ASSERT_EQ(game.players[0].message_log.size(), 1u);
  EXPECT_EQ(game.players[0].message_log[0].kind, 9);
  EXPECT_TRUE(UnitExists(foe));
}

TEST_F(UnitDeletion, AFailedDeletionStillLetsLaterOnesRebalance) {
  static int failures;
  failures = 0;
  hooks.StopUnitProc = [](int32_t, bool, bool) -> bool {
    if (failures++ == 0) throw std::runtime_error("stop failed");
    return true;
  };
  temp_dir dir;
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  int32_t a = fixture_unit("tank", 0, 0, 0);
  int32_t b = fixture_unit("tank", 4, 4, 0);
  DeleteUnit(a, false, false, false, false);
  EXPECT_TRUE(UnitExists(a));  // failed before anything changed
  std::string log = read_host_file(dir.path + "kvr.log");
  EXPECT_NE(log.find("|      Units| stderr DeleteUnit\r\n"), std::string::npos) << log;
  DeleteUnit(b, false, false, false, false);
  EXPECT_EQ(fixture_hook_calls.back(), "res_balance_around 4 4 1 -1");
}

TEST_F(UnitDeletion, ResearchIsRecountedWithoutTheDeletedCentre) {
  static bool centre_counted;
  hooks.CalcResearchProc = [] { centre_counted = UnitOnMap(0); };
  int32_t lab = fixture_unit("lab", 3, 3, 0);
  ASSERT_EQ(lab, 0);
  centre_counted = true;
  DeleteUnit(lab, false, false, false, true);
  EXPECT_FALSE(centre_counted);
}

TEST_F(UnitDeletion, Flag9UnitsOnACellAreCleared) {
  int32_t road = fixture_unit("road", 2, 2, 0);
  int32_t rubble = fixture_unit("smlrubble", 2, 2, 1);
  int32_t other = fixture_unit("road", 3, 2, 0);
  int32_t tank = fixture_unit("tank", 2, 2, 0);
  DeleteFlag9Units(2, 2);
  EXPECT_FALSE(UnitExists(road) || UnitExists(rubble));
  EXPECT_TRUE(UnitExists(other) && UnitExists(tank));
  EXPECT_EQ(std::count(fixture_hook_calls.begin(), fixture_hook_calls.end(), "refresh_domains"), 2);
  EXPECT_EQ(fixture_hook_calls.size(), 2u);  // quiet: no stops, no rebalancing
}

}  // namespace
