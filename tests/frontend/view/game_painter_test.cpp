/*
 * Tests the per-frame work of the play view: raising redraw flags, stepping zoom and scroll,
 * composing the map window and choosing the pointer. The fixture builds a small map and runs the
 * flag update until it is quiet, so that a test sees the changes it makes itself. Flags, menus,
 * keys and hooks are globals: a test sets them, runs a step and reads the globals back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/frame_overlays.h"
#include "frontend/platform/core_records.h"
#include "frontend/platform/display.h"
#include "frontend/platform/frontend_hooks.h"
#include "frontend/platform/program_entry.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/view/game_painter.h"
#include "frontend/view/map_window.h"
#include "frontend/view/resource_overlay.h"
#include "view_fixture.h"

namespace {

struct Painter : ViewTest {
  void SetUp() override {
    ViewTest::SetUp();
    make_map(64, 64, 4, 3);
    set_field(0, 0, 32, 24);
    game.players[0].view_x = 32;
    game.players[0].view_y = 32;
    // Settle the flags' memory of earlier frames.
    UpdateRedrawFlags();
    UpdateRedrawFlags();
    UpdateRedrawFlags();
  }
  // The update is judged from zero: a flag raised in one frame must not still read as set in the
  // next.
  void clear_flags() { redraw_flag = map_dirty = map_scrolled = units_dirty = utinfo_dirty = minimap_dirty = 0; }
  // One frame's flags: units_dirty, map_dirty, utinfo_dirty, redraw_flag.
  std::string frame() {
    clear_flags();
    UpdateRedrawFlags();
    return std::to_string(units_dirty) + std::to_string(map_dirty) + std::to_string(utinfo_dirty) +
           std::to_string(redraw_flag);
  }
};

// The last step is step_index 3 of step_count 4; index 1 raises nothing although the unit is
// moving. The last-step frame is dirty, and so are the two after moving drops to 0, before the
// flags fall quiet.
TEST_F(Painter, UnitFinishingItsPathDirtiesThreeFrames) {
  const int32_t u = add_unit(0, 3, 3, 1);
  EXPECT_EQ(frame(), "1111");  // the unit count changed
  EXPECT_EQ(frame(), "0000");
  game.units[static_cast<size_t>(u)]->moving = 1;
  game.units[static_cast<size_t>(u)]->step_count = 4;
  game.units[static_cast<size_t>(u)]->step_index = 1;  // more steps to come
  EXPECT_EQ(frame(), "0000");
  game.units[static_cast<size_t>(u)]->step_index = 3;  // the last step
  EXPECT_EQ(frame(), "1111");
  game.units[static_cast<size_t>(u)]->moving = 0;
  EXPECT_EQ(frame(), "1111");
  EXPECT_EQ(frame(), "1111");
  EXPECT_EQ(frame(), "0000");
  EXPECT_EQ(units_redraw, 1);
  EXPECT_EQ(frame_dirty, 1);  // units_redraw is set every frame
}

TEST_F(Painter, SelectionChangeAndMinimapFlag) {
  const int32_t u = add_unit(0, 3, 3, 1);
  frame();
  game.players[0].selection = {u};
  EXPECT_EQ(frame(), "1111");
  EXPECT_EQ(frame(), "0000");
  psysrec->minimap_redraw = 1;
  frame();
  EXPECT_EQ(minimap_dirty, 1);
  EXPECT_EQ(psysrec->minimap_redraw, 0);
  // The update is called directly here because frame() would zero map_scrolled before the update
  // could see it.
  map_scrolled = 1;
  UpdateRedrawFlags();
  EXPECT_EQ(units_dirty, 1);
  EXPECT_EQ(map_dirty, 1);
}

// Each step adds 6 / 31, about 0.19, so fifteen steps take the zoom from 1 to about 3.90, well
// below the max_zoom of 10.
TEST_F(Painter, HeldZoomKeysRaiseTheZoomAtSixUnitsASecond) {
  mapview.max_zoom = 10;
  game.players[0].zoom = 1;
  key_zoom_out = 1;
  for (int32_t f = 0; f < 15; ++f) ScrollZoomStep(1.0 / 31);
  key_zoom_out = 0;
  EXPECT_NEAR(game.players[0].zoom, 1 + 15 * 6.0 / 31, 1e-4);
  EXPECT_DOUBLE_EQ(view_zoom, game.players[0].zoom);
}

TEST_F(Painter, HeldScrollMovesSixtyHalfTilesASecondOnScreen) {
  game.players[0].zoom = 1;
  // This step runs before the scroll key is held, so x is read after the view has been brought to
  // zoom 1.
  ScrollZoomStep(0.01);
  const int16_t x = game.players[0].view_x;
  key_scroll_right = 1;
  ScrollZoomStep(0.5);
  key_scroll_right = 0;
  EXPECT_EQ(game.players[0].view_x, x + 60);  // 2 pixels x 0.5 s x 60
  EXPECT_EQ(mapview.centre_x, game.players[0].view_x);
}

TEST_F(Painter, FrameComposesTerrainAndClearsWithTheFrameHidden) {
  std::vector<std::string> calls;
  // Only a lambda without captures converts to a plain function pointer, so the hooks reach the
  // local list through this static pointer.
  static std::vector<std::string>* seen = nullptr;
  seen = &calls;
  const frontend_hooks_rec saved = fe_hooks;
  fe_hooks.draw_units = [](ptypspr) { seen->push_back("draw_units"); };
  fe_hooks.DrawGameMnu = [](ptypspr) { seen->push_back("DrawGameMnu"); };
  fe_hooks.draw_gui = [](ptypspr) { seen->push_back("draw_gui"); };
  fe_hooks.Draw_Framebase = [](ptypspr, uint8_t) { seen->push_back("Draw_Framebase"); };
  typspr screen;
  screen.pixels = sprite_pixels_new(40, 30);
  screen.width = 40, screen.height = 30;
  set_field(4, 3, 32, 24);
  for (int32_t i = 0; i < 40 * 30; ++i) screen.pixels[i] = 200;
  map_dirty = 1;
  DrawGameState(&screen, 0, 0.03);
  EXPECT_EQ(calls, (std::vector<std::string>{"draw_units", "Draw_Framebase", "DrawGameMnu", "draw_gui"}));
  EXPECT_EQ(screen.pixels[0], 200);  // outside the field
  // The field starts at (4, 3) on a canvas 40 wide, so index 4 + 3 * 40 = 124 shows the first
  // terrain pixel.
  EXPECT_EQ(screen.pixels[4 + 3 * 40], terrain_canvas.pixels[0]);
  EXPECT_EQ(mapview.centre_x, game.players[0].view_x);
  frame_hidden = 1;
  redraw_flag = 1;
  // With the frame hidden, the pending redraw is used up and pixel (0, 0), outside the field, goes
  // from 200 to 0.
  DrawMapWindow(&screen);
  EXPECT_EQ(redraw_flag, 0);
  EXPECT_EQ(screen.pixels[0], 0);
  // The lambdas write through seen into a list that dies with this test, so the saved hooks must
  // go back.
  fe_hooks = saved;
  std::free(screen.pixels);
}

TEST_F(Painter, PointerFollowsTheCursorStatesAndThePlainPointerWinsOutside) {
  gamefield_x = 0, gamefield_y = 0, gamefield_w = 100, gamefield_h = 100;
  struct Case {
    void (*set)();
    int32_t x, cursor;
  };
  // The cases with two states fix the priority: curs_select beats mode_load (1, not 4) and
  // curs_fire beats mode_repair (7). An x of 150 lies outside the 100-wide field, and there, as
  // with a dialog open, the result is 0 even with curs_fire set.
  const Case cases[] = {
      {[] {}, 50, 6},
      {[] { menus.curs_select = 1; }, 50, 1},
      {[] { menus.mode_load = 1; }, 50, 4},
      {[] { menus.mode_load = 1, menus.curs_select = 1; }, 50, 1},
      {[] { menus.mode_repair = 1, menus.curs_fire = 1; }, 50, 7},
      {[] { menus.mode_steal = 1; }, 50, 14},
      {[] { menus.curs_nogo = 1; }, 50, 5},
      {[] { menus.curs_fire = 1; }, 150, 0},
      {[] { menus.curs_fire = 1, menus.dialog_id = 3; }, 50, 0},
  };
  for (const Case& c : cases) {
    // Each set only raises its own states, so those of the case before must be cleared first.
    clear_menus();
    c.set();
    mouse_x = c.x, mouse_y = 50;
    ChoosePointer();
    EXPECT_EQ(cursor_index, c.cursor) << c.x;
  }
}

TEST_F(Painter, InstalledAsThePlayPainter) {
  const frontend_hooks_rec saved = fe_hooks;
  install_map_view_hooks();
  EXPECT_EQ(fe_hooks.DrawGameState, &DrawGameState);
  // The list names the hooks still at their default, so a count of 0 means the installer filled
  // that entry.
  const std::vector<std::string> unset = frontend_hooks_at_default();
  EXPECT_EQ(std::count(unset.begin(), unset.end(), "DrawGameState"), 0);
  EXPECT_EQ(std::count(unset.begin(), unset.end(), "cycle_palette"), 0);
  fe_hooks = saved;
}

}  // namespace
