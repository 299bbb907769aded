/*
 * Runs the whole start-up and shutdown on a scratch program folder and checks what they leave in
 * sysrec, game, the mounts, the log and the files on disk. A test puts its files in place before
 * it calls start(), because settings, rules and archives are read during that call. KV_Shutdown
 * writes the settings and rules back, and a second start() in the same process picks them up. The
 * last tests guard what start-up may delete and which folders it accepts from the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/facade.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/core_startup.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/prog_dir.h"
#include "foundation/vfs/vfs.h"
#include "persist_fixture.h"

namespace {

using CoreStartup = StartupTest;

// Counts the occupied places of the mount table, so that two start-ups can be compared without
// naming the archives.
int mounts_in_use() {
  int n = 0;
  for (const auto& m : vfs_procinfo(false)->mounts) n += m != nullptr;
  return n;
}

TEST_F(CoreStartup, EmptyProgramFolderStartsWithTheDefaults) {
  ASSERT_TRUE(start());
  // The whole log is compared in order, so an added, missing or moved message fails here. The
  // rules message appears twice because start-up reads the rules twice, and the wording has to
  // match letter for letter.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "|        KVR| " + std::string(49, '#'),
                             cp("|        KVR| КорванОрмис V0.9(9).20120323 запущен"_cp),
                             "|           | ",
                             cp("|    KVRInit| Загрузка параметров"_cp),
                             "|    KVRInit| Mountng images...",
                             "|    KVRInit| Mountng maps & wrls...",
                             cp("|    KVRInit| Загрузка правил"_cp),
                             cp("|    KVRInit| Загрузка языкого блока"_cp),
                             "|   LoadLang| Language rus not found",
                             cp("|    KVRInit| Проверка карт"_cp),
                             cp("|    KVRInit| Проверка сейвов"_cp),
                             cp("|    KVRInit| Загрузка правил"_cp),
                             cp("|    KVRInit| Загрузка завершена"_cp),
                             "|    Plugins| AI module not found.",
                         }));
  EXPECT_EQ(sysrec.maps_folder, "data/maps");
  EXPECT_EQ(sysrec.language_folder, "data/lng");
  EXPECT_EQ(sysrec.save_folder, "data/save");
  EXPECT_EQ(sysrec.first_game_save_folder, "data/save");
  EXPECT_EQ(sysrec.unit_sets_folder, "data/unitset");
  EXPECT_EQ(sysrec.base_folder, "data/");
  EXPECT_EQ(sysrec.language, "rus");
  EXPECT_EQ(sysrec.save_compression, 3);
  EXPECT_EQ(sysrec.autosave, 1);
  EXPECT_EQ(sysrec.run_counter, 1);
  EXPECT_EQ(sysrec.cell_size, 64);
  EXPECT_EQ(sysrec.half_cell, 32);
  EXPECT_DOUBLE_EQ(sysrec.acceleration, 512.0);
  EXPECT_EQ(sysrec.maximum_pixel_speed, 512);
  EXPECT_EQ(sysrec.minimum_pixel_speed, 64);
  EXPECT_EQ((std::vector<int>{sysrec.filter_flag_set, sysrec.filter_flag_clear, sysrec.newest_only}),
            (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(sysrec.map_count, 0);
  EXPECT_EQ(sysrec.saved_game_count, 0);
  EXPECT_EQ(game.game_name, "Game-1");
  EXPECT_EQ(game.rules.unit_set, "original");
  EXPECT_TRUE(menus.status_line.text.empty());
  EXPECT_TRUE(vfs_exists("/sys/kvr.log"));
}

TEST_F(CoreStartup, DamagedArchiveIsPassedOverWithALogLine) {
  // Three extensions that start-up tries to mount, none with valid contents: each has to cost a
  // log line and nothing more, so start-up still runs to its last message.
  put("broken.vmo", "not an archive");
  put("data/maps/bad.kvmap", "nor this");
  put("noise.res", "neither is this a resource file");
  ASSERT_TRUE(start());
  const std::vector<std::string> lines = log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "|    KVRInit| /kvrruntime/noise.res: skipped (refused)"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "|    KVRInit| /kvrruntime/broken.vmo: skipped (refused)"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "|    KVRInit| /kvrruntime/data/maps/bad.kvmap: skipped (refused)"),
            lines.end());
  EXPECT_EQ(lines.back(), "|    Plugins| AI module not found.");
}

TEST_F(CoreStartup, RulesCopyIsTheFirstReading) {
  put("data/rules.cfg", cp("Колворес=50\r\n"_cp));
  put("korvano.cfg", "Base=data/\r\n");
  ASSERT_TRUE(start());
  EXPECT_EQ(game.rules.deposit_amount, 50);
  // The copy kept in sysrec must carry the file's 50, and not a default, just as the running game
  // does.
  EXPECT_EQ(sysrec.rules.deposit_amount, 50);
}

TEST_F(CoreStartup, ShutdownWritesBothFilesAndTheNextStartUpCountsOnWithoutMounting) {
  put("data/.keep", "");
  // An archive appears as a folder named after it without the extension, beside the archive
  // itself: data/deep/more.vmo becomes data/deep/more/.
  put("archive.vmo", map_archive({{"inside.txt", "x"}}));
  put("data/deep/more.vmo", map_archive({{"deep.txt", "y"}}));
  ASSERT_TRUE(start());
  EXPECT_TRUE(vfs_exists("/kvrruntime/archive/inside.txt"));
  EXPECT_TRUE(vfs_exists("/kvrruntime/data/deep/more/deep.txt"));
  const int mounts = mounts_in_use();
  KV_Shutdown();
  std::string expected = golden("korvano_defaults.cfg");
  // The golden file holds the counter at 0, and one start has raised it to 1; all else must be
  // written back as the defaults.
  expected.replace(expected.find("runcnt=0"), 8, "runcnt=1");
  EXPECT_EQ(host("korvano.cfg"), expected);
  EXPECT_EQ(host("data/rules.cfg"), golden("rules_defaults.cfg"));
  EXPECT_EQ(log_lines().end()[-2], cp("|        KVR| ------------- Завершение -------------"_cp));
  EXPECT_EQ(log_lines().back(), cp("|        KVR| ------------- Ок -------------"_cp));

  // The mounts outlive the shutdown, so this start finds them in place; mounting again would raise
  // the count taken above.
  ASSERT_TRUE(start());
  EXPECT_EQ(mounts_in_use(), mounts);
  EXPECT_EQ(log_count("Mountng"), 0);  // the log was started afresh and nothing mounted
  // The 1 written at shutdown is read back and raised to 2, and the default game name follows the
  // counter.
  EXPECT_EQ(sysrec.run_counter, 2);
  EXPECT_EQ(game.game_name, "Game-2");
  EXPECT_EQ(sysrec.maps_folder, "data/maps");
  EXPECT_TRUE(vfs_exists("/kvrruntime/archive/inside.txt"));
}

TEST_F(CoreStartup, CellSizeFromTheFrontEnd) {
  ASSERT_TRUE(start());
  // The other sizes follow from the cell size: half of it, eight times it for the acceleration and
  // the maximum speed, and the size itself for the minimum, so 48 gives 24, 8 * 48 = 384 and 48.
  KV_SetCellSize(48);
  EXPECT_EQ(sysrec.cell_size, 48);
  EXPECT_EQ(sysrec.half_cell, 24);
  EXPECT_DOUBLE_EQ(sysrec.acceleration, 384.0);
  EXPECT_EQ(sysrec.maximum_pixel_speed, 384);
  EXPECT_EQ(sysrec.minimum_pixel_speed, 48);
}

TEST_F(CoreStartup, ProgramFolderThatCannotBeMountedEndsTheProgram) {
  // start() ends the process here, so it runs in a child. The threadsafe style starts the test
  // binary anew for that child instead of going on from a bare fork, which matters when other
  // threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  prog_dir = dir.path + "missing/";
  EXPECT_EXIT(start(), ::testing::ExitedWithCode(1), "cannot start: mounting /kvrruntime failed");
}

TEST_F(CoreStartup, ShutdownReleasesTheDatabasesAndTheBlocks) {
  ASSERT_TRUE(start());
  KV_SetGraphicsBlock("vke", "a=1\r\n", 5);
  sysrec.unit_type_table.resize(3);
  KV_Shutdown();
  EXPECT_TRUE(sysrec.graphics_blocks.empty());
  EXPECT_TRUE(sysrec.unit_type_table.empty());
  // The block is gone from memory yet stands in the file, so the shutdown has to take its text for
  // the settings before it releases the blocks.
  EXPECT_NE(host("korvano.cfg").find("##begin_graphics(vke)\r\na=1\r\n##end_graphics\r\n"), std::string::npos);
}

}  // namespace

namespace {

// What a write of ours killed before its rename leaves ("<target>.tmp") goes
// at start-up; other files stay, and so do a link and a folder of that name.
TEST_F(CoreStartup, StaleTemporaryFilesOfOurWritesAreRemoved) {
  const std::vector<std::string> stale = {"korvano.cfg.tmp", "data/rules.cfg.tmp", "data/save/Autosave-G.kvs.tmp"};
  // Each name misses the rule in one respect: no .kvs or .cfg before .tmp, no .tmp at the end, a
  // save's name outside the save folder, or a folder instead of a file.
  const std::vector<std::string> kept = {"data/save/notes.tmp", "data/save/a.kvs", "data/rules.tmp", "x.kvs.tmp",
                                         "data/save/folder.kvs.tmp/x"};
  for (const std::string& f : stale) put(f, "half written");
  for (const std::string& f : kept) put(f, "mine");
  temp_dir outside;
  ASSERT_TRUE(write_host_file(outside.path + "target.kvs.tmp", "mine"));
  std::filesystem::create_symlink(outside.path + "target.kvs.tmp", dir.path + "data/save/link.kvs.tmp");
  ASSERT_TRUE(start());
  for (const std::string& f : stale) EXPECT_FALSE(std::filesystem::exists(dir.path + f)) << f;
  for (const std::string& f : kept) EXPECT_TRUE(std::filesystem::exists(dir.path + f)) << f;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path + "data/save/link.kvs.tmp"));
  EXPECT_EQ(read_host_file(outside.path + "target.kvs.tmp"), "mine");
  EXPECT_EQ(log_count("Stale temporary file removed"), 3);
}

// A folder of the settings that a link (or a "..") leads out of the program
// folder keeps its default, with a log line: start-up removes nothing there
// and the shutdown writes nothing there.
TEST_F(CoreStartup, FoldersOfTheSettingsThatLeaveTheProgramFolderKeepTheirDefaults) {
  temp_dir outside;
  // These are named like leftovers of our own writes, so a clean-up that followed the link would
  // delete them.
  const std::vector<std::string> precious = {"precious.kvs.tmp", "precious.cfg.tmp"};
  for (const std::string& f : precious) ASSERT_TRUE(write_host_file(outside.path + f, "mine"));
  // Creates the data folder, which has to exist before the link can be made inside it.
  put("data/.keep", "");
  std::filesystem::create_directory_symlink(outside.path, dir.path + "data/evil");
  // Three settings pass through the link, Units climbs out with "..", and Lingvo is refused for
  // its "." part although it would stay inside. Only korvansaves is acceptable, which makes five
  // refusals.
  put("korvano.cfg", "Save=data/evil\r\nBase=data/evil/\r\nMaps=data/evil/maps\r\nUnits=../unitset\r\n"
                     "Lingvo=data/./lng\r\nkorvansaves=data/save\r\n");
  ASSERT_TRUE(start());
  for (const char* line : {"Save \"data/evil\" refused: it would leave the program folder",
                           "Base \"data/evil/\" refused", "Maps \"data/evil/maps\" refused",
                           "Units \"../unitset\" refused", "Lingvo \"data/./lng\" refused"})
    EXPECT_EQ(log_count(line), 1) << line;
  EXPECT_EQ(log_count("refused"), 5);
  KV_Shutdown();
  // The folders written back, the lines before the first empty one, are the defaults.
  const std::string defaults = golden("korvano_defaults.cfg");
  const size_t dirs = defaults.find("\r\n\r\n");
  EXPECT_EQ(host("korvano.cfg").substr(0, dirs), defaults.substr(0, dirs));
  for (const std::string& f : precious) EXPECT_EQ(read_host_file(outside.path + f), "mine") << f;
  EXPECT_FALSE(std::filesystem::exists(outside.path + "rules.cfg"));
  EXPECT_NE(host("data/rules.cfg"), "");
}

}  // namespace
