// The frame callback's steps and painters by state, its overlays, the
// software cursor and the event routing, with the hook table recording what
// it is asked to do and the display on SDL's dummy driver.
#include "frontend/platform/spine/frame_callback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/sprites.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/spine/frame_overlays.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/spine/main_loop.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/spine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

typspr cursor;

struct FrameTest : SpineTest {
  void SetUp() override {
    SpineTest::SetUp();
    record_frontend_hooks();
    OpenScreen(640, 480, 8, 0, "", nullptr, nullptr);
    last_game_state = 0;
    last_frame_menu = frame_menu_id = fm_mainmenu;
    loading_active = 0;
    error_box_shown = 0;
    touch_toolbar = 0;
    show_fps = 0;
    cursor_index = 0;
    cursor_save = {};
    spine_calls.clear();
  }
  void TearDown() override {
    CloseDisplay();
    SpineTest::TearDown();
  }
  // The painters' calls of one frame, without the per-frame helpers.
  Lines frame_painters() {
    spine_calls.clear();
    FrameCallback(1.0, 0.02);
    Lines out;
    for (const std::string& c : spine_calls)
      if (c != "cycle_palette" && c != "invalidate_gui") out.push_back(c);
    return out;
  }
};

TEST_F(FrameTest, EachStatePaintsWithItsPainters) {
  const Lines menu = {"Draw_Framebase", "DrawFramemnu", "draw_gui"};
  EXPECT_EQ(frame_painters(), menu);
  game.game_state = 1;
  EXPECT_EQ(frame_painters(), Lines{"DrawGameState"});
  game.game_state = 2;
  EXPECT_EQ(frame_painters(), (Lines{"Draw_Framebase", "draw_etmnu", "draw_gui"}));
  game.game_state = 3;
  EXPECT_EQ(frame_painters(), (Lines{"Draw_Framebase", "Draw_Framedyn", "DrawFramemnu", "draw_gui"}));
  game.game_state = 9;
  EXPECT_EQ(frame_painters(), Lines{});
  loading_active = 1;
  EXPECT_EQ(frame_painters(), (Lines{"Draw_Framebase", "Draw_Framedyn", "draw_loading_box"}));
  EXPECT_EQ(cursor_index, -1);
}

TEST_F(FrameTest, TheFrameKeepsTheClocksAndTheSystemCursorSetting) {
  palette_clock = click_clock = 0;
  grpcfg.system_cursor = 0;
  FrameCallback(1.0, 0.25);
  FrameCallback(1.25, 0.25);
  EXPECT_EQ(ShowSystemCursor(-1), 0);
  EXPECT_EQ(palette_clock, 0.5);
  EXPECT_EQ(click_clock, 0.5);
  grpcfg.system_cursor = 1;
  FrameCallback(1.5, 0.25);
  EXPECT_EQ(ShowSystemCursor(-1), 1);
}

TEST_F(FrameTest, AStateChangeClearsTheCanvasAndMarksEverything) {
  std::memset(screen_spr.pixels, 9, 640 * 480);
  clear_redraw();
  bg_redraw = menu_redraw = 0;
  EXPECT_FALSE(BeginFrame(&screen_spr, 0.5, 0.01));  // the first menu frame is no change
  EXPECT_EQ(screen_spr.pixels[0], 9);
  EXPECT_EQ(frame_time, 0.5);
  EXPECT_EQ(frame_delta, 0.01);
  game.game_state = 3;
  clear_redraw();
  bg_redraw = menu_redraw = 0;
  EXPECT_TRUE(BeginFrame(&screen_spr, 0.6, 0.01));
  for (int i = 0; i < 640 * 480; i += 997) ASSERT_EQ(screen_spr.pixels[i], 0);
  EXPECT_EQ(bg_redraw + menu_redraw + redraw_requested(), 3);
  EXPECT_FALSE(BeginFrame(&screen_spr, 0.7, 0.01));
}

TEST_F(FrameTest, ComingBackFromInactiveRedrawsEverything) {
  reactivated = 1;
  units_dirty = map_dirty = 0;
  BeginFrame(&screen_spr, 0, 0.01);
  EXPECT_EQ(reactivated, 0);
  EXPECT_EQ(units_dirty + map_dirty, 2);
}

TEST_F(FrameTest, TheCursorAreaIsNotRestoredOnTheFrameThatEntersHandover) {
  cursor_save.pixels.assign(4, 7);
  cursor_save.x = cursor_save.y = 0;
  cursor_save.w = cursor_save.h = 2;
  game.game_state = 2;
  FrameCallback(0, 0.01);
  EXPECT_EQ(screen_spr.pixels[0], 0);
  FrameCallback(0, 0.01);
  EXPECT_EQ(screen_spr.pixels[0], 7);
}

TEST(Backdrop, ByStateAndPage) {
  struct row {
    int32_t state, menu;
    uint8_t loading;
    int32_t want;
  };
  for (const row& r : {row{0, fm_newgame, 0, 6}, row{0, fm_options, 0, 5}, row{0, fm_mainmenu, 0, 1},
                       row{0, fm_unitset, 0, 6}, row{0, fm_loadgame, 0, 7}, row{0, fm_maplist, 0, 3},
                       row{1, fm_loadgame, 0, 1}, row{2, fm_mainmenu, 0, 3}, row{3, fm_clansel, 0, 4},
                       row{3, fm_shop, 0, 10}, row{3, fm_plrsetup, 0, 3}, row{1, fm_mainmenu, 1, 2}})
    EXPECT_EQ(ChooseBackdrop(r.state, r.menu, r.loading), r.want) << r.state << " " << r.menu;
}

TEST_F(FrameTest, EventsReachTheirHandlers) {
  EventCallback(ev_keydown, 0, 0, 97, kf_shift);
  EventCallback(ev_keyup, 0, 0, 97, 0);
  EventCallback(ev_mousemove, 3, 4, 0, kf_lbutton);
  EventCallback(ev_mousedown, 3, 4, 0, kf_lbutton);
  EventCallback(ev_mousedown, 3, 4, 0, kf_wheelup | kf_wheeldown);
  EventCallback(ev_mousedown, 3, 4, 0, kf_wheeldown);
  click_clock = 5;
  EventCallback(ev_mouseup, 3, 4, 0, 0);
  EventCallback(2, 0, 0, 0, 0);
  EventCallback(8, 0, 0, 0, 0);
  EXPECT_EQ(spine_calls, (Lines{"kv_keydown 97 1", "KeyUp 97 0", "MouseMove 512 3 4", "MouseDown 512 3 4",
                                "MWheel -1 24576", "MWheel 1 16384", "MouseUp 0 3 4"}));
  EXPECT_EQ(click_clock, 0);
}

TEST_F(FrameTest, WhileLoadingOnlyQuitGetsThrough) {
  loading_active = 1;
  exit_requested = 0;
  EventCallback(ev_keydown, 0, 0, 97, 0);
  EventCallback(ev_mousedown, 1, 1, 0, kf_lbutton);
  EXPECT_TRUE(spine_calls.empty());
  EventCallback(ev_quit, 0, 0, 0, 0);
  EXPECT_EQ(exit_requested, 1);
  exit_requested = 0;
}

ptypspr the_cursor(int32_t index) { return index == 0 ? &cursor : nullptr; }

// Where a cursor of the width lands for a pointer at (100, 100).
std::pair<int32_t, int32_t> cursor_place(int32_t w, int32_t h) {
  ClearSprite(&cursor);
  cursor.width = w;
  cursor.height = h;
  cursor.pixels = sprite_pixels_new(w, h);
  std::memset(cursor.pixels, 3, static_cast<size_t>(w) * h);
  cursor.loaded = 1;
  mouse_x = mouse_y = 100;
  std::memset(screen_spr.pixels, 0, 640 * 480);
  DrawSoftwareCursor(&screen_spr);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x)
      if (screen_spr.pixels[y * 640 + x] == 3) return {x, y};
  return {-1, -1};
}

TEST_F(FrameTest, TheCursorsHotSpotFollowsItsWidth) {
  fe_hooks.cursor_sprite = the_cursor;
  EXPECT_EQ(cursor_place(25, 30), std::make_pair(88, 88));
  EXPECT_EQ(cursor_place(16, 16), std::make_pair(100, 100));
  EXPECT_EQ(cursor_place(40, 20), std::make_pair(80, 90));
  EXPECT_EQ(cursor_save.x, 80);
  EXPECT_EQ(cursor_save.w, 40);
  cursor_index = -1;
  EXPECT_EQ(cursor_place(16, 16), std::make_pair(-1, -1));
  ClearSprite(&cursor);
}

TEST_F(FrameTest, TheSavedCursorAreaIsClippedAndPutBack) {
  for (int i = 0; i < 640 * 480; ++i) screen_spr.pixels[i] = static_cast<uint8_t>(i % 251);
  const std::vector<uint8_t> before(screen_spr.pixels, screen_spr.pixels + 640 * 480);
  SaveCursorArea(&screen_spr, -5, -3, 20, 10);
  EXPECT_EQ(cursor_save.x, 0);
  EXPECT_EQ(cursor_save.y, 0);
  EXPECT_EQ(cursor_save.w, 15);
  EXPECT_EQ(cursor_save.h, 7);
  std::memset(screen_spr.pixels, 0, 640 * 480);
  RestoreCursorArea(&screen_spr);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 15; ++x) ASSERT_EQ(screen_spr.pixels[y * 640 + x], before[y * 640 + x]);
  EXPECT_EQ(screen_spr.pixels[7 * 640], 0);
  SaveCursorArea(&screen_spr, 630, 475, 20, 10);
  EXPECT_EQ(cursor_save.w, 10);
  EXPECT_EQ(cursor_save.h, 5);
  SaveCursorArea(&screen_spr, 700, 10, 20, 10);
  EXPECT_EQ(cursor_save.w, 0);
}

TEST_F(FrameTest, ToolbarLettersShowTheToolbarsModifiers) {
  touch_toolbar = 1;
  toolbar_flags = kf_shift | kf_rbutton;
  DrawToolbarLetters(&screen_spr);
  EXPECT_EQ(spine_calls, (Lines{"GuiText 550 192 T 0", "GuiText 550 232 Z 0", "GuiText 550 272 S 5",
                                "GuiText 550 312 C 0", "GuiText 550 352 A 0", "GuiText 550 392 L 0",
                                "GuiText 550 432 R 5"}));
}

TEST_F(FrameTest, TheErrorBoxIsDrawnAroundTheCentre) {
  ShowErrorBox("text", "title");
  DrawErrorBox(&screen_spr);
  EXPECT_EQ(spine_calls, (Lines{"Centered 365 166 title 2", "TextBox 140 209 500 259 text 0"}));
}

TEST_F(FrameTest, NetworkResultsOpenTheErrorBox) {
  fe_hooks.LangStr = [](const std::string& k) { return "<" + k + ">"; };
  sysrec.network_result_pending = 1;
  sysrec.network_result = 99;
  DrawNetStatus(&screen_spr);
  EXPECT_EQ(error_box_text, "Network: Subsystem not included in this build");
  EXPECT_EQ(error_box_title, "<err>");
  EXPECT_EQ(sysrec.network_result_pending, 0);
  sysrec.network_result_pending = 1;
  sysrec.network_request = 4;
  sysrec.network_result = 0;
  DrawNetStatus(&screen_spr);
  EXPECT_EQ(spine_calls, Lines{"PrepareScreen 0 15 0"});
  EXPECT_EQ(error_box_text, "Network: Failed to update sever info");
}

TEST_F(FrameTest, FpsBoxesShowTheCountsWhenAsked) {
  show_fps = 1;
  fps_value = 31;
  fe_hooks.layout_box = [](int32_t e, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    x = 10 + 100 * e, y = 20, w = 60, h = 16;
    return true;
  };
  pixels_drawn = 12345;
  DrawFpsBoxes(&screen_spr);
  EXPECT_EQ(spine_calls, (Lines{"Centered 40 26 FPS=31 2", "Centered 140 26 UDC=12 2"}));
  EXPECT_EQ(kpixels_per_frame, 12);
}

// Frames of a long game add up to more than an int32 holds.
TEST_F(FrameTest, ThePixelCountStartsAgainEveryFrameWithoutTheFpsBoxes) {
  show_fps = 0;
  pixels_drawn = 2'000'000'000;
  DrawFpsBoxes(&screen_spr);
  EXPECT_EQ(pixels_drawn, 0);
  EXPECT_TRUE(spine_calls.empty());
}

TEST_F(FrameTest, AnErrorInAFrameEndsTheProgramWithCodeOne) {
  fe_hooks.LangStr = [](const std::string& k) { return "<" + k + ">"; };
  fe_hooks.draw_gui = [](ptypspr) { throw std::runtime_error("broken"); };
  EXPECT_EXIT((vfs_shutdown(), FrameCallback(0, 0.01)), ::testing::ExitedWithCode(1),
              ::testing::AllOf(::testing::Not(::testing::HasSubstr("Sanitizer")),
                               ::testing::HasSubstr("Korvan Ormis halts: Kvr: a frame could not be drawn\n")));
  EXPECT_EQ(log_with("Kvr"), Lines{"<err>| Kvr: <crerr><errcont>"});
  // A failed allocation is told as what it is.
  fe_hooks.draw_gui = [](ptypspr) { throw std::bad_alloc(); };
  EXPECT_EXIT((vfs_shutdown(), FrameCallback(0, 0.01)), ::testing::ExitedWithCode(1),
              ::testing::HasSubstr("Korvan Ormis halts: Kvr: out of memory\n"));
}

}  // namespace
