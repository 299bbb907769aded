// The options preview, the map picker, the new game and the unit set screens
// on the scene's flat pictures and one-pixel font, against the places and
// colours of the screens' rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/model/system_record.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/graphics/zoom_tables.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/frame_fixture.h"
#include "frontend/view/screens/menu_screens.h"

namespace {

uint8_t ink(int32_t style) { return text_styles[style].colour; }

struct MenuScreens : FrameScene {
  pallette3 saved_palette{};
  float saved_fog = fog_density, saved_shadow = shadow_density;
  grpcfgtyp saved_cfg = grpcfg;
  uint8_t saved_square = ut_square, saved_circle = ut_circle;
  void SetUp() override {
    FrameScene::SetUp();
    std::copy(std::begin(game_palette), std::end(game_palette), std::begin(saved_palette));
    make_screen(640, 480);
    map_list_pos = map_selected = 0;
  }
  void TearDown() override {
    maps(0);
    map_list_pos = map_selected = 0;
    sysrec.unit_set_list.clear();
    std::copy(std::begin(saved_palette), std::end(saved_palette), std::begin(game_palette));
    fog_density = saved_fog, shadow_density = saved_shadow;
    grpcfg = saved_cfg;
    ut_square = saved_square, ut_circle = saved_circle;
    BuildColorTables();
    BuildZoomTables(1.0);
    FrameScene::TearDown();
  }
  // n maps named "map0", ...; map i's minimap of colour 120 + i, its grey
  // copy of colour 60 + i, its description "about i".
  void maps(int32_t n) {
    // The pictures belong to the scene: the list must not free them.
    std::fill(map_minimaps.begin(), map_minimaps.end(), nullptr);
    std::fill(map_minimaps_grey.begin(), map_minimaps_grey.end(), nullptr);
    map_list_reset(n);
    map_count = n;
    for (int32_t i = 0; i < n; ++i) {
      const auto k = static_cast<size_t>(i);
      map_names[k] = "map" + std::to_string(i);
      map_infos[k] = "about " + std::to_string(i);
      map_minimaps[k] = flat(112, 112, static_cast<uint8_t>(120 + i));
      map_minimaps_grey[k] = flat(112, 112, static_cast<uint8_t>(60 + i));
    }
  }
};

constexpr int32_t ox = 0, oy = 0;  // the 640 x 480 pages fill the scene's screen

box_rec square(int32_t x, int32_t y, int32_t side) { return {x, y, x + side - 1, y + side - 1, side * side}; }
// The bounding box alone, for pictures that texts or marks partly cover.
box_rec bounds(box_rec b) {
  b.count = 0;
  return b;
}
box_rec bounds(int32_t x, int32_t y, int32_t side) { return bounds(square(x, y, side)); }

TEST_F(MenuScreens, MapPickerPagesThroughSixThumbnails) {
  maps(8);
  map_list_pos = 6;
  map_selected = 7;
  bg_redraw = 1;
  draw_map_picker(&screen, ox, oy);
  // Map 6 grey in the first cell, map 7 in colour with corner marks in the
  // second; nothing in the other four cells.
  EXPECT_EQ(bounds(box_of(66)), bounds(192, 52, 112));
  EXPECT_EQ(bounds(box_of(127, 300)), bounds(330, 52, 112));
  for (auto [x, y] : {std::pair{330, 52}, {330 + 112, 52}, {330, 52 + 112}, {330 + 112, 52 + 112}})
    EXPECT_EQ(at(x, y), 1) << x << "," << y;
  EXPECT_EQ(at(330 + 11, 52), 127);  // strokes of eleven pixels
  EXPECT_EQ(at(330 + 10, 52), 1);
  EXPECT_EQ(box_of(1).count, 8 * 11 - 4);
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t r = 0; r < 2; ++r)
      if (r == 1 || c == 2) {
        EXPECT_EQ(at(192 + 138 * c + 50, 52 + 138 * r + 50), 0) << c << r;
      }
  // Names in style 8 five pixels in, the text forms two pixels up.
  EXPECT_EQ(run_at(192 + 5, 52 + 3, ink(8)), 4);
  EXPECT_EQ(run_at(330 + 5, 52 + 3, ink(8)), 4);
  // The chosen map large on the left, its description in the text box.
  EXPECT_EQ(box_of(127, 0, 0, 299, 479), square(35, 107, 112));
  const box_rec about = box_of(ink(4), 0, 300);
  EXPECT_EQ(about.count, 7);
  EXPECT_EQ(about.x1, 42);
  EXPECT_EQ(about.y1, 354 - 4);
}

TEST_F(MenuScreens, MapPickerShowsAChosenMapOutsideThePage) {
  maps(8);
  map_selected = 7;
  bg_redraw = 1;
  draw_map_picker(&screen, ox, oy);
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(bounds(box_of(static_cast<uint8_t>(60 + i))), bounds(192 + 138 * (i % 3), 52 + 138 * (i / 3), 112)) << i;
  EXPECT_EQ(box_of(127), square(35, 107, 112));
  EXPECT_EQ(box_of(1).count, 0);
  EXPECT_EQ(box_of(ink(4), 0, 300).count, 7);
}

TEST_F(MenuScreens, MapPickerDrawsNothingForAMissingPictureOrChoice) {
  struct Case {
    int32_t selected;
    bool no_minimap;
    bool bg;
    int32_t grey_cells;  // of the first page
  } cases[] = {{2, true, true, 5}, {-1, false, true, 6}, {8, false, true, 6}, {2, false, false, 0}};
  for (const Case& c : cases) {
    maps(8);
    make_screen(640, 480);
    map_selected = c.selected;
    if (c.no_minimap) map_minimaps[2] = nullptr;
    bg_redraw = c.bg;
    draw_map_picker(&screen, ox, oy);
    int32_t grey = 0;
    for (int32_t i = 0; i < 6; ++i) grey += box_of(static_cast<uint8_t>(60 + i)).count > 0;
    EXPECT_EQ(grey, c.grey_cells) << c.selected;
    // Nothing in the chosen map's place on the left, and no description.
    EXPECT_EQ(at(35 + 50, 107 + 50), 0) << c.selected;
    if (c.selected != 2 || !c.bg) {
      EXPECT_EQ(box_of(ink(4), 0, 300).count, 0) << c.selected;
    }
  }
  // Without maps there is nothing to draw.
  maps(0);
  make_screen(640, 480);
  bg_redraw = 1;
  draw_map_picker(&screen, ox, oy);
  EXPECT_EQ(box_of(0).count, 640 * 480);
}

TEST_F(MenuScreens, NewGameScreenFramesTheRichnessOfEachResource) {
  maps(3);
  map_selected = 1;
  frame_pic(14, 126, 124);
  frame_sprs[14]->pixels[0] = 0;  // a transparent corner
  screen.pixels[255 + 73 * 640] = 9;
  sysrec.rules.deposit_richness = {0, 0, 1, 2};
  bg_redraw = menu_redraw = 1;
  draw_newgame_screen(&screen, ox, oy);
  EXPECT_EQ(at(255, 73), 9);
  EXPECT_EQ(box_of(24).x1, 255);
  EXPECT_EQ(box_of(121), square(262, 79, 112));
  // Rows of raw materials, fuel and gold: poor, medium, rich.
  EXPECT_EQ(box_of(255, 0, 334, 639, 345), (box_rec{439, 334, 439 + 63, 345, 2 * 64 + 2 * 10}));
  EXPECT_EQ(box_of(255, 0, 364, 639, 375), (box_rec{501, 364, 501 + 63, 375, 2 * 64 + 2 * 10}));
  EXPECT_EQ(box_of(255, 0, 394, 639, 405), (box_rec{563, 394, 563 + 63, 405, 2 * 64 + 2 * 10}));
  EXPECT_EQ(box_of(255).count, 3 * 148);

  // Between redraws only the marks are drawn.
  make_screen(640, 480);
  bg_redraw = menu_redraw = 0;
  draw_newgame_screen(&screen, ox, oy);
  EXPECT_EQ(box_of(24).count + box_of(121).count, 0);
  EXPECT_EQ(box_of(255).count, 3 * 148);
}

TEST_F(MenuScreens, UnitSetScreenFramesTheChosenSet) {
  struct Case {
    std::vector<std::string> sets;
    std::string chosen;
    int32_t row;  // -1: no frame
  } cases[] = {{{"alpha", "beta", "beta", "gamma"}, "beta", 1},
               {{"alpha", "beta", "gamma"}, "alpha", 0},
               {{"alpha", "beta", "gamma"}, "other", 2},
               {{}, "alpha", -1}};
  for (const Case& c : cases) {
    make_screen(640, 480);
    sysrec.unit_set_list.clear();
    for (const std::string& s : c.sets) sysrec.unit_set_list.push_back(kv_str(s));
    kv_assign(sysrec.rules.unit_set, c.chosen);
    draw_unitset_screen(&screen, 20, 10);
    const box_rec want = c.row < 0 ? box_rec{} : box_rec{70, 102 + 15 * c.row, 70 + 63, 113 + 15 * c.row, 148};
    EXPECT_EQ(box_of(255), want) << c.chosen;
  }
}

// A grey palette with the preview's marker colour at entry 200.
struct OptionsPreview : MenuScreens {
  static constexpr int32_t x = 100, y = 100, w = 186, h = 140;
  static constexpr uint8_t terrain = 51, ground = 70, unit = 90, marker = 200;
  void SetUp() override {
    MenuScreens::SetUp();
    for (int32_t i = 0; i < 256; ++i)
      game_palette[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    game_palette[marker] = crgb{0, 255, 200};
    set_field(0, 0, 640, 480);
    frame_pic(41, w, h);
    std::fill_n(frame_sprs[41]->pixels, w * h, terrain);
    strip(14, 1, 40, 40, ground);
    strip(13, 1, 10, 10, 5);
    strip(12, 1, 10, 10, unit);
    hot(14, 20, 20);
    hot(13, -10, -10);
    hot(12, 5, 5);
    grpcfg.fog_of_war = grpcfg.unit_shadows = 1;
    ut_square = ut_circle = 0;
    fog_density = 0.5F;
  }
  void hot(int32_t s, int32_t hx, int32_t hy) {
    gui_strips[static_cast<size_t>(s)].frames[0].hot_x = hx;
    gui_strips[static_cast<size_t>(s)].frames[0].hot_y = hy;
  }
  void draw() {
    make_screen(640, 480);
    draw_options_preview(&screen, x, y, w, h);
  }
  // Source pixels of a side that survive the preview's zoom.
  static int32_t reduced(int32_t side) {
    BuildZoomTables(1.3);
    const int32_t n = zoom_count[side];
    BuildZoomTables(1.0);
    return n;
  }
};

TEST_F(OptionsPreview, SamplesStandAtTheCentreReducedAndShadowed) {
  draw();
  EXPECT_EQ(box_of(1), (box_rec{x - 1, y - 1, x + w, y + h, 2 * (w + 2) + 2 * h}));
  // The ground's hot spot (20, 20) at (150, 150): 150 - 20 / 1.3 = 134.6.
  const int32_t g = reduced(40), u = reduced(10);
  const box_rec ground_box = box_of(ground);
  EXPECT_EQ(ground_box.x1, 135);
  EXPECT_EQ(ground_box.y1, 135);
  EXPECT_EQ(ground_box.x2, 135 + g - 1);
  EXPECT_EQ(box_of(unit), square(146, 146, u));  // 150 - 5 / 1.3 = 146.2
  // The shadow at 150 + 10 / 1.3 = 157.7: the ground under it darkened.
  const uint8_t shaded = color_tables[color_table_shadow][ground];
  ASSERT_NE(shaded, ground);
  EXPECT_EQ(at(158, 158), shaded);
  EXPECT_EQ(at(157, 157), ground);
  EXPECT_EQ(box_of(marker).count, 0);

  grpcfg.unit_shadows = 0;
  draw();
  EXPECT_EQ(at(158, 158), ground);
}

TEST_F(OptionsPreview, FogDarkensTheRightPartAsItsDensityChanges) {
  draw();
  const uint8_t half = color_tables[color_table_fog][terrain];
  ASSERT_NE(half, terrain);
  EXPECT_EQ(box_of(half, x + 100, y, x + w - 1, y + h - 1), (box_rec{x + 150, y, x + w - 1, y + h - 1, (w - 150) * h}));
  EXPECT_EQ(at(x + 149, y + 10), terrain);

  fog_density = 0.2F;  // the slider moved: the next frame shows it
  draw();
  const uint8_t darker = color_tables[color_table_fog][terrain];
  EXPECT_NE(darker, half);
  EXPECT_EQ(at(x + 150, y + 10), darker);

  grpcfg.fog_of_war = 0;
  draw();
  EXPECT_EQ(box_of(terrain, x, y, x + w - 1, y + h - 1).x2, x + w - 1);
  EXPECT_EQ(at(x + w - 1, y + h - 1), terrain);
}

TEST_F(OptionsPreview, RangeStaircaseAndCircleInTheMarkerColour) {
  ut_square = 1;
  draw();
  const std::pair<int32_t, int32_t> stairs[] = {{x + 100, y + h - 1}, {x + 100, y + 100}, {x + 125, y + 100},
                                               {x + 150, y + 75},    {x + 150, y + 50},  {x + w - 1, y + 50}};
  for (auto [px, py] : stairs) EXPECT_EQ(at(px, py), marker) << px << "," << py;
  EXPECT_EQ(box_of(marker), (box_rec{x + 100, y + 50, x + w - 1, y + h - 1, 40 + 51 + 51 + 36 - 3}));

  ut_square = 0;
  ut_circle = 1;
  draw();
  EXPECT_EQ(bounds(box_of(marker)), (box_rec{x + 50 - 45, y + 50 - 45, x + 50 + 45, y + 50 + 45, 0}));
  for (auto [px, py] : {std::pair{x + 95, y + 50}, {x + 5, y + 50}, {x + 50, y + 5}, {x + 50, y + 95}})
    EXPECT_EQ(at(px, py), marker) << px << "," << py;
}

TEST_F(OptionsPreview, LeavesTheZoomTablesOfPlayAsItFoundThem) {
  BuildZoomTables(2.0);
  const std::vector<int32_t> play(zoom_count, zoom_count + zoom_table_size);
  const std::vector<uint8_t> keep(zoom_keep, zoom_keep + zoom_table_size);
  draw();
  EXPECT_EQ(std::vector<int32_t>(zoom_count, zoom_count + zoom_table_size), play);
  EXPECT_EQ(std::vector<uint8_t>(zoom_keep, zoom_keep + zoom_table_size), keep);
  // The samples were drawn at the preview's own zoom, not at the map's.
  EXPECT_EQ(box_of(unit).x2 - box_of(unit).x1 + 1, reduced(10));
}

}  // namespace
