/*
 * Loads the real data set for page tests and undoes it afterwards, and offers helpers that find
 * page corners, unit types and drawn texts. SetUp goes from screen to file system, log, rules,
 * units and clans, then the interface language, since the loaders read through the mounts.
 * TearDown restores the saved globals and leaves the base scene until last.
 */
#include "dataset_scene.h"

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/clans_file.h"
#include "core/persist/language_file.h"
#include "core/persist/rules_file.h"
#include "core/persist/sys_defaults.h"
#include "core/persist/unit_sets.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "foundation/vfs/vfs_tables.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/page_origins.h"

constexpr int32_t screen_w = 700, screen_h = 560;

void DataSetScene::SetUp() {
  FrameScene::SetUp();
  saved_hooks = ui_hooks;
  screen_width = screen_w, screen_height = screen_h;
  make_screen(screen_w, screen_h);
  clear_sysrec();
  // A failed ASSERT leaves SetUp at once and the test body is skipped, so no test runs on
  // half-loaded data.
  ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
  ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
  ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
  ASSERT_TRUE(vfs_mount(KO_APP_DIR, "/kvrruntime", "hostfs", false));
  ASSERT_TRUE(CreateLog(log_dir.path + "kvr.log"));
  SetSysDefaults();
  LoadRules();
  // The language must be chosen before Loadlang reads it.
  kv_assign(sysrec.language, "eng");
  Loadlang();
  game.rules = sysrec.rules;
  LoadUnitsDB();
  LoadClans();
  ASSERT_EQ(sysrec.clan_table.size(), 8u);
  saved_lingvo = path_lingvo;
  saved_language = grpcfg.language;
  path_lingvo = "kvmedia/lng";
  grpcfg.language = "eng";
  VKE_Loadlang();
  ASSERT_EQ(LangStr("pars-hits"), "Hits");
}

void DataSetScene::TearDown() {
  lang_table.clear();
  path_lingvo = saved_lingvo;
  grpcfg.language = saved_language;
  vfs_shutdown();
  clear_sysrec();
  ui_hooks = saved_hooks;
  FrameScene::TearDown();
}

void DataSetScene::origin() {
  int32_t page = 0;
  frame_origin(ox, oy, page);
}

int32_t DataSetScene::type_index(const std::string& name) const {
  const int32_t t = VKE_FindUnitType(name);
  // EXPECT rather than ASSERT, which cannot be used in a function returning a value; a missing
  // type is therefore still returned as a negative index.
  EXPECT_GE(t, 0) << name;
  return t;
}

bool DataSetScene::gui_text_at(int32_t x, int32_t y, const std::string& text, uint8_t colour) const {
  // Compares only the length of the run, not its letters: "Hits" matches any run of four pixels in
  // this colour.
  return run_at(x, y - 2, colour) == static_cast<int32_t>(text.size());
}

bool DataSetScene::gui_right_at(int32_t x, int32_t y, const std::string& text, uint8_t colour) const {
  // One pixel per byte makes the width the text size: "Hits" ending at x = 100 starts at 96.
  return gui_text_at(x - static_cast<int32_t>(text.size()), y, text, colour);
}
