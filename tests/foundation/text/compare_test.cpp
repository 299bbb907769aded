/*
 * Checks small comparison helpers and the character searches, mostly at ties, edges and
 * out-of-range arguments. Each point is run through both in_box and in_rect with the same four
 * numbers, because the two read the last pair differently. Searches return positions counted from
 * one, which leaves 0 free to mean not found.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/text/char_search.h"
#include "foundation/text/compare.h"

namespace {

TEST(Compare, LargerSmallerAndSigns) {
  EXPECT_EQ(larger_int(5, 5), 5);
  EXPECT_EQ(smaller_int(5, 5), 5);
  EXPECT_EQ(larger_int(-3, 2), 2);
  EXPECT_EQ(smaller_int(-3, 2), -3);
  EXPECT_EQ(larger_real(1.5, -2.0), 1.5);
  EXPECT_EQ(smaller_real(1.5, -2.0), -2.0);
  EXPECT_EQ(largest_int3(1, 9, 4), 9);
  EXPECT_EQ(largest_int3(-7, -8, -9), -7);  // the largest, not a clamp of b into a..c
  EXPECT_EQ(largest_int3(1, 2, 3), 3);
  // Zero counts as positive for sign_real but gives 0 from sign_int, so the two are not
  // interchangeable.
  EXPECT_EQ(sign_real(0.0), 1);
  EXPECT_EQ(sign_real(-0.5), -1);
  EXPECT_EQ(sign_int(0), 0);
  EXPECT_EQ(sign_int(INT_MIN), -1);
  EXPECT_EQ(sign_int(7), 1);
  int_pair p = make_int_pair(3, -4);
  EXPECT_EQ(p.a, 3);
  EXPECT_EQ(p.b, -4);
  real_triple t = make_real_triple(1.5, 2.5, 3.5);
  EXPECT_EQ(t.a, 1.5);
  EXPECT_EQ(t.b, 2.5);
  EXPECT_EQ(t.c, 3.5);
}

TEST(Compare, BoxesIncludeBothEdges) {
  // in_box takes c and d as the far corner, in_rect as width and height. For point 3,3 with
  // 1,1,2,2 the box ends at 2 and misses, while the rectangle reaches 1 + 2 = 3 and hits. In the
  // INT_MAX row left plus width exceeds int, so a wrapped sum would give false.
  struct Case {
    int x, y, a, b, c, d;
    bool box, rect;  // in_box(x, y, a, b, c, d) and in_rect(x, y, a, b, c, d)
  } cases[] = {
      {3, 3, 1, 1, 2, 2, false, true},  // in_rect's far edge is left + w
      {4, 3, 1, 1, 2, 2, false, false},
      {2, 2, 2, 2, 2, 2, true, true},
      {1, 1, 1, 1, 2, 2, true, true},
      {0, 1, 1, 1, 2, 2, false, false},
      {1, 0, 1, 1, 2, 2, false, false},
      {2, 1, -1, 0, 2, 1, true, false},  // rect spans -1..1 across, box -1..2
      {INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(in_box(c.x, c.y, c.a, c.b, c.c, c.d), c.box) << c.x << "," << c.y;
    EXPECT_EQ(in_rect(c.x, c.y, c.a, c.b, c.c, c.d), c.rect) << c.x << "," << c.y;
  }
}

TEST(CharSearch, PositionsCountFromOneAndBlankFindsTab) {
  EXPECT_EQ(char_pos("a\tb", ' '), 2);
  EXPECT_EQ(char_pos("a b", '\t'), 0);  // only a blank widens to TAB, not the reverse
  EXPECT_EQ(char_pos("abc", 'a'), 1);
  EXPECT_EQ(char_pos("abc", 'x'), 0);
  EXPECT_EQ(char_pos("", 'x'), 0);
  EXPECT_EQ(char_pos_last("a b c", ' '), 4);
  EXPECT_EQ(char_pos_last("a b\tc", ' '), 4);
  EXPECT_EQ(char_pos_last("abc", 'c'), 3);
  EXPECT_EQ(char_pos_last("abc", 'x'), 0);
  EXPECT_EQ(char_pos_nth("a,b,c", ',', 3), 0);
  EXPECT_EQ(char_pos_nth("a,b,c", ',', 2), 4);
  EXPECT_EQ(char_pos_nth("a,b,c", ',', 1), 2);
  EXPECT_EQ(char_pos_nth("a,b,c", ',', 0), 0);
  EXPECT_EQ(char_pos_nth("a,b,c", ',', -1), 0);
  EXPECT_EQ(char_pos_nth("a b\tc", ' ', 2), 4);
  EXPECT_EQ(char_pos("\xE0\xFF", '\xFF'), 2);  // CP1251 bytes above 127
}

}  // namespace
