// The generated data set read through the core's own loaders, from the
// program folder mounted as start-up mounts it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/persist/clans_file.h"
#include "core/persist/language_file.h"
#include "core/persist/map_list.h"
#include "core/persist/rules_file.h"
#include "core/persist/sys_defaults.h"
#include "core/persist/unit_sets.h"
#include "dataset_support.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "support/test_support.h"

namespace {

// Brings the core's global records to the state the loaders expect, without a full start-up. Each
// test then calls the loaders it needs and reads the results from sysrec and game. The records are
// cleared both before and after a test, because they are globals that outlive the fixture.
struct Loaders : ::testing::Test {
  temp_dir log_dir;
  void SetUp() override {
    clear_game();
    clear_menus();
    clear_sysrec();
    // The path ends in the five characters "data/", so cutting them off turns "/x/data/" into
    // "/x/".
    const std::string program = data_dir().substr(0, data_dir().size() - 5);  // without "data/"
    // The devices are registered before the mounts that refer to them by name.
    ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
    ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
    ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
    ASSERT_TRUE(vfs_mount(program, "/kvrruntime", "hostfs", false));
    // The log goes to the temporary folder because the program folder is mounted directly, not as
    // a copy, and must stay unchanged.
    ASSERT_TRUE(CreateLog(log_dir.path + "kvr.log"));
    SetSysDefaults();
    LoadRules();
    Loadlang();  // start-up reads the language before any unit set
    // Copied only after LoadRules, so that the game gets the rules as they stand once the file has
    // been read.
    game.rules = sysrec.rules;
    game.player_count = 2;
  }
  void TearDown() override {
    vfs_shutdown();
    clear_game();
    clear_menus();
    clear_sysrec();
  }
  // Reads the file anew on each call, so a test must call it after the loading it wants to check.
  std::string log() { return read_host_file(log_dir.path + "kvr.log"); }
};

// The table must have as many entries as required_type_names and each of those names must be
// found, so neither a missing type nor a surplus one passes.
TEST_F(Loaders, TheUnitSetListsLoadsAndSortsWithEveryRequiredType) {
  loadunitssets();
  ASSERT_EQ(sysrec.unit_set_list.size(), 1u);
  EXPECT_EQ(kv_text(sysrec.unit_set_list[0]), "original");
  LoadUnitsDB();
  ASSERT_EQ(game.unit_type_count, static_cast<int32_t>(std::size(required_type_names)));
  for (const char* name : required_type_names) EXPECT_GE(FindUnitType(name), 0) << name;
  // Comparing neighbours is enough to prove the whole order; equal sort keys are allowed.
  for (size_t i = 1; i < sysrec.unit_type_table.size(); ++i)
    EXPECT_LE(sysrec.unit_type_table[i - 1].sort_key, sysrec.unit_type_table[i].sort_key) << i;
  for (const typunitsdb& t : sysrec.unit_type_table) {
    SCOPED_TRACE(kv_text(t.name));
    EXPECT_TRUE(t.valid);
    EXPECT_FALSE(kv_view(t.display_name).empty());
    // A description equal to the "notdescr" text counts as none, so a type without its own text
    // fails here.
    EXPECT_NE(t.description, Translate("notdescr")) << "a description of its own";
  }
  const typunitsdb& mining = sysrec.unit_type_table[FindUnitType("mining")];
  EXPECT_EQ(mining.size, 2);
  EXPECT_EQ(mining.resource_block.need[3], 1) << "power";
  // The error marker is looked up through Translate, so the search uses the word of the language
  // loaded in SetUp.
  EXPECT_EQ(log().find(Translate("stderr")), std::string::npos);
}

// The unit types are loaded first because the bonuses name types that FindUnitType must find. The
// clans are loaded twice, once for each language, with the language set before each load.
TEST_F(Loaders, EightClansWithTheirTextsAndBonuses) {
  LoadUnitsDB();
  kv_assign(sysrec.language, "eng");
  LoadClans();
  ASSERT_EQ(sysrec.clan_table.size(), 8u);
  std::set<std::string> names;
  for (const typclansdb& c : sysrec.clan_table) {
    // insert reports false for a name already in the set, so two clans with one name fail.
    EXPECT_TRUE(names.insert(kv_text(c.name)).second);
    EXPECT_FALSE(kv_view(c.text).empty()) << kv_text(c.name);
    ASSERT_FALSE(c.bonuses.empty()) << kv_text(c.name);
    for (const typunupd& b : c.bonuses) EXPECT_GE(FindUnitType(kv_text(b.type_name)), 0) << kv_text(b.type_name);
  }
  // "tank=+2 armor,+4 hits" in the first clan.
  const typunupd& tank = sysrec.clan_table[0].bonuses[0];
  EXPECT_EQ(kv_text(tank.type_name), "tank");
  EXPECT_EQ(tank.values.armor, 2);
  EXPECT_EQ(tank.values.hits, 4);
  kv_assign(sysrec.language, "rus");
  LoadClans();
  // The word is given as raw bytes, so the match does not depend on the encoding of this source.
  EXPECT_NE(kv_text(sysrec.clan_table[0].text).find("\xF2\xE0\xED\xEA"), std::string::npos) << "Russian text";
}

// The wanted keys come from the core's source and not from the files, so a key newly used in the
// core fails here until both languages have it.
TEST_F(Loaders, BothLanguagesTranslateEveryKeyOfTheCore) {
  const std::set<std::string> keys = core_translation_keys();
  for (const char* language : {"rus", "eng"}) {
    SCOPED_TRACE(language);
    kv_assign(sysrec.language, language);
    Loadlang();
    // Shows that the second Loadlang really replaced the language; otherwise the key check could
    // pass on the table left from the first.
    EXPECT_EQ(Translate("locale"), language);
    std::set<std::string> loaded;
    for (const langtyp& e : sysrec.language_table) loaded.insert(kv_text(e.key));
    for (const std::string& k : keys) EXPECT_TRUE(loaded.count(k)) << k;
  }
}

TEST_F(Loaders, EveryMapListsWithItsTextAndLoads) {
  GetMaps();
  const std::vector<std::string> cfgs = files_with(data_dir() + "maps", ".cfg");
  // The count is asserted before the loop, which uses it to index both map_names and map_texts.
  ASSERT_EQ(sysrec.map_count, static_cast<int32_t>(cfgs.size()));
  ASSERT_GE(sysrec.map_count, 3);
  for (int32_t i = 0; i < sysrec.map_count; ++i) {
    const std::string name = sysrec.map_names[i];
    SCOPED_TRACE(name);
    EXPECT_FALSE(sysrec.map_texts[i].empty()) << "the Russian text";
    ASSERT_TRUE(LoadMap(name));
    EXPECT_GE(game.map_width, 112);
    EXPECT_GE(game.map_height, 112);
    EXPECT_EQ(game.tiles.size(), static_cast<size_t>(game.map_width) * game.map_height);
    // Cells are stored row by row and terrain is looked up by tile number: on a map 112 wide, cell
    // (100, 100) is tiles[11300]. The built-in computer player lands there, so it has to be land.
    EXPECT_EQ(game.terrain[game.tiles[100 + 100 * game.map_width]], 0) << "land at (100, 100)";
    EXPECT_FALSE(read_host_file(data_dir() + "maps/" + name + "_blocks.dat").empty());
    EXPECT_NE(sysrec.blocks_file.find(name + "_blocks.dat"), std::string::npos);
    EXPECT_NE(sysrec.minimap_file.find(name + "_minimap.bmp"), std::string::npos);
  }
  EXPECT_EQ(log().find(Translate("stderr")), std::string::npos);
}

}  // namespace
