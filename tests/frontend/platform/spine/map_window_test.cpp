/*
 * Checks the map window's arithmetic on small made-up maps. set_map_zoom() builds the lookup
 * arrays, set_map_view() places the visible box around a centre, and set_zoom_slider() drives both
 * for player 0. The tests set up the map first, then the field, then the zoom, since the arrays
 * depend on the map's size and the visible part on the field's. A view centre counts map pixels,
 * while the box's left and top count screen pixels at the current zoom.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model/game_records.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/view/view_fixture.h"

namespace {

using MapWindow = ViewTest;

TEST_F(MapWindow, LookupArraysFollowTheZoom) {
  make_map(64, 64, 64, 1);
  set_field(0, 0, 640, 480);
  set_map_zoom(mapview, 1.0);
  // 64 cells of 64 pixels give 4096 entries, plus one more at the end that stays 0.
  ASSERT_EQ(mapview.cell_of.size(), 4097u);
  for (uint32_t i : {0u, 63u, 64u, 130u, 4095u}) {
    EXPECT_EQ(mapview.cell_of[i], i / 64);
    EXPECT_EQ(mapview.sub_px[i], i % 64);
    EXPECT_EQ(mapview.sub_row[i], (i % 64) * 64);
  }
  EXPECT_EQ(mapview.cell_of[4096], 0u);
  EXPECT_EQ(mapview.cells_x, 10);
  set_map_zoom(mapview, 1.5);
  // Entry i holds i * 1.5 with halves rounded to the even number: 1.5 becomes 2, but 4.5 becomes
  // 4.
  EXPECT_EQ(std::vector<uint32_t>(mapview.sub_px.begin(), mapview.sub_px.begin() + 5),
            (std::vector<uint32_t>{0, 2, 3, 4, 6}));
  set_map_zoom(mapview, 2.0);
  // Screen pixel 31 shows map pixel 62, still in cell 0; pixel 32 shows map pixel 64, the first of
  // cell 1.
  EXPECT_EQ(mapview.sub_px[31], 62u);
  EXPECT_EQ(mapview.cell_of[31], 0u);
  EXPECT_EQ(mapview.cell_of[32], 1u);
  EXPECT_EQ(mapview.sub_px[32], 0u);
  EXPECT_TRUE(map_dirty && units_dirty);
}

TEST_F(MapWindow, ViewCentreIsClampedIntoTheMap) {
  make_map(20, 10, 64, 1);  // 1280 x 640 map pixels
  set_field(0, 0, 400, 300);
  set_map_zoom(mapview, 1.0);
  struct Case {
    int16_t x, y;
    double zoom;
    int16_t want_x, want_y;
    int32_t left, top;
  };
  // The centre keeps half a field from each edge. At zoom 1 that is 200 and 150, so 5000 falls
  // back to 1280 - 200 = 1080 and 640 - 150 = 490. At zoom 2 the field covers 800 x 600 map pixels
  // and the margins double.
  const Case cases[] = {
      {-3, -1, 1.0, 200, 150, 0, 0},        // cells 3 and 1 name pixels 192 and 64, then pushed right
      {640, 320, 1.0, 640, 320, 440, 170},  // inside: kept
      {5000, 5000, 1.0, 1080, 490, 880, 340},
      {0, 0, 2.0, 400, 300, 0, 0},
  };
  for (const Case& c : cases) {
    int16_t x = c.x, y = c.y;
    // Cleared for each case, so the check below proves that this very call reported the scroll.
    map_scrolled = 0;
    set_map_view(mapview, c.zoom, x, y);
    EXPECT_EQ(x, c.want_x) << c.x;
    EXPECT_EQ(y, c.want_y) << c.y;
    EXPECT_EQ(mapview.left, c.left) << c.x;
    EXPECT_EQ(mapview.top, c.top) << c.y;
    EXPECT_EQ(map_scrolled, 1);
  }
}

TEST_F(MapWindow, NarrowMapShiftsTheBoxToStartAtZero) {
  make_map(4, 4, 64, 1);  // 256 pixels, field 400 wide
  set_field(0, 0, 400, 300);
  set_map_zoom(mapview, 1.0);
  int16_t x = 10, y = 10;
  set_map_view(mapview, 1.0, x, y);
  EXPECT_EQ(x, 56);  // Round(256 - 200)
  EXPECT_EQ(mapview.left, 0);
  EXPECT_EQ(mapview.right, 255);  // 400 clipped to the map's last pixel
}

TEST_F(MapWindow, ZoomSliderMapsBothWaysAndStaysAtZeroWithoutRange) {
  make_map(20, 10, 64, 1);
  set_field(0, 0, 400, 300);
  mapview.max_zoom = 3.0;
  // The slider runs linearly from zoom 1 to max_zoom: (2 - 1) / (3 - 1) = 0.5. Values outside 0 to
  // 1 are clamped.
  EXPECT_DOUBLE_EQ(zoom_to_slider(2.0), 0.5);
  EXPECT_DOUBLE_EQ(slider_to_zoom(0.25), 1.5);
  game.players[0].view_x = 640;
  game.players[0].view_y = 320;
  set_zoom_slider(-0.3, -1, -1);
  EXPECT_FLOAT_EQ(game.players[0].zoom, 1.0f);
  set_zoom_slider(1.7, -1, -1);
  EXPECT_FLOAT_EQ(game.players[0].zoom, 3.0f);
  EXPECT_DOUBLE_EQ(mapview.view_zoom, 3.0);
  // With a top zoom of 1 or less there is no range to divide by, so both conversions return their
  // fixed lower end.
  for (double top : {1.0, 0.5}) {
    mapview.max_zoom = top;
    EXPECT_EQ(zoom_to_slider(0.7), 0.0);
    EXPECT_EQ(slider_to_zoom(0.8), 1.0);
  }
}

TEST_F(MapWindow, ZoomAroundThePointerKeepsTheMapPointUnderIt) {
  make_map(40, 40, 64, 1);
  set_field(0, 0, 400, 300);
  mapview.max_zoom = 5.0;
  center_zoom = 1;
  plrtyp& p = game.players[0];
  p.zoom = 1;
  set_map_zoom(mapview, 1.0);
  p.view_x = 1000, p.view_y = 1000;
  set_map_view(mapview, 1.0, p.view_x, p.view_y);
  const int32_t sx = 300, sy = 100;
  const double mx = sx + mapview.left, my = sy + mapview.top;  // map pixel under the pointer at zoom 1
  set_zoom_slider(0.25, sx, sy);                              // zoom 2
  // The map point is 300 + 800 = 1100 across, so left must become about 250. One screen pixel is
  // two map pixels here, hence the tolerance of 2.
  EXPECT_NEAR((sx + mapview.left) * 2.0, mx, 2.0);
  EXPECT_NEAR((sy + mapview.top) * 2.0, my, 2.0);
  const int16_t cx = p.view_x, cy = p.view_y;
  // A pointer of -1, -1 means zooming about the centre, which stays far enough from the edges not
  // to be clamped.
  set_zoom_slider(0.5, -1, -1);
  EXPECT_EQ(p.view_x, cx);
  EXPECT_EQ(p.view_y, cy);
}

TEST_F(MapWindow, TerrainClassUnitInViewAndToolbar) {
  make_map(4, 3, 64, 2);
  game.terrain = {1, 3};
  set_field(0, 0, 128, 128);
  EXPECT_EQ(VKE_Terrain(-1, 0), 255);
  EXPECT_EQ(VKE_Terrain(4, 0), 255);
  EXPECT_EQ(VKE_Terrain(0, 0), 1);
  EXPECT_EQ(VKE_Terrain(1, 0), 3);
  set_map_zoom(mapview, 1.0);
  // A 128 pixel field centred on pixel 64 shows cells 0 and 1 both ways.
  int16_t x = 64, y = 64;
  set_map_view(mapview, 1.0, x, y);
  const int32_t near = add_unit(0, 1, 1, 1), far = add_unit(0, 3, 2, 1);
  EXPECT_TRUE(unit_in_view(near));
  EXPECT_FALSE(unit_in_view(far));
  EXPECT_FALSE(unit_in_view(-1));
  EXPECT_FALSE(unit_in_view(7));
  const uint32_t flags = toolbar_flags;
  toolbar_toggle(7);
  toolbar_toggle(-1);
  toolbar_toggle(5);  // not landed
  EXPECT_EQ(toolbar_flags, flags);
  toolbar_toggle(4);
  EXPECT_NE(toolbar_flags, flags);
  toolbar_toggle(4);
  EXPECT_EQ(toolbar_flags, flags);
}

}  // namespace

namespace {

TEST_F(MapWindow, TheColourAndAllianceButtonsFollowTheFrame) {
  make_map(8, 8, 4, 2);
  set_field(0, 0, 32, 32);
  fe_hooks.enable_map_buttons = enable_map_buttons;  // as the spine installs it
  const byteset none;
  colors_button = new_button_st(none, none, 0, 0, 20, 0, 5, "c", nullptr, 601);
  allies_button = new_button_st(none, none, 0, 0, 20, 0, 5, "a", nullptr, 602);
  // Each step appends the hidden flag and both enabled flags: hiding the frame disables the
  // buttons, showing it again enables them.
  std::string seen;
  for (int32_t step = 0; step < 2; ++step) {
    toggle_fullmap();
    seen += std::to_string(frame_hidden) + std::to_string(colors_button->enabled) +
            std::to_string(allies_button->enabled) + " ";
  }
  EXPECT_EQ(seen, "100 011 ");
  free_gui();
  // The globals outlive the test, so they must not keep pointing at this test's widgets.
  colors_button = allies_button = nullptr;
}

}  // namespace
