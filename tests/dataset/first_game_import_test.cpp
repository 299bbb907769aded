// The import of a first-game save, written by our writer of its layout, onto
// the shipped planet maps and the unit set "original" through the real
// start-up: the game passes the state check from the import on, every turn
// of 50.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/commands/command_dispatch.h"
#include "core/commands/facade.h"
#include "core/model/command_codes.h"
#include "core/model/dialog_ids.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/state_check.h"
#include "dataset_support.h"
#include "support/test_support.h"
#include "tests/core/persist/first_game_writer.h"

namespace {

struct PlanetImport : ::testing::TestWithParam<uint8_t> {
  core_on_copy core;
  void SetUp() override { core.start(); }
  void TearDown() override { core.stop(); }
};

// Two players with a tank, a truck with cargo, a unit without its stats and
// a constructor at work on a connector with little cargo.
fg_save planet_save(uint8_t planet) {
  fg_save s;
  s.planet = planet;
  s.names = {"Anna", "Boris", "", ""};
  s.taking_part = {1, 1, 0, 0};
  s.credits = {100, 200, 0, 0};
  s.turn = 4;
  auto unit = [&](uint16_t type, uint16_t x, uint16_t y, uint8_t slot) {
    fg_unit u;
    u.type = type;
    u.x = x;
    u.y = y;
    u.owner_slot = slot;
    return u;
  };
  s.units.push_back(unit(51, 100, 100, 0));
  fg_unit truck = unit(59, 102, 100, 1);
  truck.cargo = 30;
  s.units.push_back(std::move(truck));
  fg_unit bare = unit(50, 100, 103, 1);
  bare.stats = false;
  s.units.push_back(std::move(bare));
  fg_unit builder = unit(49, 103, 103, 0);
  builder.builds = {12};
  builder.cargo = 2;
  s.units.push_back(std::move(builder));
  return s;
}

}  // namespace

TEST_P(PlanetImport, ImportedGamePassesTheStateCheckForFiftyTurns) {
  ASSERT_TRUE(write_host_file(core.dir.path + "data/save/old.hot", write_first_game_save(planet_save(GetParam()))));
  KV_LoadGame("old.hot");
  ASSERT_EQ(game.game_state, 1) << "the import loads";
  ASSERT_EQ(game.map_width, 112);
  EXPECT_EQ(game_state_faults(), std::vector<std::string>{});
  for (int32_t k = 0; k < 50 && !HasFatalFailure(); ++k) {
    SCOPED_TRACE("turn " + std::to_string(game.turn) + " of player " + std::to_string(game.current_player));
    do_command(cmd_end_turn, 0, 0, 0, 0);
    ASSERT_EQ(game.game_state, 2);
    KV_NextTurn("");
    ASSERT_EQ(game_state_faults(), std::vector<std::string>{});
  }
}

// The imported constructor's job names units 0 and 2 (its slot less one) as
// its plate, rope and cone, as the import fills them; no such unit stands on
// its site. Removing the job as the build dialog does leaves them all.
TEST_P(PlanetImport, RemovingAnImportedJobDeletesNoOtherUnit) {
  ASSERT_TRUE(write_host_file(core.dir.path + "data/save/old.hot", write_first_game_save(planet_save(GetParam()))));
  KV_LoadGame("old.hot");
  ASSERT_EQ(game.game_state, 1) << "the import loads";
  ASSERT_EQ(game.unit_slot_count, 4);
  const bldqtyp& job = game.units[3]->build_queue[0];
  ASSERT_EQ((std::array<int32_t, 3>{job.plate_id, job.rope_id, job.cone_id}), (std::array<int32_t, 3>{0, 2, 0}));
  do_command(cmd_select, 3, 0, 0, 0);
  do_command(cmd_screen, dlg_build, 0, 0, 0);
  do_command(cmd_queue_choose, 0, 0, 0, 0);
  do_command(cmd_queue_remove, 0, 0, 0, 0);
  EXPECT_EQ(game.units[3]->queue_length, 0);
  EXPECT_EQ(game.units[3]->building, 0);
  for (int32_t id : {0, 1, 2}) EXPECT_TRUE(UnitOnMap(id)) << "unit " << id;
  EXPECT_EQ(game_state_faults(), std::vector<std::string>{});
}

// Snow_1, Crater_3, Green_5 and Desert_6.
INSTANTIATE_TEST_SUITE_P(Planets, PlanetImport, ::testing::Values(0, 8, 16, 23));
