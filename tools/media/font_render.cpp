#include "tools/media/font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct ft_face {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ft_face(const std::string& path, int pixel_size) {
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(lib, path.c_str(), 0, &face)) {
      FT_Done_FreeType(lib);
      throw std::runtime_error("cannot open font " + path);
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
  }
  ~ft_face() {
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
  }
  ft_face(const ft_face&) = delete;
  ft_face& operator=(const ft_face&) = delete;
};

char32_t next_utf8(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

}  // namespace

std::string dejavu_path(const std::string& file) { return "/usr/share/fonts/truetype/dejavu/" + file; }

const std::vector<font_spec>& program_fonts() {
  // 0 interface text, 1 small map figures, 2 frame buttons and statistics
  // captions, 3 small buttons, 4 main menu, 5 titles, 6 fixed-width figures.
  // The heights are the line heights the screens assume: interface rows 13
  // apart in 12-row frames, statistics rows 16 apart with a separator 12 rows
  // below each caption, the clan bonus lines (font 4) 11 apart. Each size is
  // the largest whose letters, the breve of "Й" and the descenders included,
  // fit those rows; the narrow statistics, button and bonus line fonts are
  // condensed to fit their columns.
  static const std::vector<font_spec> fonts = {
      {"DejaVuSans.ttf", 10, 0, 12},          {"DejaVuSans-Bold.ttf", 9, 0, 12},
      {"DejaVuSansCondensed.ttf", 9, 0, 11},  {"DejaVuSansCondensed-Bold.ttf", 10, 0, 11},
      {"DejaVuSansCondensed-Bold.ttf", 10, 0, 11}, {"DejaVuSerif-Bold.ttf", 18, 0, 22},
      {"DejaVuSansMono.ttf", 11, 0, 14}};
  return fonts;
}

std::vector<std::string> host_font_paths() {
  std::vector<std::string> files{title_font_file};
  for (const font_spec& f : program_fonts()) files.push_back(f.file);
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (std::string& f : files) f = dejavu_path(f);
  return files;
}

char32_t glyph_character(int g) {
  if (g >= 32 && g < 127) return static_cast<char32_t>(g);
  if (g >= 0x80 && g <= 0xAF) return static_cast<char32_t>(0x0410 + g - 0x80);  // А..Я, а..п
  if (g >= 0xE0 && g <= 0xEF) return static_cast<char32_t>(0x0440 + g - 0xE0);  // р..я
  if (g == 0xF0) return 0x0401;                                                // Ё
  if (g == 0xF1) return 0x0451;                                                // ё
  return 0;
}

namespace {

// Monochrome hinted glyphs: the hinter snaps stems to whole pixels, so small
// text stays crisp in the 8-bit palette without grey edges.
bool load_mono(FT_Face face, char32_t ch) {
  return FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0;
}

bool ink_at(const FT_Bitmap& bm, unsigned r, unsigned c) { return bm.buffer[r * bm.pitch + c / 8] & (0x80 >> (c % 8)); }

bool row_blank(const FT_Bitmap& bm, unsigned r) {
  for (unsigned c = 0; c < bm.width; ++c)
    if (ink_at(bm, r, c)) return false;
  return true;
}

// The blank rows between a glyph's inked rows, top first: the gap under the
// breve of "Й" or the dots of "Ё".
std::vector<unsigned> inner_blank_rows(const FT_Bitmap& bm) {
  std::vector<unsigned> out;
  unsigned first = 0, last = bm.rows;
  while (first < bm.rows && row_blank(bm, first)) ++first;
  while (last > first && row_blank(bm, last - 1)) --last;
  for (unsigned r = first; r < last; ++r)
    if (row_blank(bm, r)) out.push_back(r);
  return out;
}

// The line starts at the highest ink row above the baseline that a glyph
// needs with the gaps under its marks closed. Only the tallest marks (the
// breve of "Й" in most sizes) are closed onto their letter: a row more
// above every letter would push the small interface text onto the foot of
// the frames the screens draw round it.
int line_ascent(FT_Face face) {
  int top = 0;
  for (int g = 0; g < 256; ++g) {
    char32_t ch = glyph_character(g);
    if (ch == 0 || !load_mono(face, ch) || face->glyph->bitmap.rows == 0) continue;
    const int gaps = static_cast<int>(inner_blank_rows(face->glyph->bitmap).size());
    top = std::max(top, face->glyph->bitmap_top - gaps);
  }
  return top;
}

// The glyph's ink into its cell, its topmost gaps left out where its marks
// would stand above the line.
void place_glyph(FT_GlyphSlot slot, int ascent, glyph_set& out, font_glyph_ink& gb) {
  const FT_Bitmap& bm = slot->bitmap;
  std::vector<unsigned> skipped = inner_blank_rows(bm);
  skipped.resize(static_cast<size_t>(std::clamp(slot->bitmap_top - ascent, 0, static_cast<int>(skipped.size()))));
  int y = ascent - slot->bitmap_top + static_cast<int>(skipped.size());
  for (unsigned r = 0; r < bm.rows; ++r) {
    if (std::find(skipped.begin(), skipped.end(), r) != skipped.end()) continue;
    for (unsigned c = 0; c < bm.width; ++c) {
      if (!ink_at(bm, r, c)) continue;
      int x = slot->bitmap_left + static_cast<int>(c);
      if (y < 0 || y >= out.height) ++out.clipped;
      if (x < 0 || x >= gb.width || y < 0 || y >= out.height) continue;
      gb.ink[static_cast<size_t>(y) * gb.width + x] = 1;
    }
    ++y;
  }
}

}  // namespace

glyph_set render_glyph_set(const font_spec& spec) {
  ft_face f(dejavu_path(spec.file), spec.pixel_size);
  const int ascent = line_ascent(f.face);
  glyph_set out;
  out.height = spec.height;
  out.spacing = spec.spacing;
  out.glyphs.resize(256);
  for (int g = 0; g < 256; ++g) {
    char32_t ch = glyph_character(g);
    if (ch == 0 || !load_mono(f.face, ch)) continue;
    FT_GlyphSlot slot = f.face->glyph;
    font_glyph_ink& gb = out.glyphs[g];
    gb.width = std::clamp(static_cast<int>(slot->advance.x >> 6), 1, 32);
    gb.ink.assign(static_cast<size_t>(gb.width) * out.height, 0);
    place_glyph(slot, ascent, out, gb);
  }
  return out;
}

std::vector<uint8_t> font_file_bytes(const glyph_set& glyphs) {
  std::vector<uint8_t> out;
  if (!encode_font(make_font(glyphs.height, glyphs.spacing, glyphs.glyphs), out)) throw std::runtime_error("font not encodable");
  return out;
}

int title_width(int pixel_size, const std::string& utf8, const std::string& font_file) {
  ft_face f(dejavu_path(font_file), pixel_size);
  int w = 0;
  for (size_t i = 0; i < utf8.size();) {
    if (FT_Load_Char(f.face, next_utf8(utf8, i), FT_LOAD_DEFAULT)) continue;
    w += static_cast<int>(f.face->glyph->advance.x >> 6);
  }
  return w;
}

void draw_title(art_image& img, int x, int y, int pixel_size, const std::string& utf8, rgbf colour,
                const std::string& font_file) {
  ft_face f(dejavu_path(font_file), pixel_size);
  int ascent = static_cast<int>(f.face->size->metrics.ascender >> 6);
  int pen = x;
  for (size_t i = 0; i < utf8.size();) {
    if (FT_Load_Char(f.face, next_utf8(utf8, i), FT_LOAD_RENDER)) continue;
    FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned c = 0; c < bm.width; ++c) {
        int px = pen + slot->bitmap_left + static_cast<int>(c), py = y + ascent - slot->bitmap_top + static_cast<int>(r);
        if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
        double a = bm.buffer[r * bm.pitch + c] / 255.0;
        art_pixel& p = img.at(px, py);
        // Shade the letters from light at the top to the colour below.
        double t = static_cast<double>(r) / std::max(1u, bm.rows);
        p.c = mix(p.c, mix(mix(colour, {1, 1, 1}, 0.5), colour, t), a);
        p.a = std::max(p.a, a);
      }
    pen += static_cast<int>(slot->advance.x >> 6);
  }
}

std::vector<int> specimen_glyphs() {
  std::vector<int> g;
  for (const char* s = "Korvan Ormis 0123456789 "; *s; ++s) g.push_back(static_cast<unsigned char>(*s));
  for (int k = 0x80; k < 0x90; ++k) g.push_back(k);  // the first Cyrillic capitals
  for (int k = 0xA0; k < 0xA8; ++k) g.push_back(k);  // and small letters
  return g;
}

image8 font_specimen(const glyph_set& font, const std::vector<int>& glyphs, uint8_t ink) {
  int width = 4;
  for (int g : glyphs) width += font.glyphs[static_cast<size_t>(g)].width + font.spacing;
  image8 img = make_image8(width, font.height + 4);
  int pen = 2;
  for (int g : glyphs) {
    const font_glyph_ink& gb = font.glyphs[static_cast<size_t>(g)];
    for (int y = 0; y < font.height && !gb.ink.empty(); ++y)
      for (int x = 0; x < gb.width; ++x)
        if (gb.ink[static_cast<size_t>(y) * gb.width + x]) img.px[static_cast<size_t>(y + 2) * img.width + pen + x] = ink;
    pen += gb.width + font.spacing;
  }
  return img;
}
