// A ".fon" font: decoded, then every glyph's advance asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/graphics/bitmap_fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfont font;
  std::string why;
  if (font_decode(data, size, font, why))
    for (int32_t g = 0; g < font.glyph_count; ++g) glyph_drawable(font, g);
  return 0;
}
