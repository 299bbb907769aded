/*
 * Runs LoadAIPlugin against a scratch program folder into which a test copies one of two prebuilt
 * libraries as ai.dll, or none. Results are read from the global sysrec and from the log file in
 * the same folder. A complete library must end up loaded with its entry points set; the other
 * three cases must leave the same empty state and one log line.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/ai_plugin.h"
#include "foundation/text/kv_types.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// A scratch program folder with a fresh log and fresh records.
struct AiPlugin : ::testing::Test {
  temp_dir dir;

  void SetUp() override {
    clear_sysrec();
    ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
    // Stale values go in first, so a test that finds "No AI" and 0 afterwards proves that the
    // loader reset them even when it loads nothing.
    kv_assign(sysrec.plugin_name, "stale");
    sysrec.second_player_computer = 1;
  }
  void TearDown() override { clear_sysrec(); }

  void install(const char* built) {
    ASSERT_TRUE(write_host_file(dir.path + "ai.dll", read_host_file(built)));
  }
  std::string log() { return read_host_file(dir.path + "kvr.log"); }

  void expect_empty_state() {
    EXPECT_EQ(sysrec.plugin_loaded, 0);
    EXPECT_EQ(sysrec.second_player_computer, 0);
    EXPECT_EQ(sysrec.plugin_name, "No AI");
    EXPECT_EQ(sysrec.plugin_handle, nullptr);
    EXPECT_EQ(sysrec.plugin_request_entry, nullptr);
    EXPECT_EQ(sysrec.plugin_setup_entry, nullptr);
  }
};

TEST_F(AiPlugin, CompleteLibraryGetsTheThreeRecords) {
  install(KO_TEST_AI_FULL);
  LoadAIPlugin(dir.path);
  ASSERT_EQ(sysrec.plugin_loaded, 1);
  EXPECT_EQ(sysrec.plugin_name, "No AI");
  EXPECT_EQ(sysrec.second_player_computer, 0);
  ASSERT_NE(sysrec.plugin_handle, nullptr);
  ASSERT_NE(sysrec.plugin_request_entry, nullptr);
  EXPECT_NE(sysrec.plugin_setup_entry, nullptr);

  auto seen =
      reinterpret_cast<void* (*)(int)>(plat_lib_symbol(sysrec.plugin_handle, "test_ai_seen"));
  auto last =
      reinterpret_cast<int (*)()>(plat_lib_symbol(sysrec.plugin_handle, "test_ai_last_request"));
  ASSERT_TRUE(seen && last);
  EXPECT_EQ(seen(0), static_cast<void*>(&game));
  EXPECT_EQ(seen(1), static_cast<void*>(&menus));
  EXPECT_EQ(seen(2), static_cast<void*>(&sysrec));
  // The library answers request 2 with 102 and remembers the 2, so the call is seen to reach the
  // loaded code and come back.
  EXPECT_EQ(sysrec.plugin_request_entry(2), 102);
  EXPECT_EQ(last(), 2);
  EXPECT_TRUE(log().empty());
}

TEST_F(AiPlugin, MissingLibraryIsReported) {
  LoadAIPlugin(dir.path);
  expect_empty_state();
  // The first 19 characters of the log are skipped; the rest must match to the end, so a second
  // line would fail the test too.
  EXPECT_EQ(log().substr(19), "|    Plugins| AI module not found.\r\n");
}

TEST_F(AiPlugin, OnlyAnAbsoluteFolderIsSearched) {
  install(KO_TEST_AI_FULL);
  // The relative path leads to the folder that holds the complete library, so its form alone
  // accounts for the refusal.
  std::string relative = std::filesystem::relative(dir.path).string() + "/";
  ASSERT_NE(relative[0], '/');
  LoadAIPlugin(relative);
  expect_empty_state();
  EXPECT_EQ(log().substr(19), "|    Plugins| AI module not found.\r\n");
}

TEST_F(AiPlugin, LibraryLackingAnExportIsReleased) {
  install(KO_TEST_AI_INCOMPLETE);
  LoadAIPlugin(dir.path.substr(0, dir.path.size() - 1));  // the separator is added
  expect_empty_state();
  EXPECT_EQ(log().substr(19), "|    Plugins| AI module incompatible or incorrect.\r\n");
  // RTLD_NOLOAD finds only a library that is still loaded.
  void* still = dlopen((dir.path + "ai.dll").c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(still, nullptr);
  if (still) dlclose(still);
}

}  // namespace
