/*
 * Checks two parts of the map view: the resource overlay, a vector with one marker entry per cell,
 * and the stepped outline of a range circle. The overlay tests change the shared game state, call
 * calc_res_overlay and compare res_overlay with fixed numbers or with a plain recomputation from
 * the rules. The outline tests ask for single border steps first, then draw a whole outline into a
 * temporary screen sprite and look at its pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/shared/play_lookups.h"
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
  // An entry is a pixel offset into a sheet 16 tiles wide: type 2 with amount_minus_one 4 gives 16
  // * 64 * 64 * 2 + 64 * 4 = 131328. Plain 64, the tile size, stands for a blocked or unsurveyed
  // cell and 0 for a surveyed one without a marker; both lie below the first marker offset.
  const std::vector<int32_t> want = {16 * 64 * 64 * 2 + 64 * 4, 64, 16 * 64 * 64 * 1 + 64 * 15, 64, 0, 64, 64, 64};
  EXPECT_EQ(res_overlay, want);
  see_all = 1;
  calc_res_overlay();
  // Cell 6 was 64 only for want of a survey; with see_all it counts as surveyed and, holding no
  // deposit, turns to 0.
  EXPECT_EQ(res_overlay[6], 0);
  see_all = 0;
}

// The markers cell by cell, each asked of the core and the players anew.
std::vector<int32_t> plain_overlay() {
  std::vector<int32_t> out;
  for (int32_t y = 0; y < game.map_height; ++y)
    for (int32_t x = 0; x < game.map_width; ++x) {
      const size_t cell = static_cast<size_t>(x + y * game.map_width);
      bool seen = see_all || game.rules.no_survey;
      for (int32_t p = 0; p < game.player_count; ++p) {
        const std::vector<uint8_t>& map = game.players[static_cast<size_t>(p)].survey_map;
        seen = seen || (is_allied(game.current_player, p) && cell < map.size() && map[cell]);
      }
      const resrec* r = core_get_res_cell(x, y);
      // This test comes before the deposit's, so a deposit under blocked or unsurveyed ground
      // stays hidden.
      if (!seen || VKE_Terrain(x, y) == 3) out.push_back(tile_size);
      else if (!r || r->resource_type == 0 || r->resource_type > 3) out.push_back(0);
      else
        out.push_back(16 * tile_size * tile_size * r->resource_type + tile_size * std::min<int32_t>(r->amount_minus_one, 15));
    }
  return out;
}

TEST_F(Overlay, MarkersFollowSurveysDepositsAndAlliancesAsAWholeMapRecompute) {
  make_map(23, 17, 16, 5);
  game.terrain = {0, 3, 1, 0, 2};
  game.player_count = 3;
  game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
  game.players[2].survey_map.resize(100);  // a short map: the cells past it count as not surveyed
  uint32_t seed = 7;
  // The fixed seed repeats the same values on every run; the high half is used because the low
  // bits of such a generator repeat quickly.
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  // Amounts run to 19, past the last column 15, and types 0 and 4 have no marker, so both limits
  // are met.
  auto scatter = [&] {
    for (resrec& r : game.resources) r = resrec{static_cast<uint8_t>(next(20)), static_cast<uint8_t>(next(5))};
    for (plrtyp& p : game.players)
      for (uint8_t& s : p.survey_map) s = static_cast<uint8_t>(next(4) == 0 ? next(3) : 0);
  };
  struct step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on each other: tile 1 is blocked ground when cell 300 gets it, and the next
  // step opens it again.
  const step steps[] = {
      {"first", [] {}},
      {"units surveyed and mined", scatter},
      {"a deposit mined", [] { game.resources[40].amount_minus_one ^= 1, game.resources[41] = resrec{2, 3}; }},
      {"an ally surveys a cell", [] { game.players[1].survey_map[200] = 1; }},
      {"a cell's tile becomes blocked ground", [] { game.tiles[300] = 1; }},
      {"the terrain classes change", [] { game.terrain[1] = 0; }},
      {"the alliance ends", [] { game.players[1].alliances[0] = 0; }},
      {"player 2 joins", [] { game.players[0].alliances[2] = game.players[2].alliances[0] = 1; }},
      {"the next player moves", [] { game.current_player = 2; }},
      {"every cell counts as surveyed", [] { see_all = 1; }},
      {"by the rules", [] { see_all = 0, game.rules.no_survey = 1; }},
      {"surveys count again", [] { game.rules.no_survey = 0; }},
      {"a smaller map", [&] {
         // The map shrinks from 391 cells to 36, so entries left over from the larger one would
         // fail the comparison.
         make_map(9, 4, 8, 5);
         game.terrain = {3, 0, 0, 0, 1};
         scatter();
       }},
  };
  scatter();
  for (const step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    // Nothing flags the change beforehand, so the call itself has to pick it up.
    calc_res_overlay();
    EXPECT_EQ(res_overlay, plain_overlay());
  }
  see_all = 0;
  game.rules.no_survey = 0;
}

TEST_F(Overlay, RangeEdgeTestFollowsTheCircleOfCells) {
  // Radius 1 round (5, 5): the cells (5, 4), (4, 5), (5, 5), (6, 5), (5, 6).
  // From the start corner (4, 5) the walk goes right along the top of (4, 5),
  // then up the left side of (5, 4).
  EXPECT_FALSE(range_edge_test(5, 5, 4, 5, 1, 0, 1));  // (4, 4) is outside
  // The sixth argument is the heading: 0 up, 1 right, 2 down. A step counts when the cell on its
  // right hand is inside, here (4, 5).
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
  // Half the field's 64 pixels, which puts the map's corner at the field's corner, so field and
  // map pixels agree.
  int16_t x = 32, y = 32;
  set_map_view(mapview, 1.0, x, y);
  EXPECT_EQ(draw_range_outline(mapview, 1.0, 3, 3, 0, 0, 1, 10, 7), 4);
  // The cell (3, 3) covers field pixels 12..15; its border is drawn.
  EXPECT_EQ(screen.pixels[12 + 12 * 64], 7);
  // The far border falls on the first pixel after the cell, 12 + 4 = 16.
  EXPECT_EQ(screen.pixels[16 + 16 * 64], 7);
  EXPECT_EQ(screen.pixels[14 + 14 * 64], 0);
  EXPECT_LE(draw_range_outline(mapview, 1.0, 100, 100, 5000, 0, 1, 10, 7), range_outline_max_steps);
  // Put back before the free, so that screen_spr doesn't keep a pointer to released pixels.
  screen_spr = saved;
  std::free(screen.pixels);
}

}  // namespace
