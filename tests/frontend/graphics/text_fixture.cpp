/*
 * Turns glyphs drawn as rows of '#' and '.' into kvfont values and puts them in the global
 * bitmap_fonts for as long as a small_fonts object lives.
 */
#include "text_fixture.h"

#include "frontend/graphics/render_tables.h"

kvfont grid_font(int32_t height, int32_t spacing,
                 const std::vector<std::pair<int, std::vector<std::string>>>& glyphs) {
  // Indexes that are not listed keep an empty entry.
  std::vector<font_glyph_ink> ink(256);
  for (const auto& [index, rows] : glyphs) {
    font_glyph_ink& g = ink[index];
    // The first row sets the width, so a glyph's rows need equal lengths.
    g.width = static_cast<int32_t>(rows[0].size());
    for (const std::string& r : rows)
      for (char c : r) g.ink.push_back(c == '#');
  }
  return make_font(height, spacing, ink);
}

kvfont small_font(bool wide_i) {
  return grid_font(3, 1,
                   {
                       {'I', wide_i ? std::vector<std::string>{"##", "##", "##"}
                                    : std::vector<std::string>{"#", "#", "#"}},
                       {'L', {"#.", "#.", "##"}},
                       {'D', {"#..", ".#.", "..#"}},
                       {' ', {"..", "..", ".."}},
                       {0x86, {"#.#", ".#.", "#.#"}},  // Ж
                       {0xA6, {"#", ".", "#"}},        // ж
                       {0x85, {"##", "#.", "##"}},     // Е
                   });
}

// The members saved and saved_loaded take the old state before this body overwrites it.
small_fonts::small_fonts() {
  InitRenderTables();
  bitmap_fonts.assign(font_count, small_font());
  bitmap_fonts[1] = small_font(true);
  fonts_loaded = true;
}

small_fonts::~small_fonts() {
  bitmap_fonts = saved;
  fonts_loaded = saved_loaded;
}
