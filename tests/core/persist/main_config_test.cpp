/*
 * Checks how SaveSetup writes korvano.cfg from sysrec and how LoadSetup reads it back: the keys,
 * the raw graphics blocks and failing writes. A save goes through korvano.cfg.tmp, so some tests
 * block that name or cut its writes short and then look whether the old file is still whole.
 * Others change sysrec between save and load, so that a value seen afterwards must come from the
 * file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/commands/facade.h"
#include "core/model/system_record.h"
#include "core/persist/main_config.h"
#include "core/persist/sys_defaults.h"
#include "foundation/text/cp1251.h"
#include "full_disk.h"
#include "persist_fixture.h"

namespace {

using MainConfig = PersistTest;

// The 21 lines of the defaults, as the golden file holds them.
std::string defaults_file() { return golden("korvano_defaults.cfg"); }

TEST_F(MainConfig, DefaultsWriteTheGoldenFileAndReadBackTheSame) {
  SaveSetup();
  EXPECT_EQ(host("korvano.cfg"), defaults_file());
  EXPECT_FALSE(std::filesystem::exists(dir.path + "korvano.cfg.tmp"));

  // Moved off the defaults, so the load has to bring them back: autosave from 0 to 1, compression
  // from 1 to 3.
  sysrec.autosave = 0;
  kv_assign(sysrec.maps_folder, "elsewhere");
  kv_assign(sysrec.game_server, "x");
  sysrec.save_compression = 1;
  LoadSetup();
  EXPECT_EQ(sysrec.maps_folder, "data/maps");
  EXPECT_EQ(sysrec.game_server, "localhost");
  EXPECT_EQ(sysrec.autosave, 1);
  EXPECT_EQ(sysrec.save_compression, 3);
  EXPECT_EQ(sysrec.run_counter, 0);
}

TEST_F(MainConfig, KeysAreExactValuesLoseBlanksLaterLinesWin) {
  put("korvano.cfg", crlf_lines({
                         "Dirs:",
                         "maps=lower/case/ignored",
                         "Lingvo=first",
                         "Lingvo=second",
                         "Save=my saves // a comment",
                         "Units=" + std::string(70, 'u'),
                         "Etc:",
                         "PlayerFilter=Red Baron",
                         "runcnt=41",
                         "Dbg-realtime=2",
                         std::string("Автозапись=0"_cp),
                         "Language=eng",
                     }));
  LoadSetup();
  // The small-letter "maps" is not the key "Maps", so the default folder stays.
  EXPECT_EQ(sysrec.maps_folder, "data/maps");
  EXPECT_EQ(sysrec.language_folder, "second");
  // The comment goes and so do blanks inside the value: "my saves // a comment" gives "mysaves".
  EXPECT_EQ(sysrec.save_folder, "mysaves");
  // The value is cut after 64 bytes, so 6 of the 70 are lost.
  EXPECT_EQ(kv_text(sysrec.unit_sets_folder), std::string(64, 'u'));
  EXPECT_EQ(sysrec.player_filter, "RedBaron");
  EXPECT_EQ(sysrec.run_counter, 41);
  // Stored as a switch: 2 becomes 1.
  EXPECT_EQ(sysrec.realtime_debug, 1);
  EXPECT_EQ(sysrec.autosave, 0);
  EXPECT_EQ(sysrec.language, "eng");
  EXPECT_TRUE(sysrec.graphics_blocks.empty());
}

TEST_F(MainConfig, MissingFileKeepsTheDefaults) {
  kv_assign(sysrec.language, "kept");
  LoadSetup();
  EXPECT_EQ(sysrec.language, "kept");
  EXPECT_TRUE(sysrec.graphics_blocks.empty());
}

// Raw block lines that the key parser would skip, cut or take as comments.
const std::vector<std::string> awkward_block = {
    "Scale=2",
    "{ not a comment here",
    "// kept as well",
    "; and this",
    "x",
    "",
    "Maps=inside/the/block",
    "##begin_graphics(nested)",
    std::string(300, 'L'),
    "} closing",
};

TEST_F(MainConfig, GraphicsBlocksAreKeptByteForByteAndWrittenBackLowerCased) {
  std::vector<std::string> file = {"Language=eng", "##begin_graphics(VKE)"};
  file.insert(file.end(), awkward_block.begin(), awkward_block.end());
  // Save=after stands between two blocks to show that key parsing resumes after an end line, while
  // Maps= inside the first block must not count.
  file.insert(file.end(), {"##end_graphics", "Save=after", "##begin_graphics(vke2", "a=1", "##end_graphics"});
  put("korvano.cfg", crlf_lines(file));
  LoadSetup();

  ASSERT_EQ(sysrec.graphics_blocks.size(), 2u);
  EXPECT_EQ(sysrec.graphics_blocks[0].name, "vke");
  EXPECT_EQ(sysrec.graphics_blocks[0].data, crlf_lines(awkward_block));
  EXPECT_EQ(sysrec.graphics_blocks[0].length, static_cast<int32_t>(crlf_lines(awkward_block).size()));
  EXPECT_EQ(sysrec.graphics_blocks[1].name, "vke");  // "(vke2" loses its last character
  EXPECT_EQ(sysrec.graphics_blocks[1].data, "a=1\r\n");
  EXPECT_EQ(sysrec.maps_folder, "data/maps");
  EXPECT_EQ(sysrec.save_folder, "after");
  EXPECT_EQ(sysrec.language, "eng");

  const char* data = nullptr;
  // Two blocks now share the name, and the first one is found.
  ASSERT_EQ(KV_GetGraphicsBlock("vke", data), sysrec.graphics_blocks[0].length);
  EXPECT_EQ(std::string(data, sysrec.graphics_blocks[0].data.size()), crlf_lines(awkward_block));

  // Resets the settings but not the blocks, which are expected in the written file below.
  SetSysDefaults();
  kv_assign(sysrec.language, "eng");
  kv_assign(sysrec.save_folder, "after");
  SaveSetup();
  std::string expected = defaults_file();
  // 14 is the length of "Save=data/save" and 12 that of "Language=rus", so whole entries are
  // swapped.
  expected.replace(expected.find("Save=data/save"), 14, "Save=after");
  expected.replace(expected.find("Language=rus"), 12, "Language=eng");
  std::vector<std::string> blocks = {"##begin_graphics(vke)"};
  blocks.insert(blocks.end(), awkward_block.begin(), awkward_block.end());
  blocks.insert(blocks.end(), {"##end_graphics", "##begin_graphics(vke)", "a=1", "##end_graphics"});
  EXPECT_EQ(host("korvano.cfg"), expected + crlf_lines(blocks));
}

TEST_F(MainConfig, BlockWithoutEndKeepsNoDataAndSwallowsLaterKeys) {
  put("korvano.cfg", crlf_lines({"##begin_graphics(open)", "a=1", "Language=eng"}));
  LoadSetup();
  ASSERT_EQ(sysrec.graphics_blocks.size(), 1u);
  EXPECT_EQ(sysrec.graphics_blocks[0].name, "open");
  EXPECT_EQ(sysrec.graphics_blocks[0].length, 0);
  EXPECT_TRUE(sysrec.graphics_blocks[0].data.empty());
  // The Language line was taken as block text, so the default stays.
  EXPECT_EQ(sysrec.language, "rus");
}

TEST_F(MainConfig, BlockLargerThanTheCollectingBufferIsKeptWhole) {
  std::string big;
  while (big.size() <= 1100000) big += std::string(99, 'b') + "\r\n";
  // Lines of 101 bytes make 1100092 bytes here. The marker lines end in a bare line feed and the
  // block's in CR LF, so both kinds have to be accepted and the block's kept.
  put("korvano.cfg", "##begin_graphics(big)\n" + big + "##end_graphics\nLanguage=eng\n");
  LoadSetup();
  ASSERT_EQ(sysrec.graphics_blocks.size(), 1u);
  EXPECT_EQ(sysrec.graphics_blocks[0].data, big);
  EXPECT_EQ(sysrec.language, "eng");
}

TEST_F(MainConfig, BlockSetThroughTheFacadeSurvivesWriteAndRead) {
  const std::string settings = "Zoom=3\r\n// keep\r\n";
  KV_SetGraphicsBlock("vke", settings.data(), static_cast<int32_t>(settings.size()));
  // Data without a last line end still gets its end line on a line of its own.
  KV_SetGraphicsBlock("raw", "w=1", 3);
  SaveSetup();
  // Emptied so that the blocks can come from the file alone.
  sysrec.graphics_blocks.clear();
  LoadSetup();
  const char* data = nullptr;
  ASSERT_EQ(KV_GetGraphicsBlock("vke", data), static_cast<int32_t>(settings.size()));
  EXPECT_EQ(std::string(data, settings.size()), settings);
  // 3 bytes were set and 5 are read, as the missing CR LF was added on the way.
  ASSERT_EQ(KV_GetGraphicsBlock("raw", data), 5);
  EXPECT_EQ(std::string(data, 5), "w=1\r\n");
}

TEST_F(MainConfig, FailedWriteLeavesTheOldFileWhole) {
  put("korvano.cfg", "Language=eng\r\n");
  // A folder in the way of the temporary file: nothing can be written.
  std::filesystem::create_directory(dir.path + "korvano.cfg.tmp");
  SaveSetup();
  EXPECT_EQ(host("korvano.cfg"), "Language=eng\r\n");
}

// A write that fails is logged and told on stderr, and the old file stays: a
// folder in the file's place, a folder or a FIFO at the temporary name, a
// full disk.
TEST_F(MainConfig, FailedWriteIsLoggedAndTold) {
  for (const char* obstacle : {"folder", "temp folder", "temp fifo", "full disk"}) {
    SCOPED_TRACE(obstacle);
    // An earlier round may have left a folder or a FIFO at these names, so remove_all clears
    // whatever is there.
    std::filesystem::remove_all(dir.path + "korvano.cfg");
    std::filesystem::remove_all(dir.path + "korvano.cfg.tmp");
    const std::string o = obstacle;
    if (o == "folder") {
      std::filesystem::create_directory(dir.path + "korvano.cfg");
    } else {
      put("korvano.cfg", "Language=eng\r\n");
    }
    if (o == "temp folder") std::filesystem::create_directory(dir.path + "korvano.cfg.tmp");
    if (o == "temp fifo") {
      // Opening a FIFO for writing normally waits for a reader, and there is none, so a save that
      // did so would hang the test.
      ASSERT_EQ(mkfifo((dir.path + "korvano.cfg.tmp").c_str(), 0600), 0);
    }
    // The log runs on through the rounds, so one more line than before is what counts.
    const int before = log_count("Cannot write /kvrruntime/korvano.cfg: the settings in it are not saved");
    testing::internal::CaptureStderr();
    {
      // The optional makes the disk full in one round only, and its scope frees the disk before
      // the checks.
      std::optional<full_disk> full;
      if (o == "full disk") full.emplace();
      SaveSetup();
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log_count("Cannot write /kvrruntime/korvano.cfg: the settings in it are not saved"), before + 1);
    EXPECT_NE(told.find("Cannot write /kvrruntime/korvano.cfg"), std::string::npos) << told;
    if (o != "folder") {
      EXPECT_EQ(host("korvano.cfg"), "Language=eng\r\n");
    }
    // The write began before the disk filled, so the half-written temporary file must be gone.
    if (o == "full disk") {
      EXPECT_FALSE(std::filesystem::exists(dir.path + "korvano.cfg.tmp"));
    }
  }
}

}  // namespace
