// The frame callback's painters by state, its overlays, the software cursor
// and the event routing: the real painters on SDL's dummy driver, seen
// through what they leave in their records and on the canvas, and the input
// handlers of the hook table recording what they are handed.
#include "frontend/platform/spine/frame_callback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/font_writer.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/sprites.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/spine/frame_overlays.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/spine/main_loop.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/platform/spine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

typspr cursor;

kvfont dot_font() {
  std::vector<font_glyph_ink> glyphs(256);
  for (font_glyph_ink& g : glyphs) g = {1, {1}};
  return make_font(1, 0, glyphs);
}

// The real painters draw; fonts of one-pixel glyphs make a text of n bytes a
// run of n pixels in its style's colour, and the input handlers record.
struct FrameTest : SpineTest {
  std::vector<kvfont> saved_fonts;
  bool saved_loaded = false;
  ptypspr saved_cursor = nullptr;
  void SetUp() override {
    SpineTest::SetUp();
    init_frontend_modules();
    record_frontend_hooks();
    OpenScreen(640, 480, 8, 0, "", nullptr, nullptr);
    saved_fonts = bitmap_fonts;
    saved_loaded = fonts_loaded;
    build_glyph_remap();
    bitmap_fonts.assign(7, dot_font());
    fonts_loaded = true;
    saved_cursor = cursor_sprs[0];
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
    cursor_sprs[0] = saved_cursor;
    bitmap_fonts = saved_fonts;
    fonts_loaded = saved_loaded;
    lang_table.clear();
    free_gui();
    hooks.ErrorBoxProc = kv_hooks{}.ErrorBoxProc;
    CloseDisplay();
    SpineTest::TearDown();
  }
  // The runs of pixels other than 0 on the screen, row by row: "x y length colour".
  Lines runs() const {
    Lines out;
    for (int32_t y = 0; y < screen_spr.height; ++y)
      for (int32_t x = 0; x < screen_spr.width;) {
        const uint8_t c = screen_spr.pixels[y * screen_spr.width + x];
        int32_t n = 1;
        while (x + n < screen_spr.width && screen_spr.pixels[y * screen_spr.width + x + n] == c) ++n;
        if (c != 0) out.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n) + " " + std::to_string(c));
        x += n;
      }
    return out;
  }
};

struct text_at {
  int32_t x, y, length, style;
};

// Texts as runs() sees them: the ink, and the drop shadow a pixel lower
// right for the styles that have one.
Lines text_runs(std::initializer_list<text_at> texts) {
  Lines out;
  const auto run = [&](int32_t x, int32_t y, int32_t n, int32_t c) {
    out.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n) + " " + std::to_string(c));
  };
  for (const text_at& t : texts) {
    run(t.x, t.y, t.length, text_styles[t.style].colour);
    if (text_styles[t.style].shadow != 0) run(t.x + 1, t.y + 1, t.length, text_styles[t.style].shadow);
  }
  return out;
}

// What one frame's painters leave in the records they keep: the backdrop
// painter takes the redraw request, the menu page painter both redraw flags
// and the player list the backdrop's, the widget painter the dirty mark of
// the label it draws, the frame's live part the minimap's, the in-game
// painter the view's centre, and the loading box its title on the canvas.
Lines frame_marks(plabel_type label) {
  for (plrtyp& p : game.players) p.view_x = 77;
  mapview.centre_x = 0;
  minimap_dirty = 1;
  loading_title = "ab";
  std::memset(screen_spr.pixels, 0, 640 * 480);
  FrameCallback(1.0, 0.02);
  Lines out;
  if (!redraw_requested()) out.push_back("backdrop");
  if (!bg_redraw) out.push_back(menu_redraw ? "player list" : "menu page");
  if (!label->dirty) out.push_back("widgets");
  if (!minimap_dirty) out.push_back("frame's live part");
  if (mapview.centre_x == 77) out.push_back("in-game view");
  if (screen_spr.pixels[(480 / 2 - 40 + 3 - 2) * 640 + 640 / 2 - 1] == text_styles[2].colour) out.push_back("loading box");
  return out;
}

TEST_F(FrameTest, EachStatePaintsWithItsPainters) {
  byteset every;
  every.bytes.fill(0xff);
  const plabel_type label = new_label_st(every, every, 600, 0, 0, 0, "l");
  EXPECT_EQ(frame_marks(label), (Lines{"backdrop", "menu page", "widgets"}));
  game.game_state = 1;
  EXPECT_EQ(frame_marks(label), (Lines{"backdrop", "widgets", "frame's live part", "in-game view"}));
  game.game_state = 2;
  EXPECT_EQ(frame_marks(label), (Lines{"backdrop", "player list", "widgets"}));
  game.game_state = 3;
  EXPECT_EQ(frame_marks(label), (Lines{"backdrop", "menu page", "widgets", "frame's live part"}));
  game.game_state = 9;
  EXPECT_EQ(frame_marks(label), Lines{});
  loading_active = 1;
  EXPECT_EQ(frame_marks(label), (Lines{"backdrop", "loading box"}));
  EXPECT_EQ(cursor_index, -1);
}

// The palette turns once its clock has passed a step, and starts the clock again.
TEST_F(FrameTest, TheFrameKeepsTheClocksAndTheSystemCursorSetting) {
  palette_clock = click_clock = 0;
  grpcfg.system_cursor = 0;
  for (int32_t i = 9; i <= 12; ++i) game_palette[i].r = static_cast<uint8_t>(i);
  const auto entry9 = [] { return game_palette[9].r; };
  FrameCallback(1.0, 0.125);
  FrameCallback(1.125, 0.125);
  EXPECT_EQ(ShowSystemCursor(-1), 0);
  EXPECT_EQ(palette_clock, 0.25);
  EXPECT_EQ(entry9(), 9);
  grpcfg.system_cursor = 1;
  FrameCallback(1.25, 0.125);
  EXPECT_EQ(ShowSystemCursor(-1), 1);
  EXPECT_EQ(palette_clock, 0.125);
  EXPECT_NE(entry9(), 9);
  EXPECT_EQ(click_clock, 0.375);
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
  const auto save_sevens = [] {
    cursor_save.pixels.assign(4, 7);
    cursor_save.x = cursor_save.y = 0;
    cursor_save.w = cursor_save.h = 2;
  };
  mouse_x = mouse_y = 300;
  save_sevens();
  game.game_state = 2;
  FrameCallback(0, 0.01);
  EXPECT_EQ(screen_spr.pixels[0], 0);
  save_sevens();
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
  cursor_sprs[0] = &cursor;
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
  // Each letter two pixels above where it is asked for, as interface texts are.
  EXPECT_EQ(runs(), text_runs({{550, 190, 1, 0}, {550, 230, 1, 0}, {550, 270, 1, 5}, {550, 310, 1, 0},
                               {550, 350, 1, 0}, {550, 390, 1, 0}, {550, 430, 1, 5}}));
}

TEST_F(FrameTest, TheErrorBoxIsDrawnAroundTheCentre) {
  ShowErrorBox("text", "title");
  DrawErrorBox(&screen_spr);
  // The title centred on x 365 at y 166; the text two pixels above its box line.
  EXPECT_EQ(runs(), text_runs({{363, 166, 5, 2}, {140, 207, 4, 0}}));
}

TEST_F(FrameTest, NetworkResultsOpenTheErrorBox) {
  lang_table = {{kv_str("err"), kv_str("<err>")}};
  sysrec.network_result_pending = 1;
  sysrec.network_result = 99;
  DrawNetStatus(&screen_spr);
  EXPECT_EQ(error_box_text, "Network: Subsystem not included in this build");
  EXPECT_EQ(error_box_title, "<err>");
  EXPECT_EQ(sysrec.network_result_pending, 0);
  // A finished server list update reads the saved games again: a choice
  // past the end of the (empty) list is dropped.
  save_selected = 3;
  sysrec.network_result_pending = 1;
  sysrec.network_request = 4;
  sysrec.network_result = 0;
  DrawNetStatus(&screen_spr);
  EXPECT_EQ(save_selected, -1);
  EXPECT_EQ(error_box_text, "Network: Failed to update sever info");
}

// The boxes stand where the layout's "FPS_box" and "UDC_box" elements put them.
TEST_F(FrameTest, FpsBoxesShowTheCountsWhenAsked) {
  show_fps = 1;
  fps_value = 31;
  int_elems[24] = int_elem_rec{10, 20, 60, 16, 1, 1};
  int_elems[25] = int_elem_rec{110, 20, 60, 16, 1, 1};
  pixels_drawn = 12345;
  DrawFpsBoxes(&screen_spr);
  int_elems[24] = int_elems[25] = int_elem_rec{};
  // Centred in each box, two pixels above its middle.
  EXPECT_EQ(runs(), text_runs({{37, 26, 6, 2}, {137, 26, 6, 2}}));
  EXPECT_EQ(kpixels_per_frame, 12);
}

// Frames of a long game add up to more than an int32 holds.
TEST_F(FrameTest, ThePixelCountStartsAgainEveryFrameWithoutTheFpsBoxes) {
  show_fps = 0;
  pixels_drawn = 2'000'000'000;
  DrawFpsBoxes(&screen_spr);
  EXPECT_EQ(pixels_drawn, 0);
  EXPECT_TRUE(runs().empty());
}

// The unit graphics' binding, which the in-game painter reaches up through
// the table, stands for any fault inside a frame.
TEST_F(FrameTest, AnErrorInAFrameEndsTheProgramWithCodeOne) {
  lang_table = {{kv_str("crerr"), kv_str("<crerr>")}, {kv_str("err"), kv_str("<err>")},
                {kv_str("errcont"), kv_str("<errcont>")}};
  game.game_state = 1;
  fe_hooks.bind_unit_graphics = [] { throw std::runtime_error("broken"); };
  EXPECT_EXIT((vfs_shutdown(), FrameCallback(0, 0.01)), ::testing::ExitedWithCode(1),
              ::testing::AllOf(::testing::Not(::testing::HasSubstr("Sanitizer")),
                               ::testing::HasSubstr("Korvan Ormis halts: Kvr: a frame could not be drawn\n")));
  EXPECT_EQ(log_with("Kvr"), Lines{"<err>| Kvr: <crerr><errcont>"});
  // A failed allocation is told as what it is.
  fe_hooks.bind_unit_graphics = [] { throw std::bad_alloc(); };
  EXPECT_EXIT((vfs_shutdown(), FrameCallback(0, 0.01)), ::testing::ExitedWithCode(1),
              ::testing::HasSubstr("Korvan Ormis halts: Kvr: out of memory\n"));
}

}  // namespace
