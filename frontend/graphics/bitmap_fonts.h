// The program's 1-bit bitmap fonts. Text is Windows-1251; the fonts keep
// their glyphs in the Cyrillic DOS order, so every byte goes through
// glyph_remap first. A glyph bitmap is glyph_height rows of (width + 7) div 8
// bytes, the leftmost pixel in the top bit; a set bit is ink. Unknown or
// empty glyphs take a 4-pixel gap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t font_count = 7;
constexpr int32_t font_max_glyphs = 65536;
constexpr int32_t font_max_height = 255;
constexpr int32_t font_max_glyph_width = 32;
constexpr size_t font_header_bytes = 20;
constexpr int32_t font_gap = 4;  // advance of an unknown or empty glyph

struct kvglyph {
  int32_t width = 0;   // pixels, 0..32
  int32_t offset = 0;  // of its bitmap in the font's bitmap block
};

struct kvfont {
  int32_t glyph_count = 0;
  int32_t glyph_height = 0;
  int32_t spacing = 0;  // pixels after every drawn glyph
  std::vector<kvglyph> glyphs;
  std::vector<uint8_t> bitmap;
};

extern std::vector<kvfont> bitmap_fonts;  // fonts 0..6
extern bool fonts_loaded;                 // set by every successful load
extern uint8_t glyph_remap[256];          // Windows-1251 byte -> glyph index

// Fills glyph_remap (part of the graphics start-up).
void build_glyph_remap();

// "/kvrruntime/kvmedia/grp/font<i>.fon".
std::string font_path(int32_t index);

// Reads a ".fon" file held in memory, field by field, checking every glyph
// against the data. False (font empty) with the reason in `why`.
bool font_decode(const uint8_t* data, size_t size, kvfont& font, std::string& why);
// Reads one ".fon" file of the virtual file system into font and sets
// fonts_loaded. A file that does not open or does not hold a sane font leaves
// the font empty, writes a log line naming the file and the fault, and gives
// false.
bool LoadFont(const std::string& path, kvfont& font);
// The seven fonts from their fixed paths; false at the first that fails,
// whose path goes to failed.
bool LoadBitmapFonts(std::string& failed);

// True when glyph g of the font has a width, the font a height, and the
// glyph's bitmap lies in the font's block.
bool glyph_drawable(const kvfont& font, int32_t g);
// Pixels the byte advances the pen in this font.
int32_t glyph_advance(const kvfont& font, uint8_t byte);
// Width of the text drawn in font `font` (0 for no such font).
int32_t TextWidth(int32_t font, std::string_view text);
