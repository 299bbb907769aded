#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/view/map/resource_overlay.h"
#include "frontend/view/view_fixture.h"

namespace {

struct Overlay : ViewTest {};

TEST_F(Overlay, ResourceEntriesNameTheSheetMarker) {
  make_map(4, 2, 64, 2);
  game.terrain = {0, 3};  // odd cells are blocked
  for (int32_t c = 0; c < 8; ++c) game.players[0].survey_map[static_cast<size_t>(c)] = c != 6;
  game.resources[0] = resrec{4, 2};   // type 2, amount 5
  game.resources[2] = resrec{40, 1};  // amount past the sheet: last column
  game.resources[4] = resrec{3, 7};   // no such type
  game.resources[1] = resrec{4, 2};   // blocked
  calc_res_overlay();
  const std::vector<int32_t> want = {16 * 64 * 64 * 2 + 64 * 4, 64, 16 * 64 * 64 * 1 + 64 * 15, 64, 0, 64, 64, 64};
  EXPECT_EQ(res_overlay, want);
  see_all = 1;
  calc_res_overlay();
  EXPECT_EQ(res_overlay[6], 0);
  see_all = 0;
}

TEST_F(Overlay, RangeEdgeTestFollowsTheCircleOfCells) {
  // Radius 1 round (5, 5): the cells (5, 4), (4, 5), (5, 5), (6, 5), (5, 6).
  // From the start corner (4, 5) the walk goes right along the top of (4, 5),
  // then up the left side of (5, 4).
  EXPECT_FALSE(range_edge_test(5, 5, 4, 5, 1, 0, 1));  // (4, 4) is outside
  EXPECT_TRUE(range_edge_test(5, 5, 4, 5, 1, 1, 1));
  EXPECT_FALSE(range_edge_test(5, 5, 4, 5, 1, 2, 1));  // (4, 5) lies inside on the left
  EXPECT_TRUE(range_edge_test(5, 5, 5, 5, 1, 0, 1));
  EXPECT_FALSE(range_edge_test(5, 5, 4, 5, 1, 7, 1));
}

TEST_F(Overlay, StaircaseOfRadiusZeroOutlinesOneCellAndLongWalksStop) {
  make_map(200, 200, 4, 1);
  set_field(0, 0, 64, 64);
  typspr screen;
  screen.pixels = sprite_pixels_new(64, 64);
  screen.width = screen.height = 64;
  const typspr saved = screen_spr;
  screen_spr = screen;
  set_map_zoom(mapview, 1.0);
  int16_t x = 32, y = 32;
  set_map_view(mapview, 1.0, x, y);
  EXPECT_EQ(draw_range_outline(mapview, 1.0, 3, 3, 0, 0, 1, 10, 7), 4);
  // The cell (3, 3) covers field pixels 12..15; its border is drawn.
  EXPECT_EQ(screen.pixels[12 + 12 * 64], 7);
  EXPECT_EQ(screen.pixels[16 + 16 * 64], 7);
  EXPECT_EQ(screen.pixels[14 + 14 * 64], 0);
  EXPECT_LE(draw_range_outline(mapview, 1.0, 100, 100, 5000, 0, 1, 10, 7), range_outline_max_steps);
  screen_spr = saved;
  std::free(screen.pixels);
}

}  // namespace
