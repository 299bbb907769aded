// The facade calls: forwarding to the lifecycle hooks, range checks of what
// the front end passes, the graphics blocks and the saved-game list.
#include "core/commands/facade.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/commands/computer_player.h"
#include "core/commands/map_mouse.h"
#include "core/model/core_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "foundation/text/cp1251.h"
#include "map_scene.h"
#include "support/test_support.h"
#include "tests/core/rules/game_helpers.h"

namespace {

struct Facade : MapScene {
  temp_dir dir;
  void SetUp() override {
    // The scene comes first: it clears the call list and sets the halt, save and load recorders
    // that these tests also rely on.
    MapScene::SetUp();
    ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
    // The hook receives the caller's pointers by reference and points them at the global records.
    hooks.InitCoreProc = [](gametyp*& g, menusrec*& m, kv_sysrec*& s) {
      calls.push_back("init_core");
      g = &game, m = &menus, s = &sysrec;
    };
    hooks.InitGameProc = [] { calls.push_back("init_game"); };
    hooks.NewGameLoadProc = [](const std::string& f) {
      calls.push_back("new_game_load " + f);
      return true;
    };
    hooks.SetCellSizeProc = [](int32_t size) { calls.push_back("cell_size " + std::to_string(size)); };
    hooks.SaveSetupProc = [] { calls.push_back("save_setup"); };
    hooks.SaveRulesProc = [] { calls.push_back("save_rules"); };
    hooks.ClearSysdataProc = [] { calls.push_back("clear_sysdata"); };
    hooks.LoadLangProc = [] { calls.push_back("load_lang " + kv_text(sysrec.language)); };
  }
  std::string log() { return read_host_file(dir.path + "kvr.log"); }
};

TEST_F(Facade, LifecycleCallsGoToTheirHooks) {
  // Starts as a non-null junk address, so the test shows that KV_Init overwrites whatever the
  // caller had.
  gametyp* g = reinterpret_cast<gametyp*>(1);
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  KV_Init(g, m, s);
  EXPECT_EQ(g, &game);
  EXPECT_EQ(m, &menus);
  EXPECT_EQ(s, &sysrec);
  KV_HaltGame();
  KV_InitGame();
  EXPECT_TRUE(KV_LoadGame("data/save/a.kvs"));
  KV_SetCellSize(32);
  KV_SetLanguage("eng");
  // "halt" comes from the recorder of the map scene, the other entries from the hooks set in
  // SetUp.
  EXPECT_EQ(calls, (std::vector<std::string>{"init_core", "halt", "init_game",
                                             "new_game_load data/save/a.kvs", "cell_size 32",
                                             "load_lang eng"}));
  // The language field keeps 64 characters, so a name of 80 is cut and not refused.
  std::string long_name(80, 'x');
  KV_SetLanguage(long_name.c_str());
  EXPECT_EQ(kv_text(sysrec.language), std::string(64, 'x'));
}

TEST_F(Facade, ShutdownRunsItsStepsInOrderBetweenTwoLogLines) {
  KV_Shutdown();
  EXPECT_EQ(calls, (std::vector<std::string>{"halt", "save_setup", "save_rules", "clear_sysdata"}));
  // The log is searched as raw bytes, so the Russian text is converted to code page 1251 before
  // the comparison.
  const std::string text = log();
  const size_t end = text.find(std::string("------------- Завершение -------------"_cp));
  const size_t ok = text.find("------------- Ок -------------"_cp);
  ASSERT_NE(end, std::string::npos);
  ASSERT_NE(ok, std::string::npos);
  EXPECT_LT(end, ok);
  EXPECT_NE(text.find("        KVR| "), std::string::npos);
}

TEST_F(Facade, SaveNamesStayInTheSaveFolder) {
  kv_assign(sysrec.save_folder, "data/save");
  KV_SaveGame("slot1");
  EXPECT_EQ(calls, std::vector<std::string>{"save data/save/slot1.kvs"});
  // Names with a path separator reach no save hook; the refusal leaves a line in the log instead.
  for (const char* bad : {"../korvano", "a/b", "..\\x"}) KV_SaveGame(bad);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_NE(log().find("KV_SaveGame"), std::string::npos);
}

TEST_F(Facade, NextTurnChecksThePassword) {
  // The password belongs to player 1, who is next in turn. A wrong or null password returns false,
  // and the right one can still be given afterwards.
  set_password(1, "blue");
  EXPECT_FALSE(KV_NextTurn("red"));
  EXPECT_EQ(game.game_state, 2);
  EXPECT_FALSE(KV_NextTurn(nullptr));
  EXPECT_TRUE(KV_NextTurn("blue"));
  EXPECT_EQ(game.current_player, 1);
}

TEST_F(Facade, MouseEventsReachTheMapOnlyForAHumanAtThisDevice) {
  int32_t tank = place("tank", 2, 2);
  select({tank});
  // The same click is sent three times. With kind 2, or with a current player the scene never set
  // up, it gives no order; the last one, with both restored, moves the tank and so shows that the
  // click itself was good.
  player(0).kind = 2;
  KV_MouseEvent(6, 2, 6, 2, mouse_left);
  EXPECT_FALSE(unit(tank).moving);
  game.current_player = 30;
  KV_MouseEvent(6, 2, 6, 2, mouse_left);
  game.current_player = 0;
  player(0).kind = 1;
  KV_MouseEvent(6, 2, 6, 2, mouse_left);
  EXPECT_TRUE(unit(tank).moving);
}

TEST_F(Facade, QueriesRefuseIndexesOutsideTheirRange) {
  // Index 1 is below map_count but past the end of the one-entry lists, so the count alone must
  // not decide.
  sysrec.map_count = 2;  // more than the lists hold
  sysrec.map_name_texts = {"isle"};
  sysrec.map_folder_texts = {"data/maps/isle/"};
  sysrec.map_description_texts = {"data/maps/isle/map.cfg"};
  sysrec.map_text_texts = {""};
  EXPECT_STREQ(KV_GetMapText(0, 0), "isle");
  EXPECT_STREQ(KV_GetMapText(0, 3), "");
  for (auto [i, c] : {std::pair{0, 4}, {0, -1}, {1, 0}, {-1, 0}, {2, 1}})
    EXPECT_EQ(KV_GetMapText(i, c), nullptr) << i << " " << c;

  // The layer is stored row by row: cell (3, 2) is at index 3 + 2 * width.
  EXPECT_EQ(KV_GetResCell(3, 2), &game.resources[3 + 2 * width]);
  for (auto [x, y] : {std::pair{width, 0}, {0, height}, {-1, 0}, {0, -1}})
    EXPECT_EQ(KV_GetResCell(x, y), nullptr) << x << "," << y;
  // The cell is still on the map, but its index is now past the five entries left, so the size of
  // the layer has to be checked as well.
  game.resources.resize(5);  // a layer shorter than the map
  EXPECT_EQ(KV_GetResCell(3, 2), nullptr);

  // With two players the order wraps: after player 1 comes player 0.
  EXPECT_EQ(KV_NextPlayer(1), 0);
  EXPECT_EQ(KV_NextPlayer(0), 1);

  int32_t tank = place("tank", 2, 2);
  // The first argument picks what the index means: 0 for a unit on the map, 1 for a unit type.
  // Each has its own upper limit, tested below.
  EXPECT_TRUE(KV_TestProp(0, tank, 1003));
  EXPECT_FALSE(KV_TestProp(0, tank + 1, 1003));
  EXPECT_FALSE(KV_TestProp(0, -1, 1003));
  EXPECT_TRUE(KV_TestProp(1, type_of("hut"), 0));
  EXPECT_FALSE(KV_TestProp(1, game.unit_type_count, 0));
  EXPECT_TRUE(KV_IsVisible(2, 2, 0, tank));
  EXPECT_FALSE(KV_IsVisible(2, 2, 5, tank));
}

// The last argument picks the mode. Mode 0 takes a unit id and mode 1 a unit type; mode 3 does not
// exist and is refused even for a free cell.
TEST_F(Facade, PassabilityModes) {
  int32_t tank = place("tank", 2, 2);
  EXPECT_TRUE(KV_TestPas(3, 2, tank, 0, 0));
  EXPECT_FALSE(KV_TestPas(14, 2, tank, 0, 0));
  EXPECT_FALSE(KV_TestPas(3, 2, tank + 5, 0, 0));
  // The tank stands on the cell and blocks the hut. Passing the tank as the fourth argument leaves
  // it out of the check, so the same cell becomes free.
  EXPECT_FALSE(KV_TestPas(2, 2, type_of("hut"), -1, 1));
  EXPECT_TRUE(KV_TestPas(2, 2, type_of("hut"), tank, 1));
  EXPECT_FALSE(KV_TestPas(2, 2, -3, -1, 1));
  EXPECT_TRUE(KV_TestPas(1, 1, 0, 0, 2));
  EXPECT_FALSE(KV_TestPas(0, 1, 0, 0, 2));
  EXPECT_FALSE(KV_TestPas(3, 3, tank, 0, 3));
}

TEST_F(Facade, TheSavedGameListIsRescannedWhenStale) {
  sysrec.saved_game_list.resize(2);
  kv_assign(sysrec.saved_game_list[1].game_name, "second");
  sysrec.saved_game_count = 2;
  sysrec.save_list_stale = 1;
  // This first call does the rescan and clears the stale flag, so the later calls read the list
  // directly. The recorded load leaves the list alone, which is why "second" is still found.
  ASSERT_NE(KV_GetSave(1), nullptr);
  EXPECT_EQ(KV_GetSave(1)->game_name, "second");
  EXPECT_EQ(calls_of("cmd"), std::vector<std::string>{"cmd 122 0 0 0 0"});
  EXPECT_EQ(calls_of("load"), std::vector<std::string>{"load  0"});
  EXPECT_EQ(sysrec.save_list_stale, 0);
  EXPECT_EQ(KV_GetSave(2), nullptr);
  EXPECT_EQ(KV_GetSave(-1), nullptr);
  EXPECT_EQ(calls_of("load").size(), 1u);  // rescanned once
}

TEST_F(Facade, GraphicsBlocksAreReplacedByNameAndBadOnesRefused) {
  const char* data = nullptr;
  EXPECT_EQ(KV_GetGraphicsBlock("view", data), 0);
  EXPECT_EQ(data, nullptr);
  KV_SetGraphicsBlock("view", "abc", 3);
  // The length decides, not the terminator: four of the five characters are kept.
  KV_SetGraphicsBlock("view", "defgh", 4);
  ASSERT_EQ(sysrec.graphics_blocks.size(), 1u);
  ASSERT_EQ(KV_GetGraphicsBlock("view", data), 4);
  EXPECT_EQ(std::string(data, 4), "defg");
  EXPECT_EQ(sysrec.graphics_blocks[0].length, 4);

  // A negative length, a null text or a null name is refused, even a null text with length 0, and
  // the stored block stays as it was.
  KV_SetGraphicsBlock("view", "xyz", -1);
  KV_SetGraphicsBlock("view", nullptr, 2);
  KV_SetGraphicsBlock(nullptr, "xyz", 3);
  KV_SetGraphicsBlock("other", nullptr, 0);
  ASSERT_EQ(sysrec.graphics_blocks.size(), 1u);
  EXPECT_EQ(sysrec.graphics_blocks[0].data, "defg");
  EXPECT_NE(log().find("KV_SetGraphicsBlock"), std::string::npos);

  KV_SetGraphicsBlock("empty", "", 0);  // an empty block is a block
  EXPECT_EQ(KV_GetGraphicsBlock("empty", data), 0);
  EXPECT_NE(data, nullptr);
  // A name of 70 characters must lead to the same block on every call. If storing and searching
  // treated its length differently, the second call would add a fourth block.
  const std::string long_name(70, 'g');
  KV_SetGraphicsBlock(long_name.c_str(), "1", 1);
  KV_SetGraphicsBlock(long_name.c_str(), "2", 1);
  EXPECT_EQ(sysrec.graphics_blocks.size(), 3u);
  EXPECT_EQ(KV_GetGraphicsBlock(long_name.c_str(), data), 1);
  EXPECT_EQ(*data, '2');
}

TEST_F(Facade, StatusLogAndDeletion) {
  KV_StatusMessage("ready", 2);
  EXPECT_EQ(menus.status_line.text, "ready");
  EXPECT_EQ(menus.status_line.shown, 1);
  EXPECT_EQ(menus.status_line.kind, 2);
  // Nothing is expected of the status line after this; returning from a null text is the check.
  KV_StatusMessage(nullptr, 2);
  KV_Log("VKE", "front end line");
  EXPECT_NE(log().find("        VKE| front end line"), std::string::npos);
  int32_t tank = place("tank", 2, 2);
  KV_DeleteUnit(tank, false, true);
  EXPECT_FALSE(UnitExists(tank));
  KV_DeleteUnit(99, false, true);  // no such unit
}

}  // namespace
