/*
 * Turns font files into glyph tables and measures text with them. LoadBitmapFonts calls LoadFont
 * for each fixed path, which reads the whole file and lets font_decode check it and fill one
 * kvfont. Measuring runs from TextWidth through glyph_advance to glyph_drawable, so a width is
 * found without drawing anything. build_glyph_remap must run before any measuring: until then the
 * table is all zeros and every byte maps to glyph 0.
 */
#include "frontend/graphics/bitmap_fonts.h"

#include "foundation/vfs/file_bytes.h"
#include "foundation/text/byte_order.h"
#include "frontend/graphics/graphics_hooks.h"

std::vector<kvfont> bitmap_fonts;
bool fonts_loaded = false;
uint8_t glyph_remap[256];

namespace {

int32_t les32(const uint8_t* p) { return static_cast<int32_t>(le32(p)); }

// Rows are padded to whole bytes: a glyph 9 wide and 16 high takes 2 x 16 = 32 bytes. The 64-bit
// result keeps offset + bytes from overflowing in the callers.
int64_t glyph_bytes(const kvfont& f, int32_t width) {
  return static_cast<int64_t>(f.glyph_height) * ((width + 7) / 8);
}

}  // namespace

void build_glyph_remap() {
  for (int b = 0; b < 256; ++b) {
    int g = b;
    // The two letters outside the alphabet's run, capital and small Yo, borrow the glyphs of plain
    // Ye. The rest moves in two blocks, 0xC0..0xEF to 0x80..0xAF and 0xF0..0xFF to 0xE0..0xEF,
    // because the DOS order splits the small letters.
    if (b == 0xA8) g = 0x85;
    else if (b == 0xB8) g = 0xA5;
    else if (b >= 0xC0 && b <= 0xEF) g = b - 0x40;
    else if (b >= 0xF0) g = b - 0x10;
    glyph_remap[b] = static_cast<uint8_t>(g);
  }
}

std::string font_path(int32_t index) {
  return "/kvrruntime/kvmedia/grp/font" + std::to_string(index) + ".fon";
}

bool font_decode(const uint8_t* data, size_t size, kvfont& font, std::string& why) {
  font = kvfont{};
  if (!data || size < font_header_bytes) {
    why = "shorter than its header";
    return false;
  }
  kvfont f;
  f.glyph_count = les32(data);
  f.glyph_height = les32(data + 4);
  f.spacing = les32(data + 8);
  if (f.glyph_count < 1 || f.glyph_count > font_max_glyphs) {
    why = "glyph count " + std::to_string(f.glyph_count);
    return false;
  }
  if (f.glyph_height < 0 || f.glyph_height > font_max_height) {
    why = "glyph height " + std::to_string(f.glyph_height);
    return false;
  }
  size_t table = font_header_bytes + 8 * static_cast<size_t>(f.glyph_count);
  if (size < table) {
    why = "glyph table past the end";
    return false;
  }
  f.glyphs.resize(static_cast<size_t>(f.glyph_count));
  for (int32_t g = 0; g < f.glyph_count; ++g) {
    const uint8_t* e = data + font_header_bytes + 8 * static_cast<size_t>(g);
    f.glyphs[g] = kvglyph{les32(e), les32(e + 4)};
    if (f.glyphs[g].width < 0 || f.glyphs[g].width > font_max_glyph_width || f.glyphs[g].offset < 0) {
      why = "glyph " + std::to_string(g) + " width or offset";
      return false;
    }
  }
  const kvglyph& last = f.glyphs.back();
  // The block's size is taken from where the last glyph ends, so no other glyph may end further
  // on; the loop below refuses a font where one does. Bytes of the file after the block are
  // ignored.
  int64_t block = last.offset + glyph_bytes(f, last.width);
  if (static_cast<int64_t>(size - table) < block) {
    why = "bitmap block past the end";
    return false;
  }
  for (int32_t g = 0; g < f.glyph_count; ++g) {
    if (f.glyphs[g].offset + glyph_bytes(f, f.glyphs[g].width) > block) {
      why = "glyph " + std::to_string(g) + " bitmap past the block";
      return false;
    }
  }
  f.bitmap.assign(data + table, data + table + block);
  // Handed over only once every check has passed, so each failing return leaves the caller's font
  // empty.
  font = std::move(f);
  return true;
}

bool LoadFont(const std::string& path, kvfont& font) {
  font = kvfont{};
  return gfx_guard("LoadFont", false, [&] {
    std::vector<uint8_t> data;
    std::string why = "does not open";
    // A failed read skips font_decode, which leaves "does not open" as the logged reason;
    // otherwise font_decode replaces it.
    if (!file_read_bytes(path, file_bytes_all, data) || !font_decode(data.data(), data.size(), font, why)) {
      graphics_trace(gfx_tag, "Bad font " + path + ": " + why);
      return false;
    }
    fonts_loaded = true;
    return true;
  }, path);
}

bool LoadBitmapFonts(std::string& failed) {
  bitmap_fonts.assign(font_count, kvfont{});
  for (int32_t i = 0; i < font_count; ++i)
    if (!LoadFont(font_path(i), bitmap_fonts[i])) {
      // Fonts before the failing one stay loaded, and this one and those after it are empty.
      failed = font_path(i);
      return false;
    }
  return true;
}

bool glyph_drawable(const kvfont& font, int32_t g) {
  if (g < 0 || g >= font.glyph_count || static_cast<size_t>(g) >= font.glyphs.size()) return false;
  const kvglyph& e = font.glyphs[g];
  return font.glyph_height != 0 && e.width != 0 &&
         e.offset + glyph_bytes(font, e.width) <= static_cast<int64_t>(font.bitmap.size());
}

int32_t glyph_advance(const kvfont& font, uint8_t byte) {
  int32_t g = glyph_remap[byte];
  return glyph_drawable(font, g) ? font.glyphs[g].width + font.spacing : font_gap;
}

int32_t TextWidth(int32_t font, std::string_view text) {
  if (font < 0 || static_cast<size_t>(font) >= bitmap_fonts.size()) return 0;
  int32_t w = 0;
  // The spacing after the last glyph is counted too: two glyphs 7 wide with spacing 1 measure 16,
  // not 15.
  for (char c : text) w += glyph_advance(bitmap_fonts[font], static_cast<uint8_t>(c));
  return w;
}
