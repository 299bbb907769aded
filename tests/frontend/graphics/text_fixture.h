// A tiny font for text tests, glyphs three pixels high with one pixel of
// spacing: I (one column), L, a diagonal D, a wide blank, the Cyrillic Ж
// and ж, and Е (also drawn for Ё). Font 1 is the same with a two-column I.
#pragma once

#include <string>
#include <vector>

#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/font_writer.h"

// A 256-glyph font whose listed glyphs are given as rows of '#' and '.'.
kvfont grid_font(int32_t height, int32_t spacing,
                 const std::vector<std::pair<int, std::vector<std::string>>>& glyphs);
kvfont small_font(bool wide_i = false);

// Installs the small fonts as the seven fonts and marks fonts loaded; puts
// the previous state back when the object goes.
struct small_fonts {
  std::vector<kvfont> saved = bitmap_fonts;
  bool saved_loaded = fonts_loaded;
  small_fonts();
  ~small_fonts();
};
