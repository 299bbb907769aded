// A game saved in the middle of a turn and loaded again through the real
// start-up: a unit the save caught with a waiting route spends speed and
// fuel alike when it is ordered on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/commands/command_dispatch.h"
#include "core/commands/facade.h"
#include "core/commands/map_mouse.h"
#include "core/commands/tick.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "dataset_support.h"
#include "support/test_support.h"

namespace {

constexpr double frame_time = 0.05;

struct SavedGame : ::testing::Test, core_on_copy {
  void SetUp() override { start(); }
  void TearDown() override { stop(); }
  void load(const std::string& name) {
    std::filesystem::copy_file(std::string(KO_SOURCE_DIR) + "/tests/dataset/fixtures/" + name,
                               dir.path + "data/save/" + name);
    KV_LoadGame(name);
  }
};

// The current player's first unit of the type on the map, or -1.
int32_t own_unit(const char* type) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && UnitRecord(id)->owner == game.current_player && UnitRecord(id)->type_name == type) return id;
  return -1;
}

void click(int32_t x, int32_t y) { KV_MouseEvent(x, y, x, y, mouse_left); }

void play_until_still(int32_t id) {
  for (int32_t i = 0; i < 2000; ++i) {
    KV_Tick(sysrec.clock + frame_time, frame_time);
    const typunits* u = UnitRecord(id);
    if (i > 2 && (!u || !u->moving || u->paused)) return;
  }
}

// The save holds a rocket carrier waiting on a route with more speed than a
// turn gives (a fault of earlier turn starts). Through a round of turns its
// speed comes back to full speed and at most one step's worth more, and an
// order 8 cells north spends speed as it spends fuel.
TEST_F(SavedGame, ACarrierWaitingOnItsRouteGetsOneTurnsSpeedAndSpendsIt) {
  load("carrier_moves_free.kvs");
  ASSERT_EQ(game.game_state, 1) << "the save loads into play";
  const int32_t owner = game.current_player;
  const int32_t id = own_unit("rocket");
  ASSERT_GE(id, 0);
  typunits& u = *UnitRecord(id);
  ASSERT_TRUE(u.moving && u.paused) << "the save caught it on a route";
  game.rules.no_password = 1;  // the handovers need not know the players' passwords
  bool round_done = false;
  for (int32_t step = 0; step < 400 && !round_done; ++step) {
    if (game.game_state == 1) {
      do_command(cmd_end_turn, 0, 0, 0, 0);  // refused while units still walk: they walk on
      for (int32_t f = 0; f < 10 && game.game_state == 1; ++f) KV_Tick(sysrec.clock + frame_time, frame_time);
    } else {
      KV_NextTurn("");
      round_done = game.game_state == 1 && game.current_player == owner;
    }
  }
  ASSERT_EQ(game.current_player, owner);
  ASSERT_EQ(game.game_state, 1);
  const int16_t full = static_cast<int16_t>(u.maximum_values.speed * 10);
  EXPECT_GE(u.current_values.speed, full);
  EXPECT_LT(u.current_values.speed, full + 15) << "at most a step more than a turn's speed";
  const parstyp before = u.current_values;
  const int32_t x = u.x, y = u.y;
  click(x, y);
  ASSERT_EQ(game.players[owner].selection[0], id);
  click(x, y - 8);
  play_until_still(id);
  ASSERT_EQ(u.y, y - 8) << "the carrier drove 8 cells north";
  const int32_t fuel_spent = before.fuel - u.current_values.fuel;
  EXPECT_EQ(fuel_spent, 80);
  EXPECT_EQ(before.speed - u.current_values.speed, fuel_spent) << "every step costs speed and fuel alike";
  EXPECT_LT(u.current_values.speed, full) << "the status shows the speed spent";
}

}  // namespace
