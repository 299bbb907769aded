// Lines and circles inside the game field, boxes clamped to the canvas.
#include <gtest/gtest.h>

#include "canvas_grid.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/game_field.h"

namespace {

// SetUp opens a 40 by 40 field at the origin because lines and circles are clipped to these
// globals. A test that needs a smaller field overwrites them, and TearDown zeroes all four so the
// next test inherits nothing.
struct Primitives : ::testing::Test {
  void SetUp() override {
    gamefield_x = 0;
    gamefield_y = 0;
    gamefield_w = 40;
    gamefield_h = 40;
  }
  void TearDown() override { gamefield_x = gamefield_y = gamefield_w = gamefield_h = 0; }
};

// Counts pixels that differ from 0, so drawing in colour 0 does not show here and a pixel painted
// twice counts once.
int ink(const test_canvas& c) {
  int n = 0;
  for (int i = 0; i < c.spr->width * c.spr->height; ++i) n += c.spr->pixels[i] != 0;
  return n;
}

TEST_F(Primitives, DashedLineDrawsTheNumberedPixelsAndItsEnd) {
  test_canvas c(40, 40);
  DrawDashedLine(c, 5, 5, 25, 5, 5, 1);
  std::string row;
  for (int x = 5; x <= 25; ++x) row += c.at(x, 5) ? '#' : '.';
  // Pixel i sits at x = 4 + i: 1-4, 10-14 and 20 are drawn, then the end.
  EXPECT_EQ(row, "####.....#####.....##");
  test_canvas solid(40, 40);
  DrawLine(solid, 3, 2, 9, 5, 2);
  EXPECT_EQ(solid.at(3, 2), 2);
  EXPECT_EQ(solid.at(9, 5), 2);
  // The longer side decides: 9 - 3 = 6 steps give 7 pixels.
  EXPECT_EQ(ink(solid), 7);
  test_canvas none(40, 40);
  // Pattern 0 leaves out the numbered pixels, yet the end point is still drawn.
  DrawPatternLine(none, 3, 3, 9, 3, 0, 2);
  EXPECT_EQ(ink(none), 1);
  EXPECT_EQ(none.at(9, 3), 2);
}

TEST_F(Primitives, LinesClipToTheFieldInterior) {
  gamefield_x = 10;
  gamefield_y = 10;
  gamefield_w = 20;
  gamefield_h = 20;
  test_canvas c(40, 40);
  DrawLine(c, 10, 12, 10, 25, 1);  // on the field's first column
  // The left bound is exclusive, so x = 10 draws nothing, while the last column, 10 + 20 - 1 = 29,
  // is drawn below.
  EXPECT_EQ(ink(c), 0);
  DrawLine(c, 15, 15, 1000, 15, 1);  // inside to far outside
  EXPECT_EQ(ink(c), 29 - 15 + 1);
  EXPECT_EQ(c.at(29, 15), 1);
  EXPECT_EQ(c.at(30, 15), 0);
  DrawLine(c, 5, 5, 5, 5, 1);  // one point outside
  EXPECT_EQ(c.at(5, 5), 0);
}

TEST_F(Primitives, Circles) {
  test_canvas dot(40, 40);
  DrawCircle(dot, 20, 20, 0, 3);
  EXPECT_EQ(ink(dot), 1);
  EXPECT_EQ(dot.at(20, 20), 3);
  test_canvas ring(40, 40);
  DrawCircle(ring, 20, 20, 3, 1);
  EXPECT_EQ(ring.at(23, 20), 1);
  EXPECT_EQ(ring.at(20, 17), 1);
  // Offset (2, 2) lies about 2.8 from the centre, which rounds to the radius 3.
  EXPECT_EQ(ring.at(22, 22), 1);
  EXPECT_EQ(ring.at(20, 20), 0);
  test_canvas edge(40, 40);
  DrawCircle(edge, 2, 20, 5, 1);  // crosses the field's left side
  for (int y = 0; y < 40; ++y) EXPECT_EQ(edge.at(0, y), 0);
  EXPECT_EQ(edge.at(7, 20), 1);
}

TEST_F(Primitives, BoxesClampToTheCanvas) {
  struct row {
    void (*draw)(ptypspr);
    std::vector<std::string> want;
    // Growth of pixels_drawn, which follows the clamped corner differences and not the pixels
    // painted: the first box paints 4 pixels but counts (1 - 0) * (1 - 0) = 1, and the full
    // outline counts 2 * (4 + 3) = 14. A pixel off the canvas still counts 1.
    int32_t counted;
  };
  const row rows[] = {
      {[](ptypspr c) { FillBox(c, -5, -5, 1, 1, 1); }, {"11...", "11...", ".....", "....."}, 1},
      {[](ptypspr c) { FillBox(c, 3, 0, 1, 0, 1); }, {".....", ".....", ".....", "....."}, 0},
      {[](ptypspr c) { FillRect(c, 1, 1, 3, 2, 2); }, {".....", ".222.", ".222.", "....."}, 2},
      {[](ptypspr c) { DrawBox(c, 20, 20, -10, -10, 1); }, {"11111", "1...1", "1...1", "11111"}, 14},
      {[](ptypspr c) { DrawBox(c, -10, -10, 2, 2, 1); }, {"111..", "1.1..", "111..", "....."}, 8},
      {[](ptypspr c) { DrawRect(c, 2, 1, 1, 1, 3); }, {".....", "..3..", ".....", "....."}, 0},
      {[](ptypspr c) { PutPixel(c, -1, 0, 3); }, {".....", ".....", ".....", "....."}, 1},
  };
  for (const row& r : rows) {
    test_canvas c(5, 4);
    int32_t before = pixels_drawn;
    r.draw(c);
    EXPECT_EQ(c.text(), grid_join(r.want));
    EXPECT_EQ(pixels_drawn - before, r.counted);
  }
}

TEST_F(Primitives, CornersAndViewBox) {
  test_canvas c(30, 30);
  DrawCorners(c, 2, 3, 25, 27, 1);
  EXPECT_EQ(c.at(2, 13), 1);
  EXPECT_EQ(c.at(2, 14), 0);
  EXPECT_EQ(c.at(12, 3), 1);
  EXPECT_EQ(c.at(13, 3), 0);
  EXPECT_EQ(c.at(15, 27), 1);
  EXPECT_EQ(c.at(25, 17), 1);
  // Each of the four corners has two arms of 11 pixels that share one, hence 88 - 4 = 84.
  EXPECT_EQ(ink(c), 8 * 11 - 4);

  gamefield_x = 5;
  gamefield_y = 5;
  gamefield_w = 10;
  gamefield_h = 10;
  test_canvas v(30, 30);
  // The box is cut to the field, columns and rows 5 to 14, whose outline is 4 * 10 - 4 = 36
  // pixels; unlike a line, it may use the field's first column.
  DrawViewBox(v, 0, 0, 20, 20, 2);
  EXPECT_EQ(v.at(5, 5), 2);
  EXPECT_EQ(v.at(14, 14), 2);
  EXPECT_EQ(v.at(15, 14), 0);
  EXPECT_EQ(ink(v), 36);
}

}  // namespace
