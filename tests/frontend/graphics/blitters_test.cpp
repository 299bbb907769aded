// Plain blitters: visibility, pixel rules and counts on small canvases.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas_grid.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/palette_tools.h"

namespace {

// The 4x3 sprite is visible while at least one of its pixels lies on the 10x8 canvas. At x = -4 no
// column is left, at x = -3 only its last column, and at x = 9 only its first; the y rows check
// the same limits with height 3.
TEST(ClipSprite, VisibilityAtEachCanvasEdge) {
  test_canvas canvas(10, 8);
  test_canvas spr(4, 3);
  struct row {
    int32_t x, y;
    bool visible;
    int32_t w, h;
  };
  const row rows[] = {
      {-4, 0, false, 0, 0}, {-3, 0, true, 1, 3}, {10, 0, false, 0, 0}, {9, 0, true, 1, 3},
      {0, -3, false, 0, 0}, {0, -2, true, 4, 1}, {0, 8, false, 0, 0},  {0, 7, true, 4, 1},
      {3, 2, true, 4, 3},
  };
  for (const row& r : rows) {
    // A fresh clip for each row, so the 0 by 0 expected of a hidden sprite cannot be left over
    // from a visible one.
    sprite_clip c;
    EXPECT_EQ(ClipSprite(canvas, spr, r.x, r.y, 1, 1, c), r.visible) << r.x << "," << r.y;
    EXPECT_EQ(c.width, r.w) << r.x << "," << r.y;
    EXPECT_EQ(c.height, r.h) << r.x << "," << r.y;
  }
}

TEST(ClipSprite, LargerSpriteIsCutOnAllFourSidesToTheCanvas) {
  test_canvas canvas(3, 2);
  test_canvas spr({"12345", "6789A", "BCDEF", "GHIJK"});
  // At (-1, -1) the first column and row fall off, and the 3x2 canvas keeps sprite columns 1 to 3
  // of rows 1 and 2.
  PutSprite(canvas, spr, -1, -1);
  EXPECT_EQ(canvas.text(), grid_join({"789", "CDE"}));
  sprite_clip c;
  ASSERT_TRUE(ClipSprite(canvas, spr, -1, -1, 1, 1, c));
  // Three visible bytes per row, while the steps are whole row lengths (canvas 3, sprite 5) and
  // not the gap left after the copied part.
  EXPECT_EQ(c.row_bytes, 3);
  EXPECT_EQ(c.dst_step, 3);
  EXPECT_EQ(c.src_step, 5);
}

TEST(ClipSprite, MissingCanvasOrEmptySpriteDrawNothing) {
  test_canvas canvas(3, 2);
  typspr empty;
  // Marked loaded, so the case is a sprite with nothing in it and not one still waiting to be
  // loaded.
  empty.loaded = 1;
  sprite_clip c;
  EXPECT_FALSE(ClipSprite(canvas, &empty, 0, 0, 1, 1, c));
  EXPECT_FALSE(ClipSprite(nullptr, canvas, 0, 0, 1, 1, c));
  EXPECT_FALSE(ClipSprite(canvas, nullptr, 0, 0, 1, 1, c));
}

TEST(PlainBlitters, PixelRules) {
  // Table 5 moves each index up by one, with 255 wrapping to 0. The tint row depends on it: 'Z' is
  // 35 and becomes 36.
  for (int i = 0; i < 256; ++i) color_tables[5][i] = static_cast<uint8_t>(i + 1);
  struct row {
    const char* what;
    void (*draw)(ptypspr canvas, ptypspr spr);
    std::vector<std::string> want;
    int32_t counted;
  };
  // Plain draws count the whole 3x2 area, 6, even where holes are skipped. The rect row asks for 5
  // columns from source column 1, gets the 2 that exist and counts 2 x 2 = 4; its key is 2, so the
  // 2 is left out while zeros are copied.
  const row rows[] = {
      {"opaque", [](ptypspr c, ptypspr s) { PutSprite(c, s, 1, 0); }, {"Z1.2", "Z3.4"}, 6},
      {"masked", [](ptypspr c, ptypspr s) { PutSpriteMasked(c, s, 1, 0); }, {"Z1Z2", "Z3Z4"}, 6},
      {"mapped",
       [](ptypspr c, ptypspr s) {
         // Entry 0 is 4, so a hole sent through the table would show as '4'; the expected 'Z'
         // shows that holes are tested on the sprite's own index.
         uint8_t t[256];
         for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(i + 4);
         PutSpriteMapped(c, s, 1, 0, t);
       },
       {"Z5Z6", "Z7Z8"}, 6},
      {"shift 0", [](ptypspr c, ptypspr s) { PutSpriteTransparent(c, s, 1, 0, 0); }, {"Z1Z2", "Z3Z4"}, 6},
      {"rect keyed",
       [](ptypspr c, ptypspr s) { PutSpriteRect(c, s, 0, 0, 1, 0, 5, 2, 2); },
       {".ZZZ", ".4ZZ"}, 4},
      {"tint",
       [](ptypspr c, ptypspr) { TintRect(c, 1, 0, 2, 1, 5); }, {"Z[[Z", "ZZZZ"}, 2},
  };
  for (const row& r : rows) {
    // Filled with 35 and not 0, so that a copied 0 shows as '.' against 'Z'.
    test_canvas canvas(4, 3, 35);
    test_canvas spr({"1.2", "3.4"});
    // The counter is a running total shared by all draws, so only its growth is compared.
    int32_t before = pixels_drawn;
    r.draw(canvas, spr);
    std::string text = canvas.text();
    std::string want = grid_join(r.want) + "\nZZZZ";
    // '[' stands for index 36, beyond the grid's letters.
    for (char& ch : want)
      if (ch == '[') ch = '?';
    EXPECT_EQ(text, want) << r.what;
    EXPECT_EQ(pixels_drawn - before, r.counted) << r.what;
  }
}

// Sprites of every width from 1 to 40 with holes at every position, placed
// across the canvas's edges: each canvas pixel is the sprite's where it is
// not 0 and the canvas's own elsewhere.
TEST(PlainBlitters, MaskedFollowsThePixelRuleAtEveryWidth) {
  // A fixed seed makes a failure repeat exactly. The upper 16 bits are used because the low bits
  // of such a generator have short periods.
  uint32_t seed = 3;
  auto next = [&] { return (seed = seed * 1103515245 + 12345) >> 16; };
  // The positions leave one column on the left edge, end flush with the right edge or cut across
  // either. For widths up to 5, x = -5 is wholly off the canvas, which must then stay unchanged.
  for (int32_t w = 1; w <= 40; ++w)
    for (const int32_t x : {-w + 1, -5, 0, 3, 17, 60 - w, 55}) {
      test_canvas canvas(60, 4, 0);
      // Canvas values run from 100 to 149 and sprite values from 1 to 90, so a pixel taken from
      // the wrong picture cannot match by chance.
      for (int32_t i = 0; i < 60 * 4; ++i) canvas.spr->pixels[i] = static_cast<uint8_t>(100 + next() % 50);
      test_canvas spr(w, 3, 0);
      for (int32_t i = 0; i < w * 3; ++i) spr.spr->pixels[i] = next() % 3 == 0 ? 0 : static_cast<uint8_t>(1 + next() % 90);
      std::vector<uint8_t> want(canvas.spr->pixels, canvas.spr->pixels + 60 * 4);
      for (int32_t j = 0; j < 3; ++j)
        for (int32_t i = 0; i < w; ++i) {
          const uint8_t p = spr.spr->pixels[i + j * w];
          // The sprite is drawn at y = 1, hence j + 1. Without the test on x + i, a column off the
          // side would land in a neighbouring row of the flat array.
          if (p != 0 && x + i >= 0 && x + i < 60) want[static_cast<size_t>(x + i + (j + 1) * 60)] = p;
        }
      PutSpriteMasked(canvas, spr, x, 1);
      ASSERT_EQ(std::vector<uint8_t>(canvas.spr->pixels, canvas.spr->pixels + 60 * 4), want) << "width " << w << " at " << x;
    }
}

// With shift 3, 0x2C becomes 0x2F, still in its ramp of 16, but 0x2D would reach 0x30 and is
// written as 0. The sprite's own 0 is a hole and leaves the canvas's 7.
TEST(PlainBlitters, TransparentShiftStaysInsideItsRamp) {
  test_canvas canvas(3, 1, 7);
  ptypspr spr = sprite_new(3, 1);
  spr->pixels[0] = 0x2D;
  spr->pixels[1] = 0x2C;
  spr->pixels[2] = 0;
  PutSpriteTransparent(canvas, spr, 0, 0, 3);
  EXPECT_EQ(canvas.at(0, 0), 0);
  EXPECT_EQ(canvas.at(1, 0), 0x2F);
  EXPECT_EQ(canvas.at(2, 0), 7);
  sprite_delete(spr);
}

TEST(PlainBlitters, DoubleAndHalfNeedRoomToSpare) {
  test_canvas canvas(640, 60);
  test_canvas spr(10, 10, 3);
  int32_t before = pixels_drawn;
  // Doubled, the sprite is 20 wide: 620 + 20 equals the canvas width and is refused whole, while
  // 619 ends at column 638 and is drawn.
  PutSpriteX2(canvas, spr, 620, 0);
  EXPECT_EQ(canvas.at(620, 0), 0);
  EXPECT_EQ(pixels_drawn, before);
  PutSpriteX2(canvas, spr, 619, 0);
  EXPECT_EQ(canvas.at(619, 0), 3);
  EXPECT_EQ(canvas.at(638, 19), 3);
  EXPECT_EQ(canvas.at(639, 19), 0);
  EXPECT_EQ(pixels_drawn - before, 1600);

  test_canvas grid({"1234", "5678", "9ABC", "DEFG"});
  test_canvas small(4, 4);
  // Halving keeps every second pixel of every second row: 1 and 3 from the first row, 9 and B from
  // the third.
  PutSpriteHalf(small, grid, 1, 1);
  EXPECT_EQ(small.text(), grid_join({"....", ".13.", ".9B.", "...."}));
  PutSpriteHalf(small, grid, 2, 0);  // 2 >= 4 - 2
  EXPECT_EQ(small.at(2, 0), 0);
}

TEST(PlainBlitters, RectDrawsTheExistingPartAndNothingPastTheCanvas) {
  test_canvas spr({"123", "456"});
  test_canvas canvas(5, 3);
  // The 9x9 request shrinks to the 2x2 pixels that exist from source column 1 on.
  PutSpriteRect(canvas, spr, 0, 0, 1, 0, 9, 9, 0);
  EXPECT_EQ(canvas.text(), grid_join({"23...", "56...", "....."}));
  test_canvas other(5, 3);
  // Column 4 alone would fit, but the whole draw is dropped, where PutSprite would clip it.
  PutSpriteRect(other, spr, 4, 0, 0, 0, 2, 1, 0);  // would end one past the canvas
  EXPECT_EQ(other.text(), grid_join({".....", ".....", "....."}));
}

TEST(PlainBlitters, TintRectReachingTheFarEdgeDrawsNothing) {
  // Each entry gives 9, so a tinted pixel shows whatever was under it.
  for (int i = 0; i < 256; ++i) color_tables[0][i] = 9;
  test_canvas canvas(4, 4, 1);
  TintRect(canvas, 1, 1, 3, 2, 0);  // right edge equals the width
  TintRect(canvas, 1, 1, 2, 0, 0);  // empty
  TintRect(canvas, 0, 0, 1, 1, 11);  // no such table
  EXPECT_EQ(canvas.text(), grid_join({"1111", "1111", "1111", "1111"}));
  TintRect(canvas, 1, 1, 2, 2, 0);
  EXPECT_EQ(canvas.text(), grid_join({"1111", "1991", "1991", "1111"}));
}

TEST(PlainBlitters, AnimationFrameIsClippedAndChecked) {
  shortvid8typ anim;
  anim.loaded = 1;
  anim.frame_count = 1;
  anim.width = 2;
  anim.height = 1;
  anim.frames.resize(1);
  anim.frames[0].pixels = sprite_pixels_new(2, 1);
  anim.frames[0].pixels[0] = 4;
  anim.frames[0].pixels[1] = 5;
  test_canvas canvas(3, 1);
  // At x = -1 the 4 falls off and the 5 lands in column 0. Had the next call drawn anything, it
  // would show from column 1 on.
  PutAnimFrame(canvas, anim, -1, 0, 0);
  PutAnimFrame(canvas, anim, 1, 0, 1);  // no frame 1
  EXPECT_EQ(canvas.text(), "5..");
  // Releases the pixels allocated above and also resets the record, so it reads as not loaded.
  FreeAnim(anim);
  EXPECT_EQ(anim.loaded, 0);
  EXPECT_TRUE(anim.frames.empty());
}

}  // namespace
