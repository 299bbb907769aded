// The spine's asset steps on the core records: the installed hooks, the map
// list's messages, the map size in the game record, the unit type look-up
// and the per-frame binding.
#include "frontend/platform/spine/asset_startup.h"
#include "frontend/platform/services/unit_texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_table.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/spine_fixture.h"
#include "support/core_fixture.h"

namespace {

// The asset steps run against process-wide records: the system record's map texts, the map list
// and the unit graphics entries. Each test therefore starts from default settings, and its
// teardown empties the map list and the graphics before the base fixture's teardown runs.
struct AssetSteps : SpineTest {
  void SetUp() override {
    SpineTest::SetUp();
    DefaultSetup();
  }
  void TearDown() override {
    free_map_graphics();
    map_list_reset(0);
    clear_eunitsdb();
    eunitsdb_set.clear();
    error_box_shown = 0;
    DefaultSetup();
    SpineTest::TearDown();
  }
  // Adds one map to the four parallel lists of the system record, which must stay equally long
  // because one index addresses all of them. The folder has to end in a slash, since "map.cfg" is
  // appended to it directly.
  void list_map(const std::string& name, const std::string& folder) {
    // The count is taken before the name is pushed, hence the + 1: with an empty list it becomes
    // 1.
    sysrec.map_count = static_cast<int32_t>(sysrec.map_name_texts.size()) + 1;
    sysrec.map_name_texts.push_back(name);
    sysrec.map_folder_texts.push_back("/kvrruntime/" + folder);
    sysrec.map_description_texts.push_back("/kvrruntime/" + folder + "map.cfg");
    sysrec.map_text_texts.push_back("");
  }
};

TEST_F(AssetSteps, InstalledStepsReplaceTheirDefaults) {
  install_asset_hooks();
  const std::vector<std::string> left = frontend_hooks_at_default();
  EXPECT_EQ(std::count(left.begin(), left.end(), "freemaps_hook"), 0);
  EXPECT_EQ(cursor_sprite(0), &no_picture);
}

// Graphics that cannot load (here: no fonts) halt with exit code 0, the
// reason on stderr, and the error report naming the procedure first.
TEST_F(AssetSteps, GraphicsThatCannotLoadHaltSayingWhy) {
  EXPECT_EXIT((vfs_shutdown(), init_graph_step()), ::testing::ExitedWithCode(0),
              ::testing::AllOf(::testing::Not(::testing::HasSubstr("Sanitizer")),
                               ::testing::HasSubstr("halts: Failed to load graphic(s): font /kvrruntime/")));
  // The child process wrote these lines, and the parent reads them after its exit. The first match
  // must be the InitGraph report, so the order of the messages is tested too.
  const std::vector<std::string> lines = log_with("Failed to load");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("InitGraph: Failed to load graphic(s). Halting."), std::string::npos) << lines[0];
}

TEST_F(AssetSteps, MapListReportsAMissingMinimapAndGoesOn) {
  list_map("Only", "maps/only/");
  write_host_file(dir.path + "maps/only/map.cfg", "minimap=gone.bmp\n");
  VKE_GetMaps();
  EXPECT_EQ(map_count, 1);
  EXPECT_EQ(map_names[0], "Only");
  // The map stays in the list without its picture, so a null minimap is a valid entry.
  EXPECT_EQ(map_minimaps[0], nullptr);
  EXPECT_EQ(error_box_shown, 1);
  EXPECT_EQ(error_box_text, "Loader: errmapl-mimap '/kvrruntime/maps/only/gone.bmp'");
  EXPECT_EQ(log_with("errmapl-mimap").size(), 2u);  // the trace and the box
}

TEST_F(AssetSteps, LoadMapRefusesASizeOtherThanTheCoresAndNamesMissingFiles) {
  list_map("Two", "maps/two/");
  write_host_file(dir.path + "maps/two/map.cfg", "sizex=9\nsizey=9\nmap=a\nblocks=b\nminimap=c\n");
  VKE_GetMaps();
  error_box_shown = 0;
  // The look-up ignores surrounding blanks and letter case, so " TWO " finds "Two". The files are
  // missing from the map's own folder as well, and the message names them under data/maps.
  EXPECT_FALSE(VKE_LoadMapByName(" TWO "));
  EXPECT_EQ(error_box_text, "Loader: errmapl-fnf /kvrruntime/data/maps/a, /kvrruntime/data/maps/b, "
                            "/kvrruntime/data/maps/c");
  // With the three files in the map's own folder the load gets past the missing-file check and
  // reaches the size check. Two of them can be empty because 9x9 is refused against 4 x 2.
  write_host_file(dir.path + "maps/two/a", "");
  write_host_file(dir.path + "maps/two/b", std::string(4096, '\1'));
  write_host_file(dir.path + "maps/two/c", "");
  EXPECT_FALSE(VKE_LoadMap(0));  // the core's map is 4 x 2
  EXPECT_EQ(game.map_width, 4);
  EXPECT_EQ(error_box_text, "Loader: errmapl 9x9");
  EXPECT_FALSE(VKE_LoadMapByName("three"));
  // Only index 0 is listed, so 1 is the first index past the end.
  EXPECT_FALSE(VKE_LoadMap(1));
}

TEST_F(AssetSteps, UnitTypesAreFoundTrimmedAndUnitsBindToTheirEntries) {
  // Types are numbered in the order they are added: tank is 0 and scout is 1.
  fixture_add_type({.name = "tank"});
  fixture_add_type({.name = "scout"});
  EXPECT_EQ(VKE_FindUnitType(" scout\t"), 1);
  EXPECT_EQ(VKE_FindUnitType("plane"), -1);
  grpcfg.UnitGraphSet = "mine";
  // The entry belongs to scout through the type named inside the file, not through the file's
  // name.
  write_host_file(dir.path + "kvmedia/units/mine/s.cfg", "\xD2\xE8\xEF=scout\n");  // "Тип"
  sysrec.unit_types_reloaded = 1;
  Loadeunitsdb();
  EXPECT_EQ(sysrec.unit_types_reloaded, 0);
  ASSERT_NE(eunitsdb[1], nullptr);
  const int32_t scout = fixture_unit("scout", 0, 0, 0);
  const int32_t tank = fixture_unit("tank", 1, 0, 0);
  game.game_state = 1;
  // Both units start with a wrong index, so the binding has to write each one: scout goes from 0
  // to 1, and tank, which has no graphics entry, from 1 to -1.
  game.units[scout]->graphics_index = 0;
  game.units[tank]->graphics_index = 1;
  bind_unit_graphics();
  EXPECT_EQ(game.units[scout]->graphics_index, 1);
  EXPECT_EQ(game.units[tank]->graphics_index, -1);
}

}  // namespace
