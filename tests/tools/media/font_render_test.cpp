// The program's bitmap fonts as the media generator renders them from DejaVu:
// every letter whole inside the line, the breve of "Й" above its letter.
#include <gtest/gtest.h>

#include "tools/media/font_render.h"

namespace {

// The first row of the glyph that holds ink; the height when none does.
int top_ink_row(const glyph_set& font, int glyph) {
  const font_glyph_ink& g = font.glyphs[static_cast<size_t>(glyph)];
  for (int y = 0; y < font.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.ink[static_cast<size_t>(y) * g.width + x]) return y;
  return font.height;
}

TEST(FontRender, EveryLetterFitsTheLineAndTheBreveStandsAboveItsLetter) {
  const int short_i = 0x89, i_letter = 0x88;  // Й and И in the Cyrillic DOS order
  for (const font_spec& spec : program_fonts()) {
    glyph_set font = render_glyph_set(spec);
    EXPECT_EQ(font.height, spec.height) << spec.file;
    EXPECT_EQ(font.clipped, 0) << spec.file << " " << spec.pixel_size;
    EXPECT_LT(top_ink_row(font, short_i), top_ink_row(font, i_letter)) << spec.file << " " << spec.pixel_size;
  }
}

// The last row of the glyph that holds ink; -1 when none does.
int bottom_ink_row(const glyph_set& font, int glyph) {
  const font_glyph_ink& g = font.glyphs[static_cast<size_t>(glyph)];
  for (int y = font.height - 1; y >= 0; --y)
    for (int x = 0; x < g.width; ++x)
      if (g.ink[static_cast<size_t>(y) * g.width + x]) return y;
  return -1;
}

// The screens frame a line of interface text with a 12-row box that starts
// one row above it (the richness choice of the new-game page): a capital and
// its one-row shadow end above the box's foot, and "Й" still fits the line.
TEST(FontRender, InterfaceCapitalsAndTheirShadowEndAboveTheFramesFoot) {
  const glyph_set font = render_glyph_set(program_fonts()[0]);
  const int short_i = 0x89;
  for (int capital : {0x8C, 0x8D, 0x92, int{'M'}, int{'R'}, short_i}) {  // М Н Т M R Й
    EXPECT_LE(bottom_ink_row(font, capital) + 1, 9) << capital;
    EXPECT_GE(top_ink_row(font, capital), 0) << capital;
  }
  EXPECT_EQ(top_ink_row(font, short_i), 0);
}

TEST(FontRender, ALineTooLowForTheLettersCountsTheInkItCuts) {
  font_spec tight = program_fonts()[0];
  tight.height -= 3;
  EXPECT_GT(render_glyph_set(tight).clipped, 0);
}

}  // namespace
