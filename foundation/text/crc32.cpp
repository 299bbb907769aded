/*
 * Computes a CRC-32 one byte at a time from a table built at compile time.
 */
#include "foundation/text/crc32.h"

#include <array>

constexpr uint32_t crc32_polynomial = 0xEDB88320u;

// Entry n is byte n after eight single-bit steps, lowest bit first.
static constexpr std::array<uint32_t, 256> crc32_table = [] {
  std::array<uint32_t, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? crc32_polynomial ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}();

uint32_t calc_crc32(const void* buffer, int64_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(buffer);
  uint32_t crc = 0xFFFFFFFFu;
  // One lookup replaces eight bit steps: the low byte picks the entry, the other three move down.
  for (int64_t i = 0; i < length; ++i) crc = crc32_table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}
