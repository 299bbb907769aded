// Text drawn from the DejaVu fonts installed with the system (apt packages
// fonts-dejavu-core and fonts-dejavu-extra) through FreeType: 1-bit glyph sets for the program's
// bitmap fonts, and smooth titles for pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/graphics/font_writer.h"
#include "tools/media/art_image.h"

std::string dejavu_path(const std::string& file);  // e.g. "DejaVuSans-Bold.ttf"
// The face of the smooth titles.
inline constexpr const char* title_font_file = "DejaVuSans-Bold.ttf";
// Every font file the media set is drawn from, as host paths, each once.
std::vector<std::string> host_font_paths();

struct glyph_set {
  int height = 0;
  int spacing = 0;
  std::vector<font_glyph_ink> glyphs;  // 256, in the Cyrillic DOS order
  int clipped = 0;                     // ink pixels above or below the line, left out
};

struct font_spec {
  const char* file;
  int pixel_size;
  int spacing;
  int height;  // the line height: rows of every glyph
};

// The seven bitmap fonts of the program, in font order.
const std::vector<font_spec>& program_fonts();

// The character shown by glyph g (Cyrillic DOS order); 0 for glyphs left empty.
char32_t glyph_character(int g);

glyph_set render_glyph_set(const font_spec& spec);
// The ".fon" bytes of the rendered glyphs.
std::vector<uint8_t> font_file_bytes(const glyph_set& glyphs);

// Anti-aliased text (UTF-8) with its top-left at (x, y), blended over img.
void draw_title(art_image& img, int x, int y, int pixel_size, const std::string& utf8, rgbf colour,
                const std::string& font_file = title_font_file);
// Width in pixels of the title text.
int title_width(int pixel_size, const std::string& utf8, const std::string& font_file = title_font_file);

// A sample line of the glyph set (glyph indices) in one palette index on a
// transparent ground: the font pictures of the theme.
image8 font_specimen(const glyph_set& font, const std::vector<int>& glyphs, uint8_t ink);
// The sample shown by the font pictures: Latin and Cyrillic letters, figures.
std::vector<int> specimen_glyphs();
