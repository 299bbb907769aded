#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/view/screens/picture_helpers.h"
#include "frontend/view/frame/stats_panel.h"
#include "frontend/view/frame_fixture.h"

namespace {

// Icons are 2 x 2 pictures, frame f in colour 100 + f. The panel stands at
// (0, 10) with its right edge at 205: rows start at (2, 11) and 120 pixels
// hold the icons.
struct Panel : FrameScene {
  void SetUp() override {
    FrameScene::SetUp();
    make_screen(220, 400);
    strip(2, 30, 2, 2, 100);
  }
  int32_t row = 0;
  void unit_row(int32_t m, int32_t c, int32_t icon, int32_t limit = 8, uint8_t swap = 0) {
    draw_stat_row(&screen, 0, 10, 205, row, "Lbl", m, c, icon, limit, swap, 0, 0);
  }
  void type_row(int32_t m, int32_t c, int32_t icon, int32_t minus = 0) {
    draw_stat_row(&screen, 0, 10, 205, row, "Lbl", m, c, icon, 10, 0, 1, minus);
  }
  // Full and empty icons of kind icon in the band of unit row r.
  std::string icons(int32_t r, int32_t icon) const {
    const int32_t y = 11 + 16 * r - 5;
    return std::to_string(box_of(static_cast<uint8_t>(100 + icon), 0, y, 219, y + 1).count / 4) + "/" +
           std::to_string(box_of(static_cast<uint8_t>(101 + icon), 0, y, 219, y + 1).count / 4);
  }
  // Every unit row as "icon:full/empty", read from the icon colours.
  std::vector<std::string> unit_rows(int32_t rows) const {
    std::vector<std::string> out;
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t icon = 0; icon <= 28; icon += 2) {
        const std::string s = icons(r, icon);
        if (s != "0/0") out.push_back(std::to_string(icon) + ":" + s);
      }
    return out;
  }
  int32_t add_own_unit(int32_t owner = 0) {
    const int32_t u = add_unit(owner, 1, 1, 1);
    typunits& r = *game.units[static_cast<size_t>(u)];
    r.maximum_values.hits = 10, r.current_values.hits = 7;
    r.maximum_values.speed = 4, r.current_values.speed = 40;
    r.maximum_values.shots = 2, r.current_values.shots = 1;
    r.maximum_values.ammo = 5, r.current_values.ammo = 5;
    return u;
  }
};

TEST(StatsIcons, ValuesBecomeIconCountsAndShortOfFullNeverShowsFull) {
  struct Case {
    int32_t m, c, icon, want_m, want_c;
  } cases[] = {
      {10, 7, icon_hits, 3, 2},       {10, 10, icon_hits, 3, 3},      {10, 9, icon_hits, 3, 2},
      {400, 250, icon_materials, 40, 25}, {35, 35, icon_fuel, 4, 4},  {14, 13, icon_gold, 2, 1},
      {5, 3, icon_speed, 5, 3},       {1, 0, icon_hits, 1, 0},        {12, 12, icon_attack, 12, 12},
  };
  for (const Case& k : cases) {
    int32_t m = k.m, c = k.c;
    scale_icon_counts(m, c, k.icon);
    EXPECT_EQ(m, k.want_m) << k.m << " " << k.c;
    EXPECT_EQ(c, k.want_c) << k.m << " " << k.c;
  }
}

TEST_F(Panel, UnitRowPlacesFiguresLabelAndIcons) {
  unit_row(10, 7, icon_hits);
  // 7 of 10 hits: 2 full and 1 empty of 3 icons, 8 pixels apart from x = 80.
  EXPECT_EQ(at(80, 6), 100);
  EXPECT_EQ(at(88, 6), 100);
  EXPECT_EQ(at(96, 6), 101);
  EXPECT_EQ(icons(0, icon_hits), "2/1");
  // "7/10" in style 13 (ratio 0.7) centred on x = 27, the label at x = 52.
  EXPECT_EQ(run_at(25, 9, 2), 4);
  EXPECT_EQ(run_at(52, 9, 162), 3);
  EXPECT_EQ(box_of(60).count, 0);  // the first row has no separator
  EXPECT_EQ(row, 1);
}

TEST_F(Panel, LongBarsShrinkToThirtyIconsAndRowsAreSeparated) {
  unit_row(10, 10, icon_hits);
  unit_row(400, 250, icon_materials, 10);
  // 25 of 40 icons become 19 of 30, 4 pixels apart.
  EXPECT_EQ(icons(1, icon_materials), "19/11");
  EXPECT_EQ(box_of(102, 0, 22, 219, 23), (box_rec{80, 22, 80 + 4 * 18 + 1, 23, 76}));
  EXPECT_EQ(box_of(103, 0, 22, 219, 23), (box_rec{80 + 4 * 19, 22, 80 + 4 * 29 + 1, 23, 44}));
  EXPECT_EQ(box_of(60), (box_rec{2, 21, 205, 21, 204}));
  // "250/400": ratio 0.625, style 13.
  EXPECT_EQ(run_at(27 - 3, 25, 2), 7);
}

TEST_F(Panel, EmptyRowsAreLeftOutAndCurrentValuesHeldToTheMaximum) {
  unit_row(0, 0, icon_ammo);
  EXPECT_EQ(row, 0);
  unit_row(10, 12, icon_hits);   // more than the maximum
  unit_row(10, -3, icon_ammo);   // below zero
  EXPECT_EQ(icons(0, icon_hits), "3/0");
  EXPECT_EQ(run_at(25, 9, 2), 5);  // "10/10"
  EXPECT_EQ(icons(1, icon_ammo), "0/10");
  EXPECT_EQ(run_at(27 - 2, 25, 1), 4);  // "0/10" in style 12
}

TEST_F(Panel, FigureStylesFollowTheFillAndSwap) {
  unit_row(10, 3, icon_speed);        // 0.3: style 14
  unit_row(10, 2, icon_speed);        // 0.2: style 12
  unit_row(10, 7, icon_power, 8, 1);  // 0.7 swapped: style 12
  unit_row(10, 2, icon_power, 8, 1);  // 0.2 swapped: style 13
  EXPECT_EQ(run_at(25, 9, 4), 4);
  EXPECT_EQ(run_at(25, 25, 1), 4);
  EXPECT_EQ(run_at(25, 41, 1), 4);
  EXPECT_EQ(run_at(25, 57, 2), 4);
}

TEST_F(Panel, TypeRowSetsIncrementsApartWithATick) {
  type_row(12, 2, icon_attack);
  // Ten base icons 10 pixels apart from x = 72, two more moved 11 further;
  // a five-step stagger down from y = 6.
  const int32_t want_x[12] = {72, 82, 92, 102, 112, 122, 132, 142, 152, 162, 183, 193};
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(at(want_x[i], 6 + i % 5), 120) << i;
  EXPECT_EQ(box_of(120).count, 48);
  EXPECT_EQ(box_of(1), (box_rec{180, 10, 180, 21, 12}));  // the tick
  EXPECT_EQ(run_at(27, 11, 162), 3);                        // the label
  EXPECT_EQ(run_at(23, 11, 4), 2);                          // "12" ending at x = 25
}

TEST_F(Panel, NegativeIncrementShowsMinusIconsAndCapsTheBar) {
  type_row(12, -2, icon_attack, 3);
  // 14 steps in 120 pixels: 8.57 each; the two minus icons a step further.
  EXPECT_EQ(box_of(120).count, 48);
  EXPECT_EQ(at(72 + 103 + 9, 6 + 12 % 5), 103);
  EXPECT_EQ(at(72 + 111 + 9, 6 + 13 % 5), 103);
  EXPECT_EQ(box_of(1, 0, 10, 219, 21), (box_rec{183, 10, 183, 21, 12}));
  type_row(95, 0, icon_scan);  // 80 icons at most, 1.5 pixels apart; the full number shown
  const box_rec scan = box_of(118);
  EXPECT_EQ(scan.x1, 72);
  EXPECT_EQ(scan.x2, 72 + 118 + 1);
  EXPECT_EQ(run_at(23, 29, 4), 2);
  EXPECT_EQ(box_of(1, 0, 25, 219, 25), (box_rec{2, 25, 205, 25, 204}));  // separator
  // A decrement is held to the bar's length: 85 icons, not 30,005.
  const int32_t before = pixels_drawn;
  type_row(5, -30000, icon_armor);
  EXPECT_LT(pixels_drawn - before, 2000);
}

TEST_F(Panel, UnitsOfEachKindShowTheirRowsInOrder) {
  const int32_t soldier = add_own_unit();
  const int32_t enemy = add_own_unit(1);
  const int32_t depot = add_unit(0, 2, 2, 2);
  typunits& d = *game.units[static_cast<size_t>(depot)];
  d.maximum_values.hits = 20, d.current_values.hits = 20;
  d.res.cap[0] = 400, d.res.stock[0] = 250;  // materials
  d.storage = {2, 0, 1, 0};
  d.stored_count = 1;
  struct Case {
    int32_t unit;
    uint8_t rows;
    std::vector<std::string> want;
  } cases[] = {
      {soldier, stats_rows_full, {"0:2/1", "8:5/0", "6:4/0", "10:1/1"}},
      {enemy, stats_rows_full, {"0:2/1", "6:4/0", "10:1/1"}},  // no ammunition shown
      {depot, stats_rows_full, {"0:5/0", "28:1/2", "2:19/11"}},
      {depot, stats_rows_short, {"0:5/0", "2:19/11", "28:1/2"}},
      {soldier, stats_rows_short, {"0:2/1", "8:5/0", "10:1/1", "6:4/0"}},
  };
  for (const Case& k : cases) {
    make_screen(220, 400);
    Draw_stats(&screen, 0, 10, 205, 399, k.unit, 0, 0, k.rows);
    EXPECT_EQ(unit_rows(8), k.want) << k.unit << " " << int{k.rows};
  }
}

TEST_F(Panel, RowsThatWouldReachBelowTheBoxAreLeftOut) {
  const int32_t soldier = add_own_unit();
  // Row r of a panel at y = 10 ends at 11 + 16 r + 9: a box down to 36 holds
  // two rows, one pixel less only the first; the rows below draw nothing.
  struct Case {
    int32_t y2;
    std::vector<std::string> want;
  } cases[] = {{36, {"0:2/1", "8:5/0"}}, {35, {"0:2/1"}}, {19, {}}};
  for (const Case& k : cases) {
    make_screen(220, 400);
    Draw_stats(&screen, 0, 10, 205, k.y2, soldier, 0, 0, stats_rows_full);
    EXPECT_EQ(unit_rows(8), k.want) << k.y2;
    EXPECT_EQ(box_of(60, 0, k.y2 + 1, 219, 399).count + box_of(162, 0, k.y2 + 1, 219, 399).count, 0) << k.y2;
  }
}

// A unit of ten type rows: in a tall box they stand 18 apart; in a
// short one they close up so that the last ends above the box's foot, but
// no closer than 14, rows that still reach below it left out. Returned by
// Draw_stats, the pitch is read here from the separators (colour 1 across
// the panel) above rows 1 onwards.
TEST_F(Panel, TypeRowsCloseUpToFitTheirBox) {
  const int32_t u = add_own_unit();
  parstyp& v = game.units[static_cast<size_t>(u)]->maximum_values;
  v.attack = v.shots = v.range = v.ammo = v.armor = v.hits = v.scan = v.speed = v.fuel = v.cost = v.area = 3;
  struct Case {
    int32_t y2, pitch, rows;
  } cases[] = {{399, 18, 10}, {168, 16, 10}, {167, 15, 10}, {100, 14, 6}};
  for (const Case& k : cases) {
    make_screen(220, 400);
    EXPECT_EQ(Draw_stats(&screen, 0, 10, 205, k.y2, u, 1, 0, 0), k.pitch) << k.y2;
    std::vector<int32_t> lines, want;
    for (int32_t y = 0; y < 400; ++y)
      if (box_of(1, 0, y, 219, y).count > 150) lines.push_back(y);
    for (int32_t r = 1; r < k.rows; ++r) want.push_back(11 + k.pitch * r - 4);
    EXPECT_EQ(lines, want) << k.y2;
  }
}

TEST_F(Panel, NothingForAnUnknownIndexOrWithTheUnitPaletteOpen) {
  const int32_t u = add_own_unit();
  Draw_stats(&screen, 0, 10, 205, 20, u + 1, 0, 0, 0);
  Draw_stats(&screen, 0, 10, 205, 20, -1, 0, 0, 0);
  Draw_stats(&screen, 0, 10, 205, 20, 0, 1, 0, 1);  // no unit types
  EXPECT_EQ(box_of(0).count, 220 * 400);
  menus.dialog_id = dlg_unitpalette;
  Draw_stats(&screen, 0, 10, 205, 20, u, 0, 0, 0);
  EXPECT_EQ(box_of(0).count, 220 * 400);
  menus.dialog_id = dlg_none;
  Draw_stats(&screen, 0, 10, 205, 20, u, 0, 0, 0);
  EXPECT_GT(box_of(100).count, 0);
}

TEST_F(Panel, UnitPictureUsesThePlayersColoursAtItsHotSpot) {
  typuspr set;
  for (int32_t f = 0; f < 2; ++f) {
    typspr t;
    t.pixels = sprite_pixels_new(2, 1);
    t.pixels[0] = static_cast<uint8_t>(3 + f);
    t.width = 2, t.height = 1, t.hot_x = 1, t.hot_y = f, t.loaded = 1;
    set.frames.push_back(t);
  }
  set.count = 2, set.loaded = 1;
  std::vector<uint8_t> saved(player_color_maps, player_color_maps + sizeof player_color_maps);
  for (int32_t v = 0; v < 256; ++v) {
    player_color_maps[256 + v] = static_cast<uint8_t>(v + 40);
    player_color_maps[256 * neutral_color_map + v] = static_cast<uint8_t>(v + 80);
  }
  draw_unit_picture(&screen, set, 10, 10, 1);
  draw_unit_picture(&screen, set, 30, 10, 7);  // no such player: neutral colours
  EXPECT_EQ(at(9, 10), 43);
  EXPECT_EQ(at(9, 9), 44);
  EXPECT_EQ(at(10, 10), 0);  // colour 0 is skipped
  EXPECT_EQ(at(29, 10), 83);
  EXPECT_EQ(at(29, 9), 84);
  sprite_set_empty(&set);
  std::copy(saved.begin(), saved.end(), player_color_maps);
}

TEST_F(Panel, CornerBracketsThinAndDouble) {
  draw_corner_brackets(&screen, 20, 20, 60, 50, 7, 1);
  EXPECT_EQ(box_of(7), (box_rec{20, 20, 60, 50, 8 * 11 - 4}));
  EXPECT_EQ(at(40, 20), 0);
  make_screen(220, 400);
  draw_corner_brackets(&screen, 20, 20, 60, 50, 7, 0);
  // Two strokes one pixel either side of each corner's sides.
  EXPECT_EQ(at(21, 25), 7);
  EXPECT_EQ(at(19, 25), 7);
  EXPECT_EQ(at(20, 25), 0);
  EXPECT_EQ(at(25, 21), 7);
  EXPECT_EQ(at(25, 19), 7);
  EXPECT_EQ(at(61, 45), 7);
  EXPECT_EQ(at(59, 45), 7);
}

TEST(SaveTimes, BecomeDaysSinceTheEndOf1899) {
  EXPECT_DOUBLE_EQ(unix_to_datetime(0), 25569.0);
  EXPECT_DOUBLE_EQ(unix_to_datetime(86400 * 2 + 43200), 25571.5);
}

}  // namespace
