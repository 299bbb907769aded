// The canvas-to-window conversion against a plain look-up per pixel, on
// rows that start and end off the wide path's 64-pixel step.
#include "frontend/platform/display/pixel_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(PixelConvert, EveryRowMatchesThePlainLookUp) {
  std::mt19937 random(7);
  pixel_lookup l{};
  std::vector<uint32_t> table(256);
  for (int i = 0; i < 256; ++i) {
    table[i] = static_cast<uint32_t>(random());
    set_lookup_pixel(l, i, table[i]);
  }
  constexpr uint32_t untouched = 0xDEADBEEF;
  for (size_t n : {0, 1, 7, 8, 9, 63, 64, 65, 127, 128, 129, 200, 1920}) {
    for (size_t offset : {0, 1, 3, 5, 15}) {
      std::vector<uint8_t> src(offset + n + 1), keep(offset + n + 1, 0);
      for (uint8_t& b : src) b = static_cast<uint8_t>(random());
      // Every index, the top bit's two halves among them, within the longer rows.
      for (size_t i = 0; i < n && i < 256; ++i) src[offset + i] = static_cast<uint8_t>(i * 97);
      std::vector<uint32_t> dst(offset + n + 1, untouched);
      for (uint8_t* k : {static_cast<uint8_t*>(nullptr), keep.data() + offset}) {
        convert_pixels(l, src.data() + offset, dst.data() + offset, k, n);
        for (size_t i = 0; i < n; ++i)
          ASSERT_EQ(dst[offset + i], table[src[offset + i]]) << "pixel " << i << " of " << n << ", offset " << offset;
        EXPECT_EQ(dst[offset + n], untouched) << n;
        if (offset > 0) {
          EXPECT_EQ(dst[offset - 1], untouched) << n;
        }
      }
      for (size_t i = 0; i < n; ++i) ASSERT_EQ(keep[offset + i], src[offset + i]) << "kept byte " << i << " of " << n;
      EXPECT_EQ(keep[offset + n], 0) << n;
    }
  }
}

}  // namespace
