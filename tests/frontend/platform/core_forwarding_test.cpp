// The seam passes arguments and results through unchanged: the lifecycle
// calls reach the core's start-up hooks, the queries give the core's answers.
#include "frontend/platform/services/core_forwarding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "support/core_fixture.h"
#include "support/test_support.h"

namespace {

// Calls the forwarding functions and checks that arguments and results arrive unchanged. For the
// lifecycle calls the fixture replaces four core hooks with lambdas that note their call in this
// list, so its order is the order of the calls; the queries run against a small map and three
// players. The hooks are globals and have to be put back after each test.
std::vector<std::string> calls;

struct CoreForwarding : ::testing::Test {
  temp_dir dir;
  void SetUp() override {
    fixture_map({"....", "....", "...."});
    fixture_players(3);
    ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
    calls.clear();
    hooks.InitCoreProc = [](gametyp*& g, menusrec*& m, kv_sysrec*& s) {
      calls.push_back("init");
      g = &game, m = &menus, s = &sysrec;
    };
    hooks.InitGameProc = [] { calls.push_back("init_game"); };
    // True for one name and false for others, so that both results are seen to come back through
    // core_load_game.
    hooks.NewGameLoadProc = [](const std::string& f) {
      calls.push_back("load " + f);
      return f == "saves/one.kvs";
    };
    hooks.SetCellSizeProc = [](int32_t size) { calls.push_back("cell " + std::to_string(size)); };
  }
  void TearDown() override {
    // A fresh kv_hooks carries the default hooks, so no lambda that writes to calls stays behind
    // for other tests.
    hooks.InitCoreProc = kv_hooks{}.InitCoreProc;
    hooks.InitGameProc = kv_hooks{}.InitGameProc;
    hooks.NewGameLoadProc = kv_hooks{}.NewGameLoadProc;
    hooks.SetCellSizeProc = kv_hooks{}.SetCellSizeProc;
    fixture_clear();
  }
};

TEST_F(CoreForwarding, LifecycleCallsReachTheCoreStartUp) {
  gametyp* g = nullptr;
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  core_init(g, m, s);
  core_set_cell_size(128);
  core_init_game();
  EXPECT_TRUE(core_load_game("saves/one.kvs"));
  EXPECT_FALSE(core_load_game("saves/two.kvs"));
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "cell 128", "init_game", "load saves/one.kvs",
                                             "load saves/two.kvs"}));
  EXPECT_EQ(g, &game);
  EXPECT_EQ(m, &menus);
  EXPECT_EQ(s, &sysrec);
}

TEST_F(CoreForwarding, QueriesGiveTheCoreAnswers) {
  core_status_message("first", 0);
  core_status_message("second", 0);
  EXPECT_EQ(menus.status_line.text, "first&second");
  EXPECT_EQ(menus.status_line.shown, 1);

  // The map is four cells wide, so cell (1, 2) is entry 1 + 2 * 4 = 9, and x = 4 is the first
  // column outside.
  EXPECT_EQ(core_get_res_cell(1, 2), &game.resources[1 + 2 * 4]);
  EXPECT_EQ(core_get_res_cell(4, 0), nullptr);
  EXPECT_FALSE(core_is_visible(0, 0, -1, -1));

  game.current_player = 1;
  EXPECT_EQ(core_next_player(0), 2);
  EXPECT_EQ(core_next_player(5), 0);
  EXPECT_EQ(core_get_map_text(0, 0), nullptr);

  const char block[] = "a=1\r\n";
  core_set_graphics_block("vke", block, 5);
  const char* data = nullptr;
  ASSERT_EQ(core_get_graphics_block("vke", data), 5);
  EXPECT_EQ(std::string(data, 5), block);
  // An unknown name gives length 0 and also clears data, which still pointed at the block found
  // before.
  EXPECT_EQ(core_get_graphics_block("none", data), 0);
  EXPECT_EQ(data, nullptr);
}

}  // namespace
