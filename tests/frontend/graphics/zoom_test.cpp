// Zoom tables against the kept-pixel lists of the rules, the zoomed blitters'
// edges, and the fast blitters against the plain reference.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "canvas_grid.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/graphics/zoomed_reference.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/zoom_tables.h"

namespace {

// Builds the global zoom tables for a range of factors and compares them with worked lists of kept
// pixels, then draws sprites through the tables and checks the canvas. The blitters take the zoom
// from the last BuildZoomTables call and the clipping from the gamefield globals, so both must be
// set before a draw. The Zoom fixture puts back zoom 1 and an empty field afterwards. The last
// test draws random scenes with the fast blitters and with zoomed_reference_blit and demands equal
// canvases.
std::vector<int> kept_prefix(size_t n) {
  std::vector<int> kept;
  for (int i = 0; i < zoom_table_size && kept.size() < n; ++i)
    if (zoom_keep[i]) kept.push_back(i);
  return kept;
}

int kept_total() {
  int n = 0;
  for (int i = 0; i < zoom_table_size; ++i) n += zoom_keep[i];
  return n;
}

void set_field(int32_t x, int32_t y, int32_t w, int32_t h) {
  gamefield_x = x;
  gamefield_y = y;
  gamefield_w = w;
  gamefield_h = h;
}

struct Zoom : ::testing::Test {
  void SetUp() override { InitRenderTables(); }
  void TearDown() override {
    BuildZoomTables(1.0);
    set_field(0, 0, 0, 0);
  }
};

TEST_F(Zoom, TablesKeepThePixelsOfTheRules) {
  struct row {
    double zoom;
    std::vector<int> first_kept;
    int kept_of_64;
    int total;  // 0: not checked
  };
  // Zoom 2 keeps column 0 and then the odd ones: of the first 64 that is 1 + 32 = 33, of 1000 it
  // is 1 + 500 = 501. Zoom 4 keeps 0 and then 2, 6, up to 62, which is 1 + 16 = 17. Factors below
  // 1 keep every pixel, so they do not enlarge.
  const row rows[] = {
      {1.0, {0, 1, 2, 3, 4}, 64, 1000},
      {1.01, {0, 1, 2, 3, 4}, 64, 1000},
      {0.5, {0, 1, 2, 3}, 64, 1000},
      {2.0, {0, 1, 3, 5, 7, 9}, 33, 501},
      {1.5, {0, 1, 2, 4, 5, 7, 8, 10}, 43, 0},
      {4.0, {0, 2, 6, 10, 14}, 17, 0},
  };
  for (const row& r : rows) {
    BuildZoomTables(r.zoom);
    EXPECT_EQ(kept_prefix(r.first_kept.size()), r.first_kept) << r.zoom;
    EXPECT_EQ(zoom_count[64], r.kept_of_64) << r.zoom;
    if (r.total) {
      EXPECT_EQ(kept_total(), r.total) << r.zoom;
    }
  }
}

TEST_F(Zoom, StepCountAndSourceAgreeWithTheKeptPixels) {
  for (double zoom : {2.0, 1.5, 2.5, 3.3, 4.0, 7.9}) {
    BuildZoomTables(zoom);
    std::vector<int> kept = kept_prefix(zoom_table_size);
    ASSERT_EQ(kept[0], 0) << zoom;
    // The loop ends one short of the last kept pixel because a step is the distance to the next
    // one, and the last has none to compare with.
    for (size_t k = 0; k + 1 < kept.size(); ++k) {
      EXPECT_EQ(zoom_step[k], kept[k + 1] - kept[k]) << zoom << " " << k;
      EXPECT_EQ(zoom_source[k], kept[k]) << zoom << " " << k;
    }
    int g = 0;
    for (int i = 0; i < zoom_table_size; ++i) {
      // Compared before pixel i is added, so zoom_count[i] counts the kept pixels in front of i.
      // Taken at a sprite's width it is the reduced width.
      EXPECT_EQ(zoom_count[i], g) << zoom << " " << i;
      g += zoom_keep[i];
    }
  }
  BuildZoomTables(2.0);
  EXPECT_EQ(zoom_step[0], 1);
  EXPECT_EQ(zoom_step[1], 2);
  EXPECT_EQ(zoom_step[2], 2);
  EXPECT_EQ(zoom_step[3], 2);
}

// A 64x64 sprite of ones at zoom 2 (33 pixels reduced) on a canvas of zeros.
struct ZoomEdges : Zoom {
  // Larger than the field on all sides, so that a pixel drawn outside the field lands on the
  // canvas and is seen.
  test_canvas canvas{200, 100};
  ptypspr unit = nullptr;
  void SetUp() override {
    Zoom::SetUp();
    BuildZoomTables(2.0);
    // The field covers columns 20 to 169 and rows 10 to 89; column 170 and row 90 are the first
    // outside.
    set_field(20, 10, 150, 80);
    unit = sprite_new(64, 64);
    std::memset(unit->pixels, 1, 64 * 64);
  }
  void TearDown() override {
    sprite_delete(unit);
    Zoom::TearDown();
  }
  int row_ink(int y, int x1, int x2) const {
    int n = 0;
    for (int x = x1; x < x2; ++x) n += canvas.at(x, y) != 0;
    return n;
  }
};

TEST_F(ZoomEdges, RightEdgeCutsTheLastColumnsAndKeepsTheFirst) {
  // This gives 142, so the 33 reduced columns would reach 174. Those from 170 on are cut, which
  // leaves 28.
  int32_t x = 20 + 150 - 33 + 5;  // reduced sprite 5 pixels past the field
  PutZoomedSprite(canvas, unit, x, 30);
  EXPECT_EQ(canvas.at(x, 30), 1);
  EXPECT_EQ(row_ink(30, x, 200), 33 - 5);
  EXPECT_EQ(canvas.at(169, 30), 1);
  EXPECT_EQ(canvas.at(170, 30), 0);
}

TEST_F(ZoomEdges, LeftEdgeStartsAtTheColumnOnTheField) {
  // Starting at column 10, the first ten reduced columns fall left of the field and 23 remain.
  PutZoomedSprite(canvas, unit, 20 - 10, 30);
  EXPECT_EQ(row_ink(30, 0, 20), 0);
  EXPECT_EQ(canvas.at(20, 30), 1);
  EXPECT_EQ(row_ink(30, 20, 200), 33 - 10);
}

TEST_F(ZoomEdges, FieldEdgesWithZeroMarginsAndCounts) {
  struct row {
    int32_t x, y;
    int ink;       // pixels written
    int counted;   // added to pixels_drawn
  };
  // The count tells which path ran. Strictly inside the field it grows by the reduced 33 x 33 =
  // 1089 pixels; once the sprite touches or crosses an edge it grows by the full 64 x 64 = 4096,
  // even when nothing is written.
  const row rows[] = {
      {21, 11, 33 * 33, 33 * 33},          // strictly inside: the fast path
      {20, 11, 33 * 33, 64 * 64},          // touching the left column: the edge path
      {21, 10, 33 * 33, 64 * 64},          // touching the top row
      {170 - 33, 11, 33 * 33, 64 * 64},    // ending on the last column
      {170 - 33 - 1, 90 - 33 - 1, 33 * 33, 33 * 33},
      {170, 11, 0, 64 * 64},               // right of the field, on the canvas
      {-63, 11, 0, 64 * 64},               // left of the canvas but one column
  };
  for (const row& r : rows) {
    std::memset(canvas.spr->pixels, 0, 200 * 100);
    // The counter runs on across draws, so the difference is what one call added.
    int32_t before = pixels_drawn;
    PutZoomedSprite(canvas, unit, r.x, r.y);
    int ink = 0;
    for (int i = 0; i < 200 * 100; ++i) ink += canvas.spr->pixels[i] != 0;
    EXPECT_EQ(ink, r.ink) << r.x << "," << r.y;
    EXPECT_EQ(pixels_drawn - before, r.counted) << r.x << "," << r.y;
  }
}

TEST_F(ZoomEdges, SpritesBeyondTheTablesOrWithoutPixelsDrawNothing) {
  // A width of 1000, as many pixels as the tables keep at zoom 1, is already refused. The refusal
  // comes before any counting, unlike a sprite that is merely off the field, which still adds its
  // full size.
  ptypspr wide = sprite_new(1000, 2);
  std::memset(wide->pixels, 1, 2000);
  int32_t before = pixels_drawn;
  PutZoomedSprite(canvas, wide, 30, 30);
  sprite_delete(wide);
  UnloadSprite(unit);
  PutZoomedSprite(canvas, unit, 30, 30);
  EXPECT_EQ(pixels_drawn, before);
  for (int i = 0; i < 200 * 100; ++i) ASSERT_EQ(canvas.spr->pixels[i], 0);
}

TEST_F(ZoomEdges, FullSizeAtZoomOne) {
  BuildZoomTables(1.0);
  PutZoomedSprite(canvas, unit, 50, 20);
  EXPECT_EQ(row_ink(20, 0, 200), 64);
  // 50 + 64 = 114 and 20 + 64 = 84, so column 113 and row 83 are the last ones drawn.
  EXPECT_EQ(canvas.at(113, 83), 1);
  EXPECT_EQ(canvas.at(114, 83), 0);
}

TEST_F(ZoomEdges, PixelRulesOfTheFiveBlitters) {
  for (int i = 0; i < 256; ++i) color_tables[color_table_shadow][i] = static_cast<uint8_t>(i / 2);
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i);
  BuildZoomTables(1.0);
  test_canvas spr({"3.", ".7"});
  struct row {
    void (*draw)(test_canvas&, ptypspr, const uint8_t*);
    uint8_t at00, at10;  // canvas (0,0) and (1,0) start as 40 and 40
  };
  // Sprite pixel 3 lands on a canvas of 40. Mapping gives 255 - 3 = 252. The shadow darkens the
  // canvas pixel, 40 / 2 = 20, while the mapped shadow darkens the mapped sprite pixel, 252 / 2 =
  // 126. The blank pixel beside it leaves 40 in all five.
  const row rows[] = {
      {[](test_canvas& c, ptypspr s, const uint8_t*) { PutZoomedSprite(c, s, 30, 30); }, 3, 40},
      {[](test_canvas& c, ptypspr s, const uint8_t* t) { PutZoomedMapped(c, s, 30, 30, t); }, 252, 40},
      {[](test_canvas& c, ptypspr s, const uint8_t*) { PutZoomedShadow(c, s, 30, 30); }, 20, 40},
      {[](test_canvas& c, ptypspr s, const uint8_t* t) { PutZoomedMappedShadow(c, s, 30, 30, t); }, 126, 40},
      {[](test_canvas& c, ptypspr s, const uint8_t*) { PutZoomedSilhouette(c, s, 30, 30, 9); }, 9, 40},
  };
  for (const row& r : rows) {
    std::memset(canvas.spr->pixels, 40, 200 * 100);
    r.draw(canvas, spr, table);
    EXPECT_EQ(canvas.at(30, 30), r.at00);
    EXPECT_EQ(canvas.at(31, 30), r.at10);
  }
}

TEST_F(Zoom, FastBlittersWriteWhatTheReferenceWrites) {
  std::mt19937 rng(2024);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) {
    table[i] = static_cast<uint8_t>(pick(0, 255));
    color_tables[color_table_shadow][i] = static_cast<uint8_t>(pick(0, 255));
  }
  const zoom_rule::kind_t kinds[] = {zoom_rule::plain, zoom_rule::mapped, zoom_rule::shadow,
                                     zoom_rule::mapped_shadow, zoom_rule::silhouette};
  for (int trial = 0; trial < 400; ++trial) {
    BuildZoomTables(pick(0, 1) ? 1.0 : 1.0 + pick(0, 3000) / 1000.0);
    test_canvas fast(pick(40, 160), pick(40, 120));
    // The field may start left of or above the canvas and end beyond it, so the blitters have to
    // clip to both rectangles.
    set_field(pick(-10, 30), pick(-10, 30), pick(10, 170), pick(10, 130));
    for (int32_t i = 0; i < fast.spr->width * fast.spr->height; ++i)
      fast.spr->pixels[i] = static_cast<uint8_t>(pick(0, 255));
    test_canvas slow(fast.spr->width, fast.spr->height);
    test_canvas before(fast.spr->width, fast.spr->height);
    size_t bytes = static_cast<size_t>(fast.spr->width) * fast.spr->height;
    std::memcpy(slow.spr->pixels, fast.spr->pixels, bytes);
    std::memcpy(before.spr->pixels, fast.spr->pixels, bytes);
    test_canvas spr(pick(1, 90), pick(1, 90));
    // Blank or drawn pixels in runs of up to twenty-four, so that whole blank
    // and whole drawn groups of sixteen occur besides mixed ones.
    const int32_t run = pick(1, 24);
    bool blank = false;
    for (int32_t i = 0; i < spr.spr->width * spr.spr->height; ++i) {
      if (i % run == 0) blank = pick(0, 2) == 0;
      spr.spr->pixels[i] = blank ? 0 : static_cast<uint8_t>(pick(1, 255));
    }
    int32_t x = pick(-100, 180), y = pick(-100, 140);
    // The rule changes with the trial number, which gives each of the five kinds 80 of the 400
    // trials.
    zoom_rule rule{kinds[trial % 5], table, static_cast<uint8_t>(pick(1, 255))};
    switch (rule.kind) {
      case zoom_rule::plain: PutZoomedSprite(fast, spr, x, y); break;
      case zoom_rule::mapped: PutZoomedMapped(fast, spr, x, y, table); break;
      case zoom_rule::shadow: PutZoomedShadow(fast, spr, x, y); break;
      case zoom_rule::mapped_shadow: PutZoomedMappedShadow(fast, spr, x, y, table); break;
      case zoom_rule::silhouette: PutZoomedSilhouette(fast, spr, x, y, rule.colour); break;
    }
    zoomed_reference_blit(slow, spr, x, y, rule);
    for (int32_t py = 0; py < fast.spr->height; ++py)
      for (int32_t px = 0; px < fast.spr->width; ++px) {
        // Checked apart from the comparison with the reference, because a write outside the field
        // that both blitters made would leave their canvases equal.
        bool in_field = px >= gamefield_x && px < gamefield_x + gamefield_w && py >= gamefield_y &&
                        py < gamefield_y + gamefield_h;
        if (!in_field) {
          ASSERT_EQ(fast.at(px, py), before.at(px, py)) << "trial " << trial;
        }
      }
    ASSERT_EQ(std::memcmp(fast.spr->pixels, slow.spr->pixels, bytes), 0)
        << "trial " << trial;
  }
}

}  // namespace
