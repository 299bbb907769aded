// The shell: trace lines, the error box, the three error paths with their
// pictures and exit codes, leaving a game, and the loading box lines.
#include "frontend/platform/services/shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "core/model/game_records.h"
#include "foundation/text/cp1251.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/redraw_flags.h"
#include "spine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

struct Shell : SpineTest {
  void TearDown() override {
    lang_table.clear();
    SpineTest::TearDown();
  }
};

// The language table with the two words of the error paths.
void translate_error_words() {
  lang_table = {langtyp{kv_str("err"), kv_str("<err>")}, langtyp{kv_str("stderr"), kv_str("<stderr>")}};
}

// The child of a death test ends without unwinding: the mounts go first so
// that the leak check at its exit sees none of them.
void without_mounts() { vfs_shutdown(); }
// The exit code is the program's own, not a sanitizer's report.
const auto clean_exit = ::testing::Not(::testing::HasSubstr("Sanitizer"));

TEST_F(Shell, TraceAndTheErrorBoxWriteTheLog) {
  Trace(nullptr, "no tag");
  Trace(tag_vke, "plain");
  ShowErrorBox("line one&line two", "Title");
  EXPECT_EQ(error_box_shown, 1);
  EXPECT_EQ(error_box_title, "Title");
  EXPECT_EQ(error_box_text, "line one&line two");
  EXPECT_EQ(log_lines(), (Lines{"|no tag", "VKE|plain", "Title| line one&line two"}));
}

TEST_F(Shell, ReportErrorSavesTheErrorPictureAndGoesOn) {
  translate_error_words();
  OpenScreen(16, 8, 8, 0, "", nullptr, nullptr);
  std::memset(screen_spr.pixels, 5, 16 * 8);
  ReportError(tag_loadsav, "LoadInt", "Default interface was not found. Halting.");
  CloseDisplay();
  EXPECT_EQ(log_lines(), (Lines{"VKELoadSav|<stderr> LoadInt: Default interface was not found. Halting.",
                                "<err>| VKELoadSav: <stderr> LoadInt: Default interface was not found. Halting."}));
  const std::string bmp = read_host_file(dir.path + "error.bmp");
  ASSERT_GT(bmp.size(), 54u + 1024u + 16u * 8u - 1u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<uint8_t>(bmp[bmp.size() - 1]), 5);
}

TEST_F(Shell, APictureOfNoScreenIsNotWritten) {
  EXPECT_FALSE(SaveScreenBMP("/kvrruntime/shot.bmp"));
  EXPECT_EQ(read_host_file(dir.path + "shot.bmp"), "");
  EXPECT_EQ(log_with("shot.bmp").size(), 1u);
}

TEST_F(Shell, FatalErrorEndsWithCodeOne) {
  translate_error_words();
  EXPECT_EXIT((without_mounts(), FatalError(tag_sound, "DoShSnd")), ::testing::ExitedWithCode(1),
              ::testing::AllOf(clean_exit, ::testing::HasSubstr("Korvan Ormis halts: VKESound: <stderr> DoShSnd\n")));
  EXPECT_EQ(log_with("DoShSnd"),
            (Lines{"VKESound|<stderr> DoShSnd", "<err>| VKESound: <stderr> DoShSnd"}));
  // No display was open: no crash picture, and the log says so.
  EXPECT_EQ(read_host_file(dir.path + "crash.bmp"), "");
  EXPECT_EQ(log_with("crash.bmp").size(), 1u);
}

// A routine that runs out of memory halts saying so.
TEST_F(Shell, AGuardedRoutineOutOfMemoryHaltsSayingSo) {
  translate_error_words();
  EXPECT_EXIT((without_mounts(), fe_guard_void(tag_vke, "LoadInt", [] { throw std::bad_alloc(); })),
              ::testing::ExitedWithCode(1),
              ::testing::HasSubstr("Korvan Ormis halts: VKE: <stderr> LoadInt: out of memory\n"));
}

TEST_F(Shell, ResetProgSavesAndShutsDownWithCodeZero) {
  record_frontend_hooks();
  EXPECT_EXIT((without_mounts(), ResetProg()), ::testing::ExitedWithCode(0), clean_exit);
  const Lines lines = log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "VKE|Graphics closed.");
  EXPECT_NE(lines.back().find(std::string("Ок"_cp)), std::string::npos);
}

// A GUI strip and a unit graphics entry, as the start-up loads them.
void load_graphics() {
  typuspr& strip = gui_strips[0];
  typspr frame;
  frame.pixels = sprite_pixels_new(4, 4);
  frame.width = frame.height = 4;
  frame.loaded = 1;
  strip.frames.push_back(frame);
  strip.count = 1;
  strip.loaded = 1;
  eunitsdb.push_back(new typeunitsdb);
}

// The graphics are freed before the halt: left allocated they end the
// sanitized program with a leak report instead of code 0.
TEST_F(Shell, ResetProgFreesTheGraphicsBeforeTheHalt) {
  record_frontend_hooks();
  load_graphics();
  EXPECT_EXIT((without_mounts(), ResetProg()), ::testing::ExitedWithCode(0), clean_exit);
  FreeFrontEnd();
  EXPECT_EQ(gui_strips[0].loaded, 0);
  EXPECT_TRUE(gui_strips[0].frames.empty());
  EXPECT_TRUE(eunitsdb.empty());
  EXPECT_EQ(spine_calls, (Lines{"freemaps_hook", "free_gui"}));
}

TEST_F(Shell, ResetProgThatFailsEndsWithCodeOne) {
  fe_hooks.savesetup_hook = [] { throw std::runtime_error("disk full"); };
  EXPECT_EXIT((without_mounts(), ResetProg()), ::testing::ExitedWithCode(1), clean_exit);
  EXPECT_EQ(log_with("ResetProg").size(), 2u);
}

TEST_F(Shell, HaltGameLeavesPlayForTheMainMenu) {
  record_frontend_hooks();
  game.game_state = 1;
  frame_menu_id = fm_shop;
  loading_active = 1;
  loading_progress = 0.5f;
  loading_lines[5] = "left";
  clear_redraw();
  VKE_HaltGame();
  EXPECT_EQ(spine_calls, (Lines{"clear_cell_tables", "freemaps_hook", "core HaltGame", "reset_map_choice",
                                "resetgui_hook"}));
  EXPECT_EQ(log_lines(), (Lines{"VKE|", "VKE|Game mode closed", "VKE|Graphics PostCleanup"}));
  EXPECT_EQ(frame_menu_id, fm_mainmenu);
  EXPECT_EQ(loading_active, 0);
  EXPECT_EQ(loading_progress, 0.0f);
  EXPECT_EQ(loading_lines[5], "");
  EXPECT_EQ(redraw_requested(), 1);
}

TEST_F(Shell, HaltGameOutsidePlayWritesNoLines) {
  record_frontend_hooks();  // a hook left at its default would report itself
  game.game_state = 0;
  VKE_HaltGame();
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Shell, RequestExitAndTheMapTest) {
  exit_requested = 0;
  RequestExit();
  EXPECT_EQ(exit_requested, 1);
  exit_requested = 0;
  EXPECT_FALSE(IsOnMap(-1, 0));
  EXPECT_FALSE(IsOnMap(4, 0));
  EXPECT_FALSE(IsOnMap(0, 2));
  EXPECT_TRUE(IsOnMap(3, 1));
}

TEST_F(Shell, TheLoadingBoxKeepsTheLastSixLines) {
  ClearLoadingBox();
  for (int i = 1; i <= 7; ++i) AddLoadingLine("step " + std::to_string(i));
  EXPECT_EQ(loading_lines[0], "step 2");
  EXPECT_EQ(loading_lines[5], "step 7");
  EXPECT_EQ(log_lines().size(), 7u);
  EXPECT_EQ(log_lines().back(), "VKEInit|step 7");
  SetLoadingProgress(0.25f);
  EXPECT_EQ(loading_progress, 0.25f);
  ClearLoadingBox();
  EXPECT_EQ(loading_lines[5], "");
  EXPECT_EQ(loading_progress, 0.0f);
}

}  // namespace
