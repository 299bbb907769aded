// The menu screens and the set-up page's colour picker as whole frames of the
// real program on a copy of the default data and media sets: what a player
// sees of the map thumbnails, the richness and unit set marks, the options
// preview and the colour grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <string>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "core/persist/core_startup.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/prog_dir.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/pages/game_start.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "support/program_copy.h"
#include "frontend/view/play_start.h"
#include "support/test_support.h"

namespace {

constexpr int32_t screen_w = 640, screen_h = 480;

struct DataSetScreens : ::testing::Test {
  temp_dir dir;
  std::string saved_prog_dir;
  double clock = 1;

  void SetUp() override {
    use_program_copy(dir, saved_prog_dir);
    screen_width = screen_w;
    screen_height = screen_h;
    InitVKE();
    psysrec->autosave = 0;
    OpenScreen(screen_w, screen_h, 8, 0, "test", FrameCallback, EventCallback);
    InitLoad();
    touch_toolbar = 0;  // its letters would cover the page's right part
    // The software cursor is drawn at the pointer, wherever an earlier
    // case left it: in the top-left corner it covers no page's picture.
    mouse_x = mouse_y = 0;
  }
  void TearDown() override { leave_program_copy(saved_prog_dir); }
  void frame() {
    FrameCallback(clock, 0.02);
    clock += 0.02;
  }
  void show(int32_t page) {
    show_frame_menu(page, -1);
    frame();
  }
  // Pages stand in the middle of the screen, whatever size the settings gave it.
  int32_t x0(int32_t page_w) const { return screen_spr.width / 2 - page_w / 2; }
  int32_t y0(int32_t page_h) const { return screen_spr.height / 2 - page_h / 2; }
  uint8_t at(int32_t x, int32_t y) const { return screen_spr.pixels[x + y * screen_spr.width]; }
  // Pixels of the picture's rectangle (from (l, t) to (r, b) inside it) that
  // differ from the screen where the picture stands at (x, y).
  int32_t differing(ptypspr pic, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) const {
    int32_t n = 0;
    for (int32_t py = t; py <= b; ++py)
      for (int32_t px = l; px <= r; ++px) n += at(x + px, y + py) != pic->pixels[px + py * pic->width];
    return n;
  }
  // The share of the outline of a w x h rectangle at (x, y) in colour c
  // (labels and widgets drawn later may cover a little of it).
  double outline(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t c) const {
    int32_t n = 0;
    for (int32_t i = 0; i < w; ++i) n += (at(x + i, y) == c) + (at(x + i, y + h - 1) == c);
    for (int32_t j = 1; j < h - 1; ++j) n += (at(x, y + j) == c) + (at(x + w - 1, y + j) == c);
    return n / (2.0 * w + 2.0 * (h - 2));
  }
};

TEST_F(DataSetScreens, MapListShowsTheMapsPictures) {
  ASSERT_GE(map_count, 2);
  map_selected = 1;
  map_list_pos = 0;
  show(fm_maplist);
  const int32_t ox = x0(640), oy = y0(480);
  for (int32_t i = 0; i < std::min(map_count, 6); ++i) {
    const int32_t x = ox + 192 + 138 * (i % 3), y = oy + 52 + 138 * (i / 3);
    ptypspr pic = i == map_selected ? map_minimaps[static_cast<size_t>(i)] : map_minimaps_grey[static_cast<size_t>(i)];
    ASSERT_NE(pic, nullptr) << i;
    // Below the name and inside the corner marks.
    EXPECT_EQ(differing(pic, x, y, 12, 30, 100, 100), 0) << map_names[static_cast<size_t>(i)];
  }
  EXPECT_EQ(at(ox + 192 + 138, oy + 52), 1);  // a corner mark around the chosen map
  EXPECT_EQ(differing(map_minimaps[1], ox + 35, oy + 107, 0, 0, 111, 111), 0);
  // The chosen picture differs from its grey copy, so the player sees which.
  EXPECT_GT(differing(map_minimaps_grey[1], ox + 192 + 138, oy + 52, 12, 30, 100, 100), 0);
}

TEST_F(DataSetScreens, NewGameAndUnitSetPagesMarkTheChoices) {
  ASSERT_GE(map_count, 1);
  map_selected = 0;
  psysrec->rules.deposit_richness = {0, 2, 1, 0};
  show(fm_newgame);
  const int32_t ox = x0(640), oy = y0(480);
  EXPECT_EQ(differing(map_minimaps[0], ox + 262, oy + 79, 0, 0, 111, 111), 0);
  const int32_t rich[] = {2, 1, 0};
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t k = 0; k < 3; ++k) {
      const double share = outline(ox + 439 + 62 * k, oy + 334 + 30 * r, 64, 12, 255);
      if (k == rich[r]) EXPECT_GT(share, 0.8) << r << " " << k;
      else EXPECT_LT(share, 0.2) << r << " " << k;
    }

  ASSERT_FALSE(psysrec->unit_set_list.empty());
  const size_t last = psysrec->unit_set_list.size() - 1;
  psysrec->rules.unit_set = psysrec->unit_set_list[last];
  show(fm_unitset);
  EXPECT_GT(outline(ox + 50, oy + 92 + 15 * static_cast<int32_t>(last), 64, 12, 255), 0.8);
}

TEST_F(DataSetScreens, OptionsPageShowsThePreviewWithItsFog) {
  grpcfg.fog_of_war = 1;
  show(fm_options);
  const int32_t bx = x0(640) + 226, by = y0(480) + 274;
  EXPECT_GT(outline(bx - 1, by - 1, 186 + 2, 140 + 2, 1), 0.8);
  // The sample terrain picture fills the box.
  int32_t blank = 0;
  for (int32_t y = by; y < by + 140; ++y)
    for (int32_t x = bx; x < bx + 186; ++x) blank += at(x, y) == 0;
  EXPECT_LT(blank, 186 * 140 / 10);
  // Its right part shows darker with fog of war than without.
  std::vector<uint8_t> fogged;
  for (int32_t y = by; y < by + 140; ++y)
    for (int32_t x = bx + 150; x < bx + 186; ++x) fogged.push_back(at(x, y));
  grpcfg.fog_of_war = 0;
  frame();
  int32_t darker = 0;
  size_t i = 0;
  for (int32_t y = by; y < by + 140; ++y)
    for (int32_t x = bx + 150; x < bx + 186; ++x) {
      const crgb a = game_palette[fogged[i++]], b = game_palette[at(x, y)];
      darker += a.r + a.g + a.b < b.r + b.g + b.b;
    }
  EXPECT_GT(darker, 36 * 140 / 2);
}

TEST_F(DataSetScreens, SetUpPageShowsTheColourGrid) {
  ASSERT_GE(map_count, 1);
  map_selected = 0;
  VKE_InitGame();
  ASSERT_EQ(pgame->game_state, 3) << error_box_title << ": " << error_box_text;
  ASSERT_EQ(frame_menu_id, fm_plrsetup);
  frame();
  const int32_t ox = x0(400), oy = y0(422);
  const plrtyp& p = pgame->players[static_cast<size_t>(pgame->current_player)];
  EXPECT_EQ(at(ox + 100, oy + 125), p.colour_number);
  for (int32_t k : {0, 6, 7, 31, 32, 63, 64, 159, 160, 255}) {
    const bool offered = k <= 6 || (k >= 32 && k <= 63) || k >= 160;
    EXPECT_EQ(at(ox + 42 + 15 * (k % 16) + 1, oy + 217 + 10 * (k / 16) + 1), offered ? k : 0) << k;
  }
}

// The two dialogs over the map of a game in play, their words from the
// program's own language files.
TEST_F(DataSetScreens, ColourAndAllianceDialogsInPlay) {
  ASSERT_GE(map_count, 1);
  map_selected = 0;
  VKE_InitGame();
  ASSERT_EQ(pgame->game_state, 3) << error_box_title << ": " << error_box_text;
  // As the last set-up leaves them: every player sees every other in that
  // player's own colour; then play.
  start_play_seeing_all();
  const int32_t n = pgame->player_count;
  pmenus->dialog_id = dlg_colours;
  frame();
  const int32_t ox = x0(400), oy = y0(422);
  for (int32_t r = 0; r <= n; ++r)
    EXPECT_EQ(at(ox + 25, oy + 40 + 20 * r), r == 0 ? 160 : 170 + r - 1) << r;
  EXPECT_EQ(at(ox + 251, oy + 41), 0);      // the palette's first cell: entry 0
  EXPECT_EQ(at(ox + 251 + 15, oy + 41), 1);  // then entry 1

  pgame->players[0].alliances[1] = 1;
  pmenus->dialog_id = dlg_diplomacy;
  frame();
  ASSERT_NE(diplo_status[0][1], nullptr);
  EXPECT_EQ(diplo_status[0][1]->text, "Хочет союза"_cp);  // the default language's word
  EXPECT_EQ(diplo_status[0][1]->colour, 4);
  EXPECT_TRUE(diplo_status[0][1]->visible);
  EXPECT_FALSE(diplo_status[1][0]->visible);
  EXPECT_FALSE(diplo_checks[1][0]->enabled);
  // The status word of the current player's row is on the screen in colour 4.
  int32_t ink = 0;
  for (int32_t y = oy + 70; y < oy + 95; ++y)
    for (int32_t x = ox + 250; x < ox + 350; ++x) ink += at(x, y) == 4;
  EXPECT_GT(ink, 10);
}

}  // namespace
