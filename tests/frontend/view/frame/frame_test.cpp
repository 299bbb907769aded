#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/frame/frame_live.h"
#include "frontend/view/frame_fixture.h"
#include "frontend/view/map/game_painter.h"

namespace {

// Colours of the text styles the frame uses (ink, the one-pixel font).
constexpr uint8_t ink0 = 162, ink2 = 1, ink4 = 163, ink5 = 5, ink15 = 162, ink16 = 163, ink17 = 162;

// A 200 x 120 screen with frame pictures of distinct sizes, the button
// strips (toggle 70/71, Center 72/73, Lock 74/75, End turn 76/77) and the
// elements of the frame away from the border.
struct Frame : FrameScene {
  pallette3 saved_palette{};
  void SetUp() override {
    FrameScene::SetUp();
    std::copy(game_palette, game_palette + 256, saved_palette);
    make_screen(200, 120);
    const int32_t sizes[][3] = {{0, 8, 6}, {1, 30, 4}, {2, 6, 8}, {3, 5, 7}, {4, 4, 9},
                                {5, 7, 5}, {6, 20, 3}, {7, 9, 6}, {11, 4, 4}};
    for (const auto& s : sizes) frame_pic(s[0], s[1], s[2]);
    strip(17, 2, 10, 6, 70);
    strip(25, 2, 8, 8, 72);
    strip(26, 2, 8, 8, 74);
    strip(27, 2, 20, 10, 76);
    for (int32_t i = 0; i < 12; ++i) element(ie_ut0 + i, 40 + 12 * i, 30, 10, 6);
    element(ie_zoom_slider, 40, 50, 100, 4);
    element(ie_lock_btn, 40, 60, 8, 8);
    element(ie_center_btn, 60, 60, 8, 8);
    element(ie_end_turn_box, 80, 60, 20, 10);
    element(ie_file_btn, 110, 60, 20, 8);
    element(ie_options_btn, 140, 60, 20, 8);
    element(ie_unit_view_box, 40, 80, 40, 30);
    element(ie_unit_view_name_box, 90, 80, 40, 8);
    element(ie_unit_name_box, 90, 92, 60, 8);
    element(ie_turn_num_box, 140, 80, 20, 8);
    element(ie_player_num_box, 140, 100, 40, 8);
    element(ie_stats_box, 100, 70, 80, 20);
    mapview.max_zoom = 5;
    game.players[0].zoom = 3;
    game.game_state = 1;
    request_redraw();
  }
  void TearDown() override {
    std::copy(saved_palette, saved_palette + 256, game_palette);
    loading_active = 0;
    mem_short = 0;
    backdrop_index = 1;
    centre_pressed = 0;
    busy = 0;
    lang_table.clear();
    FrameScene::TearDown();
  }
};

TEST_F(Frame, NothingWithoutTheRedrawFlag) {
  clear_redraw();
  Draw_Framebase(&screen, 0);
  EXPECT_EQ(box_of(0).count, 200 * 120);
  request_redraw();
  Draw_Framebase(&screen, 0);
  EXPECT_EQ(redraw_requested(), 0);
  make_screen(200, 120);
  Draw_Framebase(&screen, 0);  // the same frame again
  EXPECT_EQ(box_of(0).count, 200 * 120);
}

TEST_F(Frame, BorderPiecesSitAtTheEdgesAndTheSidesAreTiled) {
  Draw_Framebase(&screen, 0);
  struct Piece {
    uint8_t colour;
    box_rec box;
  } pieces[] = {
      {10, {0, 0, 7, 5, 48}},          // top-left corner
      {11, {8, 0, 37, 3, 120}},        // top edge, one picture from x = w0
      {12, {193, 0, 198, 7, 48}},      // top-right corner at W - w2 - 1
      {13, {0, 6, 4, 113, 540}},       // left edge: (120 - 6 - 5) div 7 + 1 = 16 copies, the last under the corner
      {14, {195, 8, 198, 112, 420}},   // right edge: (120 - 8 - 6) div 9 + 1 = 12 copies
      {15, {0, 114, 6, 118, 35}},      // bottom-left corner
      {16, {7, 116, 26, 118, 60}},     // bottom edge
      {17, {190, 113, 198, 118, 54}},  // bottom-right corner
  };
  for (const Piece& p : pieces) EXPECT_EQ(box_of(p.colour), p.box) << int{p.colour};
}

TEST_F(Frame, EdgesWithoutPicturesAreNotTiled) {
  frame_sprs[3] = &no_picture;
  frame_sprs[4] = &no_picture;
  Draw_Framebase(&screen, 0);
  EXPECT_EQ(box_of(13).count, 0);
  EXPECT_EQ(box_of(14).count, 0);
  EXPECT_EQ(box_of(10).count, 48);
}

TEST_F(Frame, ButtonsShowThePlayersStates) {
  game.players[0].display_options[3] = 1;
  game.players[0].marking = 1;
  busy = 1;
  Draw_Framebase(&screen, 0);
  EXPECT_EQ(at(40, 30), 70);
  EXPECT_EQ(at(76, 30), 71);  // Ut3 pressed
  EXPECT_EQ(run_at(43, 33, ink15), 5);  // "frm-0" centred on x = 45, 3 below the top
  EXPECT_EQ(run_at(79, 33, ink16), 5);  // "frm-3" in the pressed style
  EXPECT_EQ(run_at(40 + 12 * 11 + 2, 33, ink15), 6);
  EXPECT_EQ(box_of(21), (box_rec{88, 48, 91, 51, 16}));  // knob: 100 * (3 - 1) / (5 - 1) = 50
  EXPECT_EQ(at(40, 60), 75);  // Lock on
  EXPECT_EQ(at(60, 60), 72);  // Center up
  EXPECT_EQ(at(80, 60), 77);  // End turn held down
  EXPECT_EQ(run_at(88, 63, ink5), 7);  // "endturn" one pixel right and down, style 5
  EXPECT_EQ(run_at(117, 61, ink0), 7);  // "mm-file"
  EXPECT_EQ(run_at(146, 61, ink0), 9);  // "gb-report"
}

TEST_F(Frame, ZoomKnobStaysOnTheSlider) {
  struct Case {
    float zoom;
    double max_zoom;
    int32_t x;
  } cases[] = {{1, 5, 38}, {5, 5, 138}, {9, 5, 138}, {0.5f, 5, 38}, {3, 1, 38}, {2, 3, 88}};
  for (const Case& c : cases) {
    make_screen(200, 120);
    game.players[0].zoom = c.zoom;
    mapview.max_zoom = c.max_zoom;
    request_redraw();
    Draw_Framebase(&screen, 0);
    EXPECT_EQ(box_of(21).x1, c.x) << c.zoom << " " << c.max_zoom;
  }
}

TEST_F(Frame, WhileLoadingTheBorderTitlesAndFixedButtonsButNoToggles) {
  loading_active = 1;
  picture_sprs[2] = flat(50, 20, 40);
  backdrop_index = 2;
  set_field(10, 8, 180, 100);
  Draw_Framebase(&screen, 0);
  const box_rec backdrop = box_of(40);  // centred in the game field
  EXPECT_EQ((box_rec{backdrop.x1, backdrop.y1, backdrop.x2, backdrop.y2}), (box_rec{75, 48, 124, 67}));
  EXPECT_EQ(box_of(70).count + box_of(71).count, 0);
  EXPECT_EQ(box_of(21).count, 0);
  EXPECT_EQ(box_of(74).count + box_of(75).count, 0);
  EXPECT_GT(box_of(72).count, 0);
  EXPECT_GT(box_of(76).count, 0);
  EXPECT_GT(box_of(10).count, 0);
  EXPECT_EQ(run_at(108, 78, ink0), 4);   // "gnam"
  EXPECT_EQ(run_at(150, 78, ink0), 1);   // "0"
  EXPECT_EQ(box_of(ink0, 90, 90, 150, 90).count, 20);  // "<KorvanO> 2012.03.23"
}

TEST_F(Frame, MenuStatesShowTheBackdropOnlyWithTheRateWindow) {
  game.game_state = 0;
  picture_sprs[1] = flat(60, 40, 40);
  frame_sprs[14] = flat(30, 130, 24);
  Draw_Framebase(&screen, 1);
  EXPECT_EQ(at(100, 60), 40);                                 // the backdrop, centred
  EXPECT_EQ(at(100, 45), 0);                                  // under the rate window's fill
  EXPECT_EQ(box_of(24), (box_rec{60, 0, 89, 59, 30 * 60}));  // from y = -70, clipped
  EXPECT_EQ(box_of(10).count + box_of(70).count, 0);          // no border, no buttons
  make_screen(200, 120);
  game.game_state = 2;
  request_redraw();
  Draw_Framebase(&screen, 0);
  EXPECT_EQ(box_of(24).count, 0);
  EXPECT_EQ(box_of(40).count, 2400);
}

TEST_F(Frame, BackdropIndexOutsideThePicturesDrawsNothingUnlessMemoryIsShort) {
  game.game_state = 0;
  picture_sprs[0] = flat(10, 10, 41);
  for (int32_t index : {picture_count, 99, -1}) {
    backdrop_index = index;
    request_redraw();
    Draw_Framebase(&screen, 0);
    EXPECT_EQ(box_of(41).count, 0) << index;
  }
  mem_short = 1;
  request_redraw();
  Draw_Framebase(&screen, 0);
  EXPECT_EQ(box_of(41), (box_rec{95, 55, 104, 64, 100}));
}

TEST_F(Frame, ClanCreditsAndPlayerBoxes) {
  clan_logo_sprs[3] = flat(6, 4, 33);
  clan_logo_sprs[0] = flat(2, 2, 34);
  game.players[0].clan = 2;
  game.players[0].colour_number = 9;
  game.players[0].colour_indexes = {238};  // the grid colour: not the swatch's
  kv_assign(game.players[0].name, "Anna");
  kv_assign(game.game_name, "Gx");
  game.players[0].credits = 150;
  draw_clan_box(&screen);
  // Centre (60, 95): the panel 16 x 14, the logo 6 x 4 on it.
  EXPECT_EQ(box_of(178), (box_rec{52, 88, 67, 101, 16 * 14 - 24}));
  EXPECT_EQ(box_of(33), (box_rec{57, 93, 62, 96, 24}));
  EXPECT_EQ(run_at(60 - 4, 82, ink4), 9);  // "Deepwater" at the box top + 4, 2 above
  draw_credits_box(&screen);
  EXPECT_GT(box_of(ink4, 105, 70, 175, 89).count, 0);
  draw_player_box(&screen);
  // Name centred on 140 + 20 + 5 = 165, the swatch left of it.
  EXPECT_EQ(run_at(163, 98, ink0), 4);
  EXPECT_EQ(box_of(9), (box_rec{148, 98, 158, 107, 110}));
  game.players[0].clan = 12;  // no such clan: the empty entry
  make_screen(200, 120);
  draw_clan_box(&screen);
  EXPECT_EQ(box_of(34).count, 4);
  EXPECT_EQ(box_of(ink4).count, 0);
}

TEST_F(Frame, PlayerNameThatIsALanguageKeyIsTranslated) {
  kv_assign(game.players[0].name, "plr-1");
  lang_table = {langtyp{kv_str("plr-1"), kv_str("Kaj")}};
  draw_player_box(&screen);
  EXPECT_EQ(run_at(164, 98, ink0), 3);
}

// The live part: the minimap at (150, 10) (drawn at (151, 8)), the stored
// selections across (20, 10, 100 x 10), the views down (5, 20, 10 x 100).
struct Live : Frame {
  void SetUp() override {
    Frame::SetUp();
    make_screen(320, 240);
    element(ie_minimap, 150, 10, 112, 112);
    element(ie_coordinates_box, 150, 130, 40, 8);
    element(ie_stored_selections_box, 20, 10, 100, 10);
    element(ie_stored_positions_box, 5, 20, 10, 100);
    set_field(20, 40, 120, 100);
    for (auto& b : game.players[0].bookmarks) b.x = -1;
    game.players[0].selection = {-1};
    minimap_dirty = 0;
    cursor_cell_x = cursor_cell_y = -1;
  }
  void TearDown() override {
    cursor_cell_x = cursor_cell_y = -1;
    Frame::TearDown();
  }
};

TEST_F(Live, NothingWhileAGameLoads) {
  loading_active = 1;
  Draw_Framedyn(&screen, 50, 50);
  EXPECT_EQ(box_of(0).count, 320 * 240);
}

TEST_F(Live, CoordinatesArePaddedAndShownOnlyOverTheField) {
  make_map(50, 100, 4, 1);
  cursor_cell_x = 7, cursor_cell_y = 42;
  Draw_Framedyn(&screen, 60, 60);
  EXPECT_EQ(run_at(170 - 3, 128, ink0), 7);  // "007:042"
  make_screen(320, 240);
  Draw_Framedyn(&screen, 20, 60);  // on the field's edge: over the frame
  EXPECT_EQ(box_of(ink0, 150, 120, 200, 140).count, 0);
  menus.dialog_id = dlg_build;
  Draw_Framedyn(&screen, 60, 60);
  EXPECT_EQ(box_of(ink0, 150, 120, 200, 140).count, 0);
}

TEST_F(Live, VisibleAreaIsOutlinedOnTheMinimap) {
  struct Case {
    int32_t map_w, map_h, cells_x, cells_y;
    box_rec box;
  } cases[] = {
      // s = 1, ox = 31, oy = 6
      {50, 100, 10, 8, {151 + 31 + 2, 8 + 6 + 3, 151 + 31 + 12, 8 + 6 + 11}},
      // s = 0.5, ox = 0, oy = 28
      {224, 112, 10, 8, {151 + 1, 8 + 28 + 2, 151 + 1 + 5, 8 + 28 + 2 + 4}},
      // held inside the minimap
      {112, 112, 300, 300, {151 + 2, 8 + 3, 151 + 111, 8 + 112}},
  };
  view_cell_x = 2, view_cell_y = 3;
  for (Case c : cases) {
    make_map(c.map_w, c.map_h, 4, 1);
    game.players[0].selection = {-1};
    for (auto& b : game.players[0].bookmarks) b.x = -1;
    mapview.cells_x = c.cells_x, mapview.cells_y = c.cells_y;
    make_screen(320, 240);
    Draw_Framedyn(&screen, 0, 0);
    const box_rec b = box_of(1, 140, 0, 319, 125);
    EXPECT_EQ((box_rec{b.x1, b.y1, b.x2, b.y2}), c.box) << c.map_w;
  }
}

TEST_F(Live, StoredSelectionsAndViewsShowWhichSlotsAreInUse) {
  game.players[0].groups[2] = {5};
  game.players[0].bookmarks[1].x = 40;
  game_palette[200] = crgb{20, 20, 20};
  frame_transparent = 1;
  Draw_Framedyn(&screen, 0, 0);
  frame_transparent = 0;
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(at(20 + 10 * i + 5, 13), i == 2 ? ink5 : ink4) << i;
  EXPECT_EQ(at(21, 11), 200);  // the cell's inside
  EXPECT_EQ(at(20, 10), 0);    // its edge is left
  // Views: tenths of the box, the first four used.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(run_at(9, 20 + 10 * i + 3, i == 1 ? ink5 : ink4), 2) << i;
  EXPECT_EQ(box_of(ink4, 0, 60, 16, 130).count, 0);
}

TEST_F(Live, UnitViewShowsTheClanWithoutAUnitOnTheMap) {
  clan_logo_sprs[1] = flat(4, 4, 33);
  Draw_Framedyn(&screen, 0, 0);
  EXPECT_GT(box_of(178).count, 0);  // nothing selected
  const int32_t u = add_unit(0, 2, 2, 1);
  game.units[static_cast<size_t>(u)]->stored = 1;
  game.units[static_cast<size_t>(u)]->graphics_index = -1;
  game.players[0].selection = {u};
  make_screen(320, 240);
  Draw_Framedyn(&screen, 0, 0);
  EXPECT_GT(box_of(178).count, 0);  // stored inside another unit
  game.units[static_cast<size_t>(u)]->stored = 0;
  make_screen(320, 240);
  Draw_Framedyn(&screen, 0, 0);
  EXPECT_EQ(box_of(178).count, 0);
  EXPECT_GT(box_of(ink17, 90, 70, 130, 90).count, 0);  // its name instead
}

TEST_F(Live, LoadingBoxBarFollowsTheProgressHeldToTheBox) {
  frame_sprs[33] = flat(350, 80, 43);
  game_palette[201] = crgb{255, 100, 255};
  loading_title = "Tt";
  loading_lines = {"a", "bb", "ccc", "dddd", "eeeee", "ffffff"};
  const int32_t bx = 200 - 175, by = 120 - 40;
  struct Case {
    float progress;
    int32_t x2;
  } cases[] = {{0, bx + 1}, {0.5f, bx + 1 + 174}, {1, bx + 349}, {3, bx + 349}, {-1, bx + 1}};
  for (const Case& c : cases) {
    make_screen(400, 240);
    loading_progress = c.progress;
    draw_loading_box(&screen);
    const box_rec bar = box_of(201);
    EXPECT_EQ((box_rec{bar.x1, bar.y1, bar.x2, bar.y2}), (box_rec{bx + 1, by + 79, c.x2, by + 88})) << c.progress;
  }
  EXPECT_EQ(run_at(bx + 174, by + 1, ink2), 2);
  for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(run_at(bx + 10, by + 4 + 10 * i, ink2), i) << i;
  loading_progress = 0;
}

TEST_F(Live, SelectedUnitsPanelInTheStatsBoxOrBesideTheUnit) {
  strip(2, 30, 2, 2, 100);
  const int32_t u = add_unit(0, 5, 5, 1);
  game.units[static_cast<size_t>(u)]->maximum_values.hits = 10;
  game.units[static_cast<size_t>(u)]->current_values.hits = 7;
  game.players[0].selection = {u};
  element(ie_stats_box, 150, 140, 160, 60);
  DrawFramePanel(&screen);
  // Rows from (152, 141), icons from x = 230, 8 apart.
  EXPECT_EQ(box_of(100), (box_rec{230, 136, 239, 137, 8}));
  EXPECT_EQ(box_of(101), (box_rec{246, 136, 247, 137, 4}));
  make_screen(320, 240);
  frame_hidden = 1;
  game.players[0].zoom = 1;
  menus.rmnu_open = 1;
  menus.rmnu_count = 2;
  DrawFloatingStats(&screen);
  // The unit's corner at (40, 60): a 155 x 55 box one cell and 2 pixels to its right, above it.
  EXPECT_EQ(box_of(255), (box_rec{46, 5, 200, 59, 2 * 155 + 2 * 53}));
  EXPECT_EQ(box_of(100), (box_rec{126, 6, 135, 7, 8}));
  make_screen(320, 240);
  menus.rmnu_open = 0;
  DrawFloatingStats(&screen);
  EXPECT_EQ(box_of(255).count, 0);
  frame_hidden = 0;
}

TEST_F(Live, StatusLineIsTintedByItsKindAcrossTheTopOfTheField) {
  // w0 = 8 and w4 = 4 (frame pictures 0 and 4); the layout's field top at 30.
  uint8_t saved_table[256];
  std::copy(color_tables[2], color_tables[2] + 256, saved_table);
  std::fill(color_tables[2], color_tables[2] + 256, uint8_t{201});
  gamefield_top = 30;
  element(ie_end_turn_box, 200, 60, 20, 10);  // the frame's caption clear of the status text
  struct Case {
    uint8_t shown, dirty;
    bool tinted;
  } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}};
  for (const Case& c : cases) {
    make_screen(320, 240);
    menus.status_line = msgutyp{c.shown, 2, "ab&cde"};
    frame_dirty = c.dirty;
    DrawFramePanel(&screen);
    // The box 22 below the field's top, 11 rows per "&" part and 14 more; the
    // text and the live frame are drawn over it.
    const box_rec tint = box_of(201, 0, 0, 140, 239);
    EXPECT_EQ((box_rec{tint.x1, tint.y1, tint.x2, tint.y2}), c.tinted ? (box_rec{9, 52, 140, 87}) : box_rec{})
        << int{c.shown} << int{c.dirty};
    EXPECT_EQ(box_of(201, 300, 0), c.tinted ? (box_rec{300, 52, 314, 87, 15 * 36}) : box_rec{});
    // "ab" and "cde" in style 0, from 10 right of frame picture 0, one line each.
    EXPECT_EQ(box_of(ink0, 0, 40, 140, 100), c.tinted ? (box_rec{18, 53, 20, 55, 5}) : box_rec{});
  }
  menus.status_line = {};
  gamefield_top = 0;
  std::copy(saved_table, saved_table + 256, color_tables[2]);
}

TEST(VideoFrames, FollowTheClockAndSurviveNoSpeed) {
  EXPECT_EQ(video_frame(10, 100, 0.25), 2);
  EXPECT_EQ(video_frame(10, 100, 1.25), 2);
  EXPECT_EQ(video_frame(4, 0, 3.0), 0);
  EXPECT_EQ(video_frame(0, 100, 3.0), 0);
}

}  // namespace
