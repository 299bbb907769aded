// The tick and the computer-player dispatcher: the frame clock in every
// state, the steps only in play, the plug-in or the built-in player, the
// landing of the built-in player and the end of the program on a failure.
#include "core/commands/tick.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/commands/computer_player.h"
#include "core/commands/facade.h"
#include "core/model/core_log.h"
#include "core/model/system_record.h"
#include "core/rules/orders.h"
#include "map_scene.h"
#include "support/core_fixture.h"
#include "support/test_support.h"

namespace {

struct Tick : MapScene {
  static std::vector<int32_t> plugin_requests;
  void SetUp() override {
    MapScene::SetUp();
    plugin_requests.clear();
  }
  static int32_t plugin(int32_t r) {
    plugin_requests.push_back(r);
    return 0;
  }
  static int32_t failing_plugin(int32_t) { throw std::runtime_error("plug-in failure"); }
  // The game of a new set-up: player p due to choose and land, turn 0.
  static void set_up_due(int32_t p) {
    game.turn = 0;
    game.game_state = 3;
    game.current_player = p;
    game.rules.no_password = 1;
    for (int32_t q = 0; q < 2; ++q) player(q).landed = q != p;
    player(p).setup_pending = 1;
    player(p).kind = 2;
    player(p).landing_cell_x = player(p).landing_cell_y = -100;
  }
};
std::vector<int32_t> Tick::plugin_requests;

TEST_F(Tick, TheClockIsStoredInEveryStateButOnlyPlayMoves) {
  int32_t tank = place("tank", 2, 2);
  SetMoveOrder(tank, 6, 2, false, order_none, 0, 0);
  for (int32_t state : {0, 2, 3}) {
    game.game_state = state;
    KV_Tick(5.0 + state, 0.25);
    EXPECT_EQ(sysrec.clock, 5.0 + state);
    EXPECT_EQ(sysrec.frame_time, 0.25);
    EXPECT_TRUE(unit(tank).path.empty());
    EXPECT_EQ(unit(tank).pixel_offset_x, 0);
  }
  game.game_state = 1;
  KV_Tick(9.0, 0.25);  // one frame finds the path, enters the step and slides
  EXPECT_FALSE(unit(tank).path.empty());
  EXPECT_GT(unit(tank).pixel_offset_x, 0);
  frames(40);
  EXPECT_EQ(unit(tank).x, 6);
  EXPECT_FALSE(unit(tank).moving);
}

TEST_F(Tick, TheSelectedUnitsFinishedJobOpensTheExitMode) {
  int32_t builder = place("constructor", 3, 3), enemy = place("constructor", 8, 3, 1);
  select({builder});
  KV_Tick(1, 0.25);
  EXPECT_EQ(menus.mode_exit, 0);
  unit(builder).job_done = 1;
  KV_Tick(2, 0.25);
  EXPECT_EQ(menus.mode_exit, 1);
  unit(enemy).job_done = 1;
  select({enemy});
  KV_Tick(3, 0.25);
  EXPECT_EQ(menus.mode_exit, 0);
  select({-1});
  menus.mode_exit = 1;
  KV_Tick(4, 0.25);
  EXPECT_EQ(menus.mode_exit, 1);  // no unit selected: kept
}

TEST_F(Tick, ALoadedPlugInAnswersEveryRequest) {
  sysrec.plugin_loaded = 1;
  sysrec.plugin_request_entry = plugin;
  player(0).kind = 2;
  KV_Tick(1, 0.25);
  KV_AiRequest(ai_turn);
  KV_AiRequest(ai_setup);
  EXPECT_EQ(plugin_requests, (std::vector<int32_t>{ai_frame, ai_turn, ai_setup}));
  EXPECT_EQ(game.current_player, 0);  // the built-in player passed nothing
  EXPECT_TRUE(calls.empty());
}

TEST_F(Tick, TheBuiltInPlayerPassesOnTheFirstFrame) {
  game.rules.no_password = 1;
  player(0).kind = 2;
  KV_AiRequest(7);  // not a request
  EXPECT_EQ(game.current_player, 0);
  KV_Tick(1, 0.25);
  EXPECT_EQ(game.current_player, 1);
  EXPECT_EQ(game.game_state, 1);
  KV_Tick(2, 0.25);  // a human moves now
  EXPECT_EQ(game.current_player, 1);
}

TEST_F(Tick, TwoComputerPlayersPlayOnFrameByFrame) {
  game.rules.no_password = 1;
  player(0).kind = player(1).kind = 2;
  const int32_t turn = game.turn;
  for (int i = 0; i < 5; ++i) KV_Tick(i, 0.25);
  EXPECT_GE(game.turn, turn + 5);  // queued turn requests are handed over each frame
  EXPECT_EQ(game.game_state, 1);
}

TEST_F(Tick, TheBuiltInPlayerLandsOnAValidCellOfASmallMap) {
  set_up_due(1);
  KV_AiRequest(ai_setup);
  EXPECT_EQ(calls_of("cmd 101"), std::vector<std::string>{"cmd 101 0 0 0 0"});
  EXPECT_EQ(calls_of("cmd 1 "), std::vector<std::string>{"cmd 1 98 0 0 0"});
  ASSERT_TRUE(player(1).landed);
  const int32_t x = player(1).landing_cell_x, y = player(1).landing_cell_y;
  EXPECT_TRUE(KV_TestPas(x, y, 0, 0, 2)) << x << "," << y;
  // As far as the map allows from player 0 at (2, 5).
  EXPECT_EQ(x, width - 2);
  EXPECT_EQ(player(1).setup_done, 1);
}

TEST_F(Tick, TheBuiltInPlayerLandsOnTheFixedCellOfALargeMap) {
  fixture_map(std::vector<std::string>(110, std::string(110, '.')));
  fixture_players(2);
  set_up_due(0);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(ai_landing_cell(x, y));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  KV_AiRequest(ai_setup);
  EXPECT_TRUE(player(0).landed);
  EXPECT_EQ(player(0).landing_cell_x, 100);
}

TEST_F(Tick, WithoutAFittingCellTheBuiltInPlayerSaysSo) {
  temp_dir dir;
  fixture_map(std::vector<std::string>(4, std::string(12, '#')));
  fixture_players(2);
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  set_up_due(0);
  KV_AiRequest(ai_setup);
  EXPECT_FALSE(player(0).landed);
  EXPECT_NE(read_host_file(dir.path + "kvr.log").find("finds no cell to land on"),
            std::string::npos);
}

TEST_F(Tick, AFailureInsideTheTickEndsTheProgramWithAnError) {
  temp_dir dir;
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  sysrec.plugin_loaded = 1;
  sysrec.plugin_request_entry = failing_plugin;
  player(0).kind = 2;
  EXPECT_EXIT(KV_Tick(1, 0.25), testing::ExitedWithCode(tick_failure_exit_code), "");
  EXPECT_NE(read_host_file(dir.path + "kvr.log").find("       KVR| stderr KV_Tick"),
            std::string::npos);
}

}  // namespace
