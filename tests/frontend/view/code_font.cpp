/*
 * Builds a font whose glyphs encode their own byte, and decodes canvas columns back into text, so
 * tests can compare words instead of pixel shapes.
 */
#include "code_font.h"

#include <algorithm>
#include <vector>

#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/font_writer.h"

void install_code_font() {
  build_glyph_remap();
  std::vector<font_glyph_ink> glyphs(256);
  // Byte 0 would have no ink and bytes from 128 need an eighth row, so neither can be read back.
  for (int32_t b = 1; b < 128; ++b) {
    font_glyph_ink& g = glyphs[glyph_remap[b]];
    g.width = 1;
    g.ink.assign(code_font_height, 0);
    // 'A' is 65, binary 1000001, so it inks rows 0 and 6.
    for (int32_t r = 0; r < code_font_height; ++r) g.ink[static_cast<size_t>(r)] = (b >> r) & 1;
  }
  bitmap_fonts.assign(font_count, make_font(code_font_height, 0, glyphs));
  fonts_loaded = true;
}

read_text_rec read_text(const typspr& canvas, int32_t x1, int32_t x2, int32_t y,
                        std::initializer_list<uint8_t> inks) {
  read_text_rec out;
  for (int32_t x = std::max(x1, 0); x <= std::min(x2, canvas.width - 1); ++x) {
    int32_t b = 0;
    for (int32_t r = 0; r < code_font_height; ++r) {
      if (y + r < 0 || y + r >= canvas.height) continue;
      const uint8_t p = canvas.pixels[x + (y + r) * canvas.width];
      if (std::find(inks.begin(), inks.end(), p) != inks.end()) b |= 1 << r;
    }
    if (b == 0) continue;
    if (out.x < 0) out.x = x;
    out.text += static_cast<char>(b);
  }
  return out;
}
