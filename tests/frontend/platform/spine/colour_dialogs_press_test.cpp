// The colour settings dialog and the set-up page's colour picker drawn and
// then pressed: a press on any pixel of a cell that shows picks the colour it
// shows, and a press on a row's box picks that row.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/model/game_records.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/ui/input/mouse_down_dialogs.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/view/frame_fixture.h"
#include "frontend/view/screens/colour_dialogs.h"

namespace {

constexpr int32_t screen_w = 640, screen_h = 480;
// Dialogs of 400 x 422 sit in the middle of the screen.
constexpr int32_t dx0 = screen_w / 2 - 200, dy0 = screen_h / 2 - 211;
constexpr uint8_t unset = 99;  // not a selectable colour

struct ColourPresses : FrameScene {
  ui_hooks_rec saved_hooks = ui_hooks;
  frontend_hooks_rec saved_fe_hooks = fe_hooks;
  void SetUp() override {
    FrameScene::SetUp();
    screen_width = screen_w, screen_height = screen_h;
    install_button_actions();  // the page preparation the picker asks for, as the widget room installs it
    make_screen(screen_w, screen_h);
    game.player_count = 3;
    game.current_player = 0;
    for (int32_t p = 0; p < 3; ++p) {
      plrtyp& pl = game.players[static_cast<size_t>(p)];
      pl.present = 1;
      pl.kind = 1;
      pl.colour_indexes.assign(4, unset);
      pl.seen_colours.assign(4, crgb{});
    }
    colour_row = 0;
  }
  void TearDown() override {
    fe_hooks = saved_fe_hooks;
    ui_hooks = saved_hooks;
    colour_row = 0;
    FrameScene::TearDown();
  }
  uint8_t& chosen(int32_t row) { return game.players[0].colour_indexes[static_cast<size_t>(row)]; }
};

// Every coloured pixel of the palette, the shared edges of the cells too;
// colour 0 is entry 0 itself, pressed in the middle of its cell.
TEST_F(ColourPresses, APressOnAShownPaletteCellPicksItsColour) {
  menus.dialog_id = dlg_colours;
  colour_row = 2;
  draw_colours_dialog(&screen);
  int32_t pressed = 0;
  for (int32_t y = dy0 + 36; y < dy0 + 220; ++y)
    for (int32_t x = dx0 + 246; x < dx0 + 380; ++x) {
      const uint8_t shown = at(x, y);
      if (shown == 0) continue;
      chosen(2) = unset;
      colours_press(kf_lbutton, x, y, dx0, dy0);
      ASSERT_EQ(chosen(2), shown) << "x " << x - dx0 << " y " << y - dy0;
      ++pressed;
    }
  EXPECT_GE(pressed, 134 * 150);
  colours_press(kf_lbutton, dx0 + 257, dy0 + 45, dx0, dy0);
  EXPECT_EQ(chosen(2), 0);
  EXPECT_EQ(colour_row, 2);
}

// The middle of each row's box, framed when chosen, picks that row.
TEST_F(ColourPresses, APressOnARowsBoxPicksThatRow) {
  menus.dialog_id = dlg_colours;
  for (int32_t r = 0; r <= 3; ++r) {
    colour_row = r;
    make_screen(screen_w, screen_h);
    draw_colours_dialog(&screen);
    // Right of the swatches, whose frame marks the next player.
    const box_rec frame = box_of(255, dx0 + 40, dy0 + 30, dx0 + 220, dy0 + 120);
    ASSERT_GT(frame.count, 0) << r;
    colour_row = -1;
    colours_press(kf_lbutton, (frame.x1 + frame.x2) / 2, (frame.y1 + frame.y2) / 2, dx0, dy0);
    EXPECT_EQ(colour_row, r);
  }
}

// The picker's 256 cells, the non-selectable ones in colour 0: any shown
// pixel of a selectable cell picks it, the far edges of the last cells too.
TEST_F(ColourPresses, APressOnAShownPickerCellPicksItsColour) {
  const int32_t x0 = 100, y0 = 20;
  game.game_state = 3;
  bg_redraw = 0;
  draw_colour_picker(&screen, x0, y0);
  int32_t pressed = 0;
  for (int32_t y = y0 + 210; y < y0 + 385; ++y)
    for (int32_t x = x0 + 36; x < x0 + 290; ++x) {
      const uint8_t shown = at(x, y);
      if (shown == 0) continue;
      game.players[0].colour_number = unset;
      colour_grid_press(kf_lbutton, x, y, x0, y0);
      ASSERT_EQ(game.players[0].colour_number, shown) << "x " << x - x0 << " y " << y - y0;
      ++pressed;
    }
  EXPECT_GE(pressed, 134 * 150);
  EXPECT_EQ(at(x0 + 42 + 240, y0 + 217 + 160), 255);
}

}  // namespace
