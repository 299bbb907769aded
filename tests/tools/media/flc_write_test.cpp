// The media set's FLC writer, read back by the game's own FLC reader.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "foundation/codecs/flc.h"
#include "foundation/text/colours.h"
#include "tools/media/flc_write.h"

namespace {

image8 frame_of(int w, int h, int kind) {
  image8 f = make_image8(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t v = 0;
      switch (kind) {
        case 0: v = 7; break;                                                           // one long run a row
        case 1: v = static_cast<uint8_t>(x * 7 + y); break;                             // nothing repeats
        case 2: v = static_cast<uint8_t>((x / 3 + y) % 2 ? 200 : x % 5); break;          // runs and literals mixed
        default: v = static_cast<uint8_t>(x < 2 || (x > 130 && x < 134) ? 9 : x ^ y);  // short runs at the ends
      }
      f.px[static_cast<size_t>(y) * w + x] = v;
    }
  return f;
}

void free_frames(shortvid8typ& v) {
  for (auto& f : v.frames) std::free(f.pixels);
}

TEST(FlcWrite, FramesPaletteAndSpeedReadBackUnchanged) {
  palette_bgr pal{};
  for (int i = 0; i < 256; ++i) pal[i] = make_crgb(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2));
  // Rows longer than a packet holds, odd widths, a single column.
  for (auto [w, h] : {std::pair{300, 5}, {1, 3}, {133, 7}, {152, 96}}) {
    SCOPED_TRACE(w);
    std::vector<image8> frames;
    for (int k = 0; k < 4; ++k) frames.push_back(frame_of(w, h, k));
    const std::vector<uint8_t> bytes = flc_file_bytes(frames, 125, pal);
    shortvid8typ v;
    flc_decode(bytes.data(), bytes.size(), INT32_MAX, v);
    ASSERT_TRUE(v.loaded);
    ASSERT_EQ(v.frame_count, 4);
    EXPECT_EQ(v.speed, 125);
    EXPECT_EQ(v.width, w);
    EXPECT_EQ(v.height, h);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(std::memcmp(v.frames[k].pixels, frames[k].px.data(), frames[k].px.size()), 0) << k;
    // The file keeps red, green, blue.
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(v.palette[3 * i], pal[i].r);
      EXPECT_EQ(v.palette[3 * i + 1], pal[i].g);
      EXPECT_EQ(v.palette[3 * i + 2], pal[i].b);
    }
    free_frames(v);
  }
}

TEST(FlcWrite, RefusesWhatAnFlcCannotHold) {
  const palette_bgr pal{};
  EXPECT_THROW(flc_file_bytes({}, 100, pal), std::invalid_argument);
  EXPECT_THROW(flc_file_bytes({make_image8(4, 4), make_image8(4, 5)}, 100, pal), std::invalid_argument);
  EXPECT_THROW(flc_file_bytes({make_image8(70000, 1)}, 100, pal), std::invalid_argument);
}

}  // namespace
