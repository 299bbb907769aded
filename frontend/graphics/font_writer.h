// Building fonts in code and writing them as ".fon" files: the font
// generator of the default media set and the tests use these; LoadFont reads
// the result back.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/graphics/bitmap_fonts.h"

// One glyph as height x width bytes, rows top first, non-zero for ink.
struct font_glyph_ink {
  int32_t width = 0;
  std::vector<uint8_t> ink;
};

// A font whose glyph i is glyphs[i], bitmaps packed in glyph order. Glyph
// widths are cut to 0..32; missing ink counts as blank.
kvfont make_font(int32_t glyph_height, int32_t spacing, const std::vector<font_glyph_ink>& glyphs);
// The ".fon" bytes of a font (reserved words 0); false (out empty) for a font
// that LoadFont would refuse.
bool encode_font(const kvfont& font, std::vector<uint8_t>& out);
