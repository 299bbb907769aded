// ".fon" files field by field, their validation, the glyph remap and widths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/text/cp1251.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/font_writer.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/render_tables.h"
#include "support/test_support.h"
#include "text_fixture.h"

namespace {

using bytes = std::vector<uint8_t>;

// Appends v with its lowest byte first. The cast to unsigned gives the bits of a negative value
// without a sign shift, so -1 becomes four 0xFF bytes.
void put32(bytes& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// Header, glyph table of (width, offset) and the bitmap block as given.
bytes font_file(int32_t count, int32_t height, int32_t spacing,
                const std::vector<std::pair<int32_t, int32_t>>& glyphs, const bytes& bitmap) {
  bytes b;
  // The count is written as passed and not taken from glyphs, so a test can claim three glyphs and
  // supply one.
  put32(b, count);
  put32(b, height);
  put32(b, spacing);
  put32(b, 0x12345678);  // reserved
  put32(b, -1);          // reserved
  for (auto [w, o] : glyphs) {
    put32(b, w);
    put32(b, o);
  }
  b.insert(b.end(), bitmap.begin(), bitmap.end());
  return b;
}

TEST(Fonts, FileIsReadFieldByField) {
  // Two glyphs two rows high: 9 pixels wide (two bytes a row), then 3 wide.
  bytes file = font_file(2, 2, 1, {{9, 0}, {3, 4}}, {0x80, 0x80, 0x01, 0x00, 0xE0, 0xA0});
  kvfont f;
  std::string why;
  ASSERT_TRUE(font_decode(file.data(), file.size(), f, why)) << why;
  EXPECT_EQ(f.glyph_count, 2);
  EXPECT_EQ(f.glyph_height, 2);
  EXPECT_EQ(f.spacing, 1);
  // Glyph 0 takes two bytes a row for two rows, so glyph 1 starts at byte 4 of the bitmap block.
  EXPECT_EQ(f.glyphs[1].width, 3);
  EXPECT_EQ(f.glyphs[1].offset, 4);
  EXPECT_EQ(f.bitmap, (bytes{0x80, 0x80, 0x01, 0x00, 0xE0, 0xA0}));
  bytes out;
  ASSERT_TRUE(encode_font(f, out));
  // Bytes 12 to 19 are the two reserved words that font_file fills with non-zero values; clearing
  // them lets the re-encoded font be compared byte for byte.
  file[12] = file[13] = file[14] = file[15] = 0;  // the writer leaves reserved words 0
  for (int i = 16; i < 20; ++i) file[i] = 0;
  EXPECT_EQ(out, file);
}

TEST(Fonts, BadFontsAreRefusedBeforeUse) {
  struct row {
    const char* what;
    bytes file;
  };
  // Each row breaks one rule. The header is five 32-bit words, so 19 bytes are one short. Width 33
  // gets the five bytes its row needs, which leaves the width as the fault. In the last two rows
  // the bad glyph comes first and the last one fits, so a check of the last glyph alone would miss
  // it.
  const row rows[] = {
      {"short header", bytes(19, 0)},
      {"no glyphs", font_file(0, 2, 1, {}, {})},
      {"too many glyphs", font_file(65537, 2, 1, {}, {})},
      {"height 256", font_file(1, 256, 1, {{1, 0}}, bytes(256, 0))},
      {"negative height", font_file(1, -1, 1, {{1, 0}}, {})},
      {"width 33", font_file(1, 1, 1, {{33, 0}}, bytes(5, 0))},
      {"negative width", font_file(1, 1, 1, {{-1, 0}}, bytes(5, 0))},
      {"table cut", font_file(3, 1, 1, {{1, 0}}, {})},
      {"bitmap cut", font_file(1, 2, 1, {{8, 0}}, {0xFF})},
      {"glyph past the block", font_file(2, 1, 1, {{8, 5}, {8, 0}}, {0xFF})},
      {"negative offset", font_file(2, 1, 1, {{8, -1}, {8, 0}}, {0xFF})},
  };
  for (const row& r : rows) {
    kvfont f;
    std::string why;
    EXPECT_FALSE(font_decode(r.file.data(), r.file.size(), f, why)) << r.what;
    EXPECT_FALSE(why.empty()) << r.what;
    // A refused font must come out empty, with the reason in why, so no half-read glyph table is
    // left in f.
    EXPECT_EQ(f.glyph_count, 0) << r.what;
    EXPECT_TRUE(f.bitmap.empty()) << r.what;
  }
}

TEST(Fonts, GlyphRemapFromWindows1251) {
  InitRenderTables();
  struct row {
    int byte, glyph;
  };
  // The rows sit on the edges of the remapped runs: 0xC0..0xEF move down by 0x40 and 0xF0..0xFF by
  // 0x10. 0xA8 and 0xB8 go to 0x85 and 0xA5, the glyphs that 0xC5 and 0xE5 also map to by the same
  // shift.
  const row rows[] = {{0x00, 0x00}, {0x41, 0x41}, {0xA7, 0xA7}, {0xA8, 0x85}, {0xA9, 0xA9},
                      {0xB7, 0xB7}, {0xB8, 0xA5}, {0xB9, 0xB9}, {0xBF, 0xBF}, {0xC0, 0x80},
                      {0xDF, 0x9F}, {0xE0, 0xA0}, {0xEF, 0xAF}, {0xF0, 0xE0}, {0xFF, 0xEF}};
  for (const row& r : rows) EXPECT_EQ(glyph_remap[r.byte], r.glyph) << std::hex << r.byte;
}

TEST(Fonts, TextWidthCountsGlyphsSpacingAndGaps) {
  small_fonts fonts;
  // Each glyph adds its width plus the spacing, the last one included: 3 + 2 = 5.
  EXPECT_EQ(TextWidth(0, "Ёж"_cp), (2 + 1) + (1 + 1));
  EXPECT_EQ(TextWidth(0, ""), 0);
  EXPECT_EQ(TextWidth(0, "I L"), 2 + 3 + 3);
  EXPECT_EQ(TextWidth(0, "?"), 4);  // an empty glyph
  EXPECT_EQ(TextWidth(1, "I"), 3);
  EXPECT_EQ(TextWidth(9, "I"), 0);
  bitmap_fonts[2] = grid_font(3, 1, {});
  // The count and the table are both cut to 128, so byte 0xFF, remapped to glyph 239, has no entry
  // and takes the same 4 as an empty glyph.
  bitmap_fonts[2].glyph_count = 128;
  bitmap_fonts[2].glyphs.resize(128);
  EXPECT_EQ(TextWidth(2, "\xFF"), 4);  // glyph 0xEF is past the font
  bitmap_fonts[3] = small_font();
  bitmap_fonts[3].glyph_height = 0;
  // With height 0 no glyph is usable, so the three characters add 4 each.
  EXPECT_EQ(TextWidth(3, "ILD"), 12);
}

std::vector<std::string> trace_lines;
void record_trace(const char* tag, const std::string& text) {
  trace_lines.push_back(std::string(tag) + "|" + text);
}

struct FontFiles : ::testing::Test {
  temp_dir tmp;
  // Taken when the fixture is built, before SetUp installs record_trace, so TearDown can put the
  // earlier hook back.
  gfx_trace_proc saved_trace = graphics_trace;
  small_fonts fonts;
  void SetUp() override {
    // The devices are registered first because vfs_mount refers to them by name; the temp folder
    // is then mounted below the dummyfs root.
    ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
    ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
    ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
    ASSERT_TRUE(vfs_mount(tmp.path, "/kvrruntime", "hostfs", false));
    graphics_trace = record_trace;
    trace_lines.clear();
  }
  void TearDown() override {
    graphics_trace = saved_trace;
    vfs_shutdown();
  }
  // A failed ASSERT here leaves only this helper, and the calling test goes on. File names are
  // appended straight to tmp.path, which therefore has to end in a separator.
  void write_font(int i, const kvfont& f) {
    bytes b;
    ASSERT_TRUE(encode_font(f, b));
    ASSERT_TRUE(write_host_file(tmp.path + "kvmedia/grp/font" + std::to_string(i) + ".fon",
                                std::string(b.begin(), b.end())));
  }
};

TEST_F(FontFiles, SevenFontsLoadFromTheirPaths) {
  // Height 3 + i and spacing i differ for each font, so a font loaded into the wrong slot shows:
  // font 6 must have height 9 and spacing 6.
  for (int i = 0; i < font_count; ++i) write_font(i, grid_font(3 + i, i, {{'I', {"#"}}}));
  // Cleared first, so the checks below can pass only through what LoadBitmapFonts does.
  fonts_loaded = false;
  bitmap_fonts.clear();
  std::string failed;
  ASSERT_TRUE(LoadBitmapFonts(failed));
  EXPECT_TRUE(fonts_loaded);
  ASSERT_EQ(bitmap_fonts.size(), 7u);
  EXPECT_EQ(bitmap_fonts[6].glyph_height, 9);
  EXPECT_EQ(bitmap_fonts[6].spacing, 6);
  EXPECT_EQ(TextWidth(4, "I"), 1 + 4);
  EXPECT_TRUE(trace_lines.empty());
  // The start-up names the first font that fails in its halt.
  std::filesystem::remove(tmp.path + "kvmedia/grp/font5.fon");
  EXPECT_FALSE(LoadBitmapFonts(failed));
  EXPECT_EQ(failed, font_path(5));
}

TEST_F(FontFiles, BadOrMissingFontFailsWithALogLine) {
  EXPECT_EQ(font_path(3), "/kvrruntime/kvmedia/grp/font3.fon");
  // Starts from a filled font to show that a failed load empties it.
  kvfont f = small_font();
  EXPECT_FALSE(LoadFont("/kvrruntime/kvmedia/grp/none.fon", f));
  EXPECT_EQ(f.glyph_count, 0);
  // Three glyphs need 24 bytes of table and 8 are given.
  bytes bad = font_file(3, 1, 1, {{1, 0}}, {});
  ASSERT_TRUE(write_host_file(tmp.path + "bad.fon", std::string(bad.begin(), bad.end())));
  EXPECT_FALSE(LoadFont("/kvrruntime/bad.fon", f));
  ASSERT_EQ(trace_lines.size(), 2u);
  EXPECT_EQ(trace_lines[0], "VKEGraph|Bad font /kvrruntime/kvmedia/grp/none.fon: does not open");
  EXPECT_NE(trace_lines[1].find("/kvrruntime/bad.fon: glyph table past the end"), std::string::npos);
}

}  // namespace
