/*
 * Packs glyphs given as one byte per pixel into a font's one-bit bitmap, and serialises such a
 * font to bytes, which are decoded again before they are accepted.
 */
#include "frontend/graphics/font_writer.h"

#include <algorithm>
#include <string>

#include "foundation/text/byte_order.h"

kvfont make_font(int32_t glyph_height, int32_t spacing, const std::vector<font_glyph_ink>& glyphs) {
  kvfont f;
  f.glyph_count = static_cast<int32_t>(glyphs.size());
  f.glyph_height = glyph_height;
  f.spacing = spacing;
  for (const font_glyph_ink& g : glyphs) {
    int32_t w = std::clamp(g.width, 0, font_max_glyph_width);
    // Rows are padded to whole bytes, leftmost pixel in the top bit: a glyph 9 wide takes 2 bytes
    // a row, and its column 8 is bit 0x80 of the second.
    int32_t row_bytes = (w + 7) / 8;
    f.glyphs.push_back(kvglyph{w, static_cast<int32_t>(f.bitmap.size())});
    size_t at = f.bitmap.size();
    f.bitmap.resize(at + static_cast<size_t>(row_bytes) * glyph_height, 0);
    for (int32_t r = 0; r < glyph_height; ++r)
      for (int32_t c = 0; c < w; ++c) {
        // The source row keeps its uncut width as stride, so a glyph wider than the limit loses
        // only its right columns.
        size_t i = static_cast<size_t>(r) * g.width + c;
        if (i < g.ink.size() && g.ink[i])
          f.bitmap[at + static_cast<size_t>(r) * row_bytes + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
      }
  }
  return f;
}

bool encode_font(const kvfont& font, std::vector<uint8_t>& out) {
  out.assign(font_header_bytes, 0);
  put_le32(out.data(), static_cast<uint32_t>(font.glyph_count));
  put_le32(out.data() + 4, static_cast<uint32_t>(font.glyph_height));
  put_le32(out.data() + 8, static_cast<uint32_t>(font.spacing));
  for (const kvglyph& g : font.glyphs) {
    uint8_t e[8];
    put_le32(e, static_cast<uint32_t>(g.width));
    put_le32(e + 4, static_cast<uint32_t>(g.offset));
    out.insert(out.end(), e, e + 8);
  }
  out.insert(out.end(), font.bitmap.begin(), font.bitmap.end());
  // Exactly what the reader takes, so the file ends with the last glyph.
  kvfont check;
  std::string why;
  // glyph_count is a field apart from glyphs, so the two are compared before the decoder relies on
  // the count.
  if (font.glyphs.size() != static_cast<size_t>(font.glyph_count) ||
      !font_decode(out.data(), out.size(), check, why) || check.bitmap.size() != font.bitmap.size()) {
    out.clear();
    return false;
  }
  return true;
}
