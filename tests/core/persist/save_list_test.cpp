// The list of saved games and loading a game by its file name.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/load_seams.h"
#include "core/persist/save_container.h"
#include "core/persist/save_list.h"
#include "core/persist/core_hooks.h"
#include "foundation/text/cp1251.h"
#include "first_game_writer.h"
#include "persist_fixture.h"
#include "save_fixture.h"

namespace {

// Lays out saves, broken files and files that are no saves in several folders, then checks what
// the rescan puts into sysrec.saved_game_list and which file a name loads. LoadGame with an empty
// name and 0 does the rescan, while a file name with 2 loads that game. The order of the list
// comes from the save times, so tests that depend on it set SaveClockProc before they save. Tests
// that need the real rescan call install_core_hooks, which replaces the fixture's recorder.
std::vector<std::string> listed_files() {
  std::vector<std::string> names;
  for (const savetyp& s : sysrec.saved_game_list) names.push_back(kv_text(s.file_name));
  return names;
}

}  // namespace

TEST_F(SaveTest, RescanListsReadableSavesNewestFirst) {
  install_core_hooks();
  build_game({});
  // Writing a placeholder makes the folder, which has to exist before a game is saved into it.
  ASSERT_TRUE(write_host_file(tmp.path + "data/save/onserver/.keep", ""));
  ASSERT_TRUE(write_host_file(tmp.path + "korvanormis/data/save/.keep", ""));
  // The times 1000, 3000 and 2000 follow neither the order of saving nor that of reading, so the
  // sort has work to do. The add-on save below keeps 2000 and ties with the one before it.
  SaveClockProc = [] { return int64_t{1000}; };
  save_as("older");
  SaveClockProc = [] { return int64_t{3000}; };
  SaveGame("newest.kvs");  // the runtime folder
  SaveClockProc = [] { return int64_t{2000}; };
  SaveGame("data/save/onserver/middle.kvs");
  // With the first player to move, this save shows another current colour than the rest, which the
  // last check relies on.
  game.current_player = 0;
  SaveGame("korvanormis/data/save/addon.kvs");
  // The first letters are right but no readable header follows, so the file stays off the list.
  ASSERT_TRUE(write_host_file(host_save("broken"), "KVNX3junk"));
  // This makes a folder whose name ends like a save's; it must not be listed.
  ASSERT_TRUE(write_host_file(tmp.path + "data/save/folder.kvs/x", ""));
  const std::string full = read_host_file(host_save("older"));
  // The cut keeps block 1 and drops block 2. The list can still show such a save, marked as header
  // only, and it ties with "older" at 1000.
  ASSERT_TRUE(write_host_file(host_save("header"), full.substr(0, full.find("\n\nKSVX"))));
  EXPECT_TRUE(LoadGame("", 0));
  // Read in the order save folder (by name), onserver, add-on, runtime
  // folder; the exchange sort then leaves the equal times so.
  EXPECT_EQ(listed_files(), (std::vector<std::string>{"newest.kvs", "addon.kvs", "middle.kvs", "older.kvs",
                                                      "header.kvs"}));
  EXPECT_EQ(sysrec.saved_game_count, 5);
  EXPECT_EQ(sysrec.shown_saved_game_count, 5);
  const savetyp& older = sysrec.saved_game_list[3];
  EXPECT_EQ(kv_view(older.game_name), "Партия"_cp);
  EXPECT_EQ(kv_view(older.mover_name), "Игрок 2"_cp);
  EXPECT_EQ(kv_view(older.current_colour), "$FA800A");
  // The second of two players is to move, so the next colour wraps round to the first player's.
  EXPECT_EQ(kv_view(older.next_colour), "$FA8000");
  EXPECT_EQ(older.turn, 15);
  EXPECT_EQ(older.map_known, 1);
  EXPECT_EQ(older.unitset_known, 1);
  EXPECT_EQ(older.header_only, 0);
  const savetyp& header = sysrec.saved_game_list[4];
  EXPECT_EQ(header.header_only, 1);
  EXPECT_EQ(header.no_local_copy, 0);  // the file itself is in the save folder
  EXPECT_EQ(kv_view(sysrec.saved_game_list[1].current_colour), "$FA8000");
}

TEST_F(SaveTest, RescanMarksUnknownUnitSetsAndMaps) {
  build_game({});
  save_as("unknown");
  // Emptied after the save, these lists no longer know its unit set and map. The save is still
  // listed, with both marks at 0.
  sysrec.unit_set_list.clear();
  sysrec.map_names.clear();
  ASSERT_TRUE(LoadGame("", 0));
  ASSERT_EQ(sysrec.saved_game_list.size(), 1u);
  EXPECT_EQ(sysrec.saved_game_list[0].map_known, 0);
  EXPECT_EQ(sysrec.saved_game_list[0].unitset_known, 0);
  // Block 2 is not read for the list: a save damaged there is still listed.
  std::string file = read_host_file(host_save("unknown"));
  const size_t p = file.find('\n', file.find("KSVX")) + 30;
  file[p] = file[p] == 'A' ? 'B' : 'A';
  ASSERT_TRUE(write_host_file(host_save("damaged"), file));
  ASSERT_TRUE(LoadGame("", 0));
  EXPECT_EQ(sysrec.saved_game_list.size(), 2u);
}

TEST_F(SaveTest, LoadGameTakesTheSaveFolderFirst) {
  build_game({});
  save_as("twice");
  ASSERT_TRUE(write_host_file(tmp.path + "korvanormis/data/save/.keep", ""));
  // The copies outside the save folder are written at turn 33, so the turn tells which of the
  // three files was loaded.
  game.turn = 33;
  SaveGame("korvanormis/data/save/twice.kvs");
  SaveGame("twice.kvs");
  ASSERT_TRUE(LoadGame("twice.kvs", 2));
  EXPECT_EQ(game.turn, 15);
  EXPECT_EQ(kv_view(game.save_file), "twice.kvs");
  EXPECT_FALSE(LoadGame("missing.kvs", 2));
  // A name with folder parts loads nothing, although the save it points to by name exists.
  EXPECT_FALSE(LoadGame("../data/save/twice.kvs", 2));
  EXPECT_FALSE(save_hook_calls.empty());
}

TEST_F(SaveTest, SortKeepsEqualTimesWhereTheExchangesLeaveThem) {
  sysrec.saved_game_list.clear();
  for (uint32_t t : {5u, 9u, 5u, 7u}) {
    savetyp s;
    s.save_time = t;
    kv_assign(s.file_name, std::to_string(sysrec.saved_game_list.size()));
    sysrec.saved_game_list.push_back(s);
  }
  // The entries start as 0, 1, 2, 3 with times 5, 9, 5, 7. Entry 1 changes places with 0, then 3
  // with 0, which leaves 0 behind 2. A stable sort would end in 0, 2 instead.
  sort_saves();
  EXPECT_EQ(listed_files(), (std::vector<std::string>{"1", "3", "2", "0"}));
}

TEST_F(StartupTest, StartUpListsTheSavedGames) {
  put("data/save/.keep", "");
  // The first start readies the game so that one can be built and saved; the second, further down,
  // is the one whose list is checked.
  ASSERT_TRUE(start());
  build_game({});
  SaveGame("data/save/first.kvs");
  fg_save old;
  old.names = {"Anna", "", "", ""};
  old.taking_part = {1, 0, 0, 0};
  put("data/save/old.hot", write_first_game_save(old));
  put("data/save/junk.sce", "not a save");
  install_core_hooks();  // the real rescan, not the fixture's recorder
  ASSERT_TRUE(start());
  EXPECT_EQ(sysrec.saved_game_count, 2);
  std::vector<std::string> names = listed_files();
  // Which files are listed matters here, not their order, so the names are sorted first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"first.kvs", "old.hot"}));
}

TEST_F(StartupTest, AFileThatIsNoSaveIsLoggedOnceNotAtEveryRescan) {
  // Names of this test alone: the files logged are remembered for the run.
  put("data/save/junk-once.kvs", "not a save");
  put("data/save/junk-once.sce", "not one either");
  install_core_hooks();
  ASSERT_TRUE(start());
  // With the start-up's own rescan these make four. The heading is logged at each of them, the two
  // bad files at the first alone.
  for (int i = 0; i < 3; ++i) LoadGame("", 0);
  EXPECT_EQ(log_count("junk-once.kvs"), 1);
  EXPECT_EQ(log_count("junk-once.sce"), 1);
  EXPECT_EQ(log_count(cp("Проверка сейвов"_cp)), 4);
}
