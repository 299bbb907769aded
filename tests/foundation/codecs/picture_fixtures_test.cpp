// Every picture written by Pillow, ImageMagick or the zlib-based writer of
// tools/make_codec_fixtures.py must decode to what Pillow reads from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "support/test_support.h"

namespace {

using bytes = std::vector<uint8_t>;

// One manifest line. rgba "no" means the RGBA decoder must refuse the file; indexed is "no" where
// the paletted probe must say no, "red" where the indices are the red samples, and otherwise the
// .idx file holds the answer.
struct manifest_entry {
  std::string name, format, rgba, indexed;
  bool alpha = false;
};

std::vector<manifest_entry> read_manifest() {
  std::istringstream in(read_host_file(fixture_path("manifest.txt")));
  std::vector<manifest_entry> all;
  manifest_entry e;
  int alpha = 0;
  // Reading stops at the first record that lacks a field or whose alpha is not a number, and later
  // lines are then dropped.
  while (in >> e.name >> e.format >> e.rgba >> e.indexed >> alpha) {
    e.alpha = alpha != 0;
    all.push_back(e);
  }
  return all;
}

struct expected {
  int32_t width = 0, height = 0;
  bytes pixels, palette;
};

// The file holds width and height as two 4-byte integers, the pixels, then the palette as whatever
// is left. A 3 x 2 picture at pixel_size 4 has its pixels in bytes 8 to 31. Under 8 bytes the
// result stays 0 x 0 and empty.
expected read_expected(const std::string& name, size_t pixel_size, bool with_palette) {
  bytes b = fixture_bytes(name);
  expected e;
  if (b.size() < 8) return e;
  std::memcpy(&e.width, b.data(), 4);
  std::memcpy(&e.height, b.data() + 4, 4);
  size_t n = static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * pixel_size;
  e.pixels.assign(b.begin() + 8, b.begin() + 8 + static_cast<long>(n));
  if (with_palette) e.palette.assign(b.begin() + 8 + static_cast<long>(n), b.end());
  return e;
}

struct format_calls {
  grfmt_probe_memory_fn probe, probe_paletted;
  grfmt_decode_rgba_fn rgba;
  grfmt_decode_indexed_fn indexed;
};

format_calls calls_for(const std::string& format) {
  if (format == "png")
    return {png_probe_memory, png_probe_memory_paletted, png_decode_memory_rgba,
            png_decode_memory_indexed};
  if (format == "bmp")
    return {bmp_probe_memory, bmp_probe_memory_paletted, bmp_decode_memory_rgba,
            bmp_decode_memory_indexed};
  // Any other format name gets the PCX calls. The null entries make the test skip the plain probe
  // and the RGBA check.
  return {nullptr, pcx_probe_memory_paletted, nullptr, pcx_decode_memory_indexed};
}

void check_rgba(const manifest_entry& m, const bytes& file, const format_calls& f) {
  int32_t w = -1, h = -1;
  // Starts as a non-null marker, so a refusal passes only if the decoder itself sets px to null.
  crgba* px = reinterpret_cast<crgba*>(1);
  crgba* r = f.rgba(file.data(), file.size(), false, true, default_color_key, w, h, px, 0);
  if (m.rgba == "no") {
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(px, nullptr);
    EXPECT_EQ(w, 0);
    return;
  }
  expected e = read_expected(m.name + ".bgra", 4, false);
  ASSERT_NE(r, nullptr);
  // Both names refer to one buffer, so it is freed once, through px.
  ASSERT_EQ(r, px);
  ASSERT_EQ(w, e.width);
  ASSERT_EQ(h, e.height);
  EXPECT_EQ(std::memcmp(px, e.pixels.data(), e.pixels.size()), 0);
  std::free(px);
  // With the key, pure black turns transparent unless the file has its own alpha.
  r = f.rgba(file.data(), file.size(), true, true, default_color_key, w, h, px, 0);
  ASSERT_NE(r, nullptr);
  int keyed = 0;
  for (size_t i = 0; i < e.pixels.size(); i += 4) {
    bool black = e.pixels[i] == 0 && e.pixels[i + 1] == 0 && e.pixels[i + 2] == 0;
    // Without file alpha, blue, green, red of 0, 0, 0 wants alpha 0, while 0, 0, 1 wants 255.
    uint8_t want = m.alpha ? e.pixels[i + 3] : black ? 0 : 255;
    keyed += black;
    EXPECT_EQ(px[i / 4].a, want) << i / 4;
  }
  // Makes sure at least one picture really exercises the keyed case.
  if (m.name == "png_grey1.png") {
    EXPECT_GT(keyed, 0);
  }
  std::free(px);
}

// Only files that the paletted probe accepts reach the indexed decoder.
void check_indexed(const manifest_entry& m, const bytes& file, const format_calls& f) {
  if (m.indexed == "no") return;
  int32_t w = -1, h = -1;
  uint8_t* px = reinterpret_cast<uint8_t*>(1);
  // 256 entries of 4 bytes. Entries the decoder leaves alone stay zero, and the whole table is
  // compared below.
  bytes palette(1024, 0);
  uint8_t* r = f.indexed(file.data(), file.size(), false, false, default_color_key, w, h, px,
                         palette.data(), 0);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r, px);
  if (m.indexed == "red") {  // RGB with PLTE: the red samples
    expected e = read_expected(m.name + ".bgra", 4, false);
    ASSERT_EQ(w * h * 4, static_cast<int32_t>(e.pixels.size()));
    for (size_t i = 0; i < static_cast<size_t>(w * h); ++i) EXPECT_EQ(px[i], e.pixels[4 * i + 2]);
  } else {
    expected e = read_expected(m.name + ".idx", 1, true);
    ASSERT_EQ(w, e.width);
    ASSERT_EQ(h, e.height);
    EXPECT_EQ(bytes(px, px + w * h), e.pixels);
    EXPECT_EQ(palette, e.palette);
  }
  std::free(px);
}

TEST(PictureFixtures, DecodeToWhatPillowReads) {
  std::vector<manifest_entry> all = read_manifest();
  // Keeps a missing or shortened manifest from passing with few or no pictures checked.
  ASSERT_GE(all.size(), 30u);
  for (const manifest_entry& m : all) {
    SCOPED_TRACE(m.name);
    bytes file = fixture_bytes(m.name);
    ASSERT_FALSE(file.empty());
    format_calls f = calls_for(m.format);
    EXPECT_EQ(f.probe_paletted(file.data(), file.size()), m.indexed != "no");
    if (f.probe) {
      EXPECT_TRUE(f.probe(file.data(), file.size()));
    }
    // A fatal failure inside check_rgba leaves only that helper, so the indexed check and the
    // remaining pictures still run.
    if (f.rgba) check_rgba(m, file, f);
    check_indexed(m, file, f);
  }
}

}  // namespace
