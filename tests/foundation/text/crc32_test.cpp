#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "foundation/text/crc32.h"

namespace {

TEST(Crc32, CheckValueAndEmptyBuffers) {
  EXPECT_EQ(calc_crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(calc_crc32("", 0), 0u);
  EXPECT_EQ(calc_crc32(nullptr, 0), 0u);
  EXPECT_EQ(calc_crc32(nullptr, -5), 0u);  // a negative length reads nothing
  EXPECT_EQ(calc_crc32("a", 1), 0xE8B7BE43u);
}

TEST(Crc32, AgreesWithZlibOnEveryLengthAndByte) {
  // zlib is the independent reference here only; the game never calls it for CRC.
  std::vector<unsigned char> data(70000);
  uint32_t x = 12345;
  for (unsigned char& b : data) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
  for (size_t n = 0; n <= 300; ++n)
    ASSERT_EQ(calc_crc32(data.data(), static_cast<int64_t>(n)), crc32(0, data.data(), static_cast<uInt>(n))) << n;
  EXPECT_EQ(calc_crc32(data.data(), static_cast<int64_t>(data.size())),
            crc32(0, data.data(), static_cast<uInt>(data.size())));
  // Covers the whole buffer from its start, not from an offset.
  EXPECT_EQ(calc_crc32(data.data() + 1, 100), crc32(0, data.data() + 1, 100));
}

}  // namespace
