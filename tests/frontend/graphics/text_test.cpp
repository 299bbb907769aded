// Text drawn into small canvases and compared with pictures written as grids.
#include <gtest/gtest.h>

#include "canvas_grid.h"
#include "foundation/text/cp1251.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/text_trace.h"
#include "text_fixture.h"

namespace {

struct Text : ::testing::Test {
  small_fonts fonts;
};

TEST_F(Text, InkShadowAndEdge) {
  test_canvas plain(8, 5);
  int32_t before = pixels_drawn;
  DrawText(plain, 1, 1, "IL", 0, 1, 0, 0);
  EXPECT_EQ(plain.text(), grid_join({"........", ".1.1....", ".1.1....", ".1.11...", "........"}));
  EXPECT_EQ(pixels_drawn - before, 3 * 3 * 2 * 3);

  test_canvas shadow(8, 6);
  DrawText(shadow, 1, 1, "L", 0, 1, 2, 0);  // ink covers the shadow
  EXPECT_EQ(shadow.text(),
            grid_join({"........", ".1......", ".12.....", ".11.....", "..22....", "........"}));

  test_canvas edge(8, 5);
  DrawText(edge, 1, 1, "D", 0, 1, 0, 3);
  EXPECT_EQ(edge.text(), grid_join({"........", ".1......", "..3.....", "...3....", "........"}));
}

TEST_F(Text, CyrillicGoesThroughTheRemap) {
  test_canvas c(12, 5);
  DrawText(c, 0, 1, "ЖжЁ"_cp, 0, 1, 0, 0);
  EXPECT_EQ(c.text(), grid_join({"............", "1.1.1.11....", ".1....1.....",
                                 "1.1.1.11....", "............"}));
}

TEST_F(Text, LimitsAtTheCanvasEdges) {
  test_canvas c(8, 5);
  DrawText(c, 8 - 3, 1, "I", 0, 1, 0, 0);  // x = width - glyph height
  DrawText(c, 0, 2, "I", 0, 1, 0, 0);       // y = height - glyph height
  DrawText(c, -1, 1, "I", 0, 1, 0, 0);
  EXPECT_EQ(c.text(), grid_join({"........", "........", "........", "........", "........"}));
  DrawText(c, 4, 1, "LLL", 0, 1, 0, 0);  // cut at the right edge
  EXPECT_EQ(c.text(), grid_join({"........", "....1..1", "....1..1", "....11.1", "........"}));
  fonts_loaded = false;
  test_canvas off(8, 5);
  DrawText(off, 1, 1, "I", 0, 1, 0, 0);
  EXPECT_EQ(DrawTextCentered(off, 4, 1, "II", 0, 1, 0, 0), 0);
  EXPECT_EQ(off.text(), grid_join({"........", "........", "........", "........", "........"}));
}

TEST_F(Text, CentredAndRightAligned) {
  test_canvas c(12, 5);
  EXPECT_EQ(DrawTextCentered(c, 6, 1, "LI", 0, 1, 0, 0), 2);  // width 5, half 2
  DrawTextRight(c, 10, 1, "I", 0, 2, 0, 0);                    // ends at x
  DrawTextRight(c, 11, 1, "I", 0, 3, 0, 0);  // would start at width - glyph height
  EXPECT_EQ(c.text(), grid_join({"............", "....1..12...", "....1..12...",
                                 "....11.12...", "............"}));
}

TEST_F(Text, TooLongLinesAreCutAfterAWordAndMarked) {
  // "LL" is 6 pixels, the blank 3 and each "." 4: the whole text 33,
  // "LL LL LL..." 36, "LL LL..." 27, "LL..." 18.
  struct Case {
    int32_t width;
    const char* want;
  } cases[] = {{33, "LL LL LL LL"}, {32, "LL LL..."}, {27, "LL LL..."}, {26, "LL..."}, {18, "LL..."}, {17, "..."}};
  for (const Case& k : cases) EXPECT_EQ(fit_words(0, "LL LL LL LL", k.width), k.want) << k.width;
  EXPECT_EQ(fit_words(0, "LLLLLLLL", 20), "...");  // one word too wide is never cut inside
  EXPECT_EQ(fit_words(0, "LL_LL_LL(1)", 30), "LL_LL...");  // a game name is cut between its players
}

TEST_F(Text, TheTraceKeepsOnlyWhatStillShows) {
  test_canvas c(24, 5);
  std::vector<drawn_text> texts;
  text_trace = &texts;
  text_trace_canvas = c;
  DrawText(c, 1, 1, "LL", 0, 1, 0, 0);    // painted over whole
  DrawText(c, 8, 1, "LLL", 0, 2, 0, 0);   // its last letter painted over
  DrawText(c, 18, 1, "L", 0, 3, 0, 0);    // under a panel drawn over everything
  text_trace = nullptr;
  text_trace_canvas = nullptr;
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 24; ++x)
      if (x < 7 || (x >= 14 && x < 17) || x >= 18) c.spr->pixels[y * 24 + x] = 9;
  keep_shown(texts, *c.spr, text_rect{18, 0, 23, 4});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "LLL");
  EXPECT_EQ(texts[0].ink.x2, 12);  // its first two letters, 8..9 and 11..12
  EXPECT_EQ(texts[1].text, "L");
  EXPECT_EQ(texts[1].ink.x1, 18);
}

TEST_F(Text, BoxBreaksAtTheCharacterAndAtAmpersands) {
  test_canvas c(10, 13);
  DrawTextBox(c, 0, 3, 5, 12, "IIII&L", 0, 1, 0, 0);
  EXPECT_EQ(c.text(), grid_join({"..........", "1.1.......", "1.1.......", "1.1.......",
                                 "..........", "1.1.......", "1.1.......", "1.1.......",
                                 "..........", "1.........", "1.........", "11........",
                                 ".........."}));
  test_canvas low(10, 12);
  DrawTextBox(low, 0, 3, 5, 7, "IIII", 0, 1, 0, 0);  // the second line reaches the height
  EXPECT_EQ(low.text().substr(0, 21), grid_join({"..........", "1.1......."}));
  EXPECT_EQ(low.at(0, 5), 0);
}

TEST_F(Text, WrapCentresTheLinesVertically) {
  test_canvas two(10, 18);
  DrawTextWrap(two, 0, 1, 9, 16, "I&I", 0, 1, 0, 0);  // two lines in a box four lines high
  std::string want;
  for (int y = 0; y < 18; ++y) {
    bool ink = (y >= 5 && y <= 7) || (y >= 9 && y <= 11);
    want += std::string(ink ? "1........." : "..........") + (y < 17 ? "\n" : "");
  }
  EXPECT_EQ(two.text(), want);

  test_canvas words(10, 10);
  DrawTextWrap(words, 0, 1, 8, 8, "II II", 0, 1, 0, 0);
  EXPECT_EQ(words.text(), grid_join({"..........", "1.1.......", "1.1.......", "1.1.......",
                                     "..........", "1.1.......", "1.1.......", "1.1.......",
                                     "..........", ".........."}));

  test_canvas word(10, 14);
  DrawTextWrap(word, 0, 1, 5, 12, "IIIII", 0, 1, 0, 0);  // one word wider than the box
  EXPECT_EQ(word.text(), grid_join({"..........", "1.1.......", "1.1.......", "1.1.......",
                                    "..........", "1.1.......", "1.1.......", "1.1.......",
                                    "..........", "1.........", "1.........", "1.........",
                                    "..........", ".........."}));
}

TEST_F(Text, StylesAndInterfaceForms) {
  struct row {
    int style;
    text_style_rec want;
  };
  const row rows[] = {{0, {0, 162, 151, 0}}, {5, {0, 5, 199, 56}},  {7, {0, 165, 200, 175}},
                      {8, {0, 31, 0, 0}},    {10, {4, 5, 199, 56}}, {14, {2, 4, 0, 0}},
                      {18, {3, 163, 2, 0}},  {19, {0, 0, 0, 0}},    {23, {0, 0, 0, 0}}};
  for (const row& r : rows) {
    const text_style_rec& s = text_styles[r.style];
    EXPECT_EQ(s.font, r.want.font) << r.style;
    EXPECT_EQ(s.colour, r.want.colour) << r.style;
    EXPECT_EQ(s.shadow, r.want.shadow) << r.style;
    EXPECT_EQ(s.edge, r.want.edge) << r.style;
  }
  test_canvas c(10, 8, 9);
  GuiText(c, 0, 3, "I", 6);  // style 6: font 0 in colour 4, two pixels up
  Font1Text(c, 3, 1, "I", 6);  // font 1 draws I two columns wide
  DrawTextStyle(c, 6, 1, "I", 20);  // an unused style draws in index 0
  EXPECT_EQ(c.text(), grid_join({"9999999999", "499449.999", "499449.999", "499449.999",
                                 "9999999999", "9999999999", "9999999999", "9999999999"}));
  EXPECT_EQ(GuiTextCentered(c, 5, 3, "II", 6), 2);
}

}  // namespace
