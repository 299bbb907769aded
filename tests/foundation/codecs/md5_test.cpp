/*
 * Checks MD5 digests against known values, reaching the hash both through strings and through raw
 * buffers, and compares them as upper-case hex text. Lengths around the 64-byte block size test
 * the padding. For messages too long to hash here, the closing blocks are built directly from a
 * short tail and a claimed length, then examined byte by byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/codecs/md5.h"
#include "foundation/text/byte_order.h"
#include "foundation/text/cp1251.h"

namespace {

std::string md5_of(const std::string& text) {
  md5_digest d;
  md5_string(d, text);
  return md5_hex(d);
}

TEST(Md5, Rfc1321TestSuite) {
  struct Case {
    std::string text, hex;
  } cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const Case& c : cases) EXPECT_EQ(md5_of(c.text), c.hex) << '"' << c.text << '"';
}

TEST(Md5, PaddingBoundariesOnCp1251Passwords) {
  // Digests from Python's hashlib over the CP1251 bytes of this text.
  const std::string base(
      "Пароль игрока номер семь: 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ"_cp);
  // The cases below cut the text by bytes, so it must be one byte per character; in UTF-8 the
  // Cyrillic letters would take two each and shift every cut.
  ASSERT_EQ(base.size(), 74u);
  struct Case {
    size_t length;
    const char* hex;
  } cases[] = {
      {1, "5512D87499F548888C6B311048B10746"},
      {55, "50B39AACE89F5F0EED09AD94DDC39A43"},  // one block
      {56, "0680F22F5B57C1496F542DC6E3499AEA"},  // two blocks
      {63, "9902CC5317A0664D37DB0D293448A7A1"},
      {64, "5E8D40BC2570A7FFC4149FBC2DA0A4E7"},  // the longest password a player keeps
      {65, "7A7942046354F0934A569AE6CB5E23D5"},
      {74, "667327D21DB81A162B991A0AA2DBC5E0"},
  };
  for (const Case& c : cases) {
    std::string text = base.substr(0, c.length);
    const std::string before = text;
    EXPECT_EQ(md5_of(text), c.hex) << c.length;
    EXPECT_EQ(text, before);
    md5_digest d;
    md5_buffer(d, text.data(), static_cast<int64_t>(text.size()));
    EXPECT_EQ(md5_hex(d), c.hex) << c.length;
  }
}

TEST(Md5, HexIsUpperCaseDigitsOnly) {
  md5_digest d;
  // Multiples of 17 have two equal hex digits, such as 10 * 17 = 0xAA, so the digits 0 to F all
  // appear, in order.
  for (int i = 0; i < 16; ++i) d[i] = static_cast<uint8_t>(i * 17);
  EXPECT_EQ(md5_hex(d), "00112233445566778899AABBCCDDEEFF");
  md5_digest z{};
  EXPECT_EQ(md5_hex(z), std::string(32, '0'));
  for (int n = 0; n < 200; ++n) {
    std::string hex = md5_of(std::string(static_cast<size_t>(n), 'q'));
    ASSERT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
  }
}

TEST(Md5, NegativeLengthHashesNothing) {
  md5_digest d;
  // The filler would show through if a negative length left the digest untouched; the expected
  // value is that of an empty message.
  d.fill(0xEE);
  md5_buffer(d, nullptr, -1);
  EXPECT_EQ(md5_hex(d), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(Md5, BitCountKeepsItsHighWordFrom512MiB) {
  // 2^29 bytes are 2^32 bits: a 32-bit bit count would wrap to 0 there. The
  // closing blocks of such lengths need only the message's last bytes.
  struct Case {
    uint64_t length;
    int blocks;
    uint32_t low, high;  // the bit count's words
  } cases[] = {
      {(uint64_t{1} << 29) - 1, 2, 0xFFFFFFF8u, 0},
      {uint64_t{1} << 29, 1, 0, 1},
      {(uint64_t{1} << 29) + 55, 1, 55 * 8, 1},
      {(uint64_t{1} << 29) + 56, 2, 56 * 8, 1},
      {(uint64_t{5} << 32) + 3, 1, 24, 40},
  };
  const uint8_t tail[md5_block] = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    uint8_t out[2 * md5_block];
    // Nonzero filler exposes padding bytes that were never written.
    std::memset(out, 0xEE, sizeof out);
    ASSERT_EQ(md5_closing_blocks(out, tail, c.length), c.blocks);
    const size_t rest = c.length % md5_block;
    EXPECT_EQ(std::memcmp(out, tail, rest), 0);
    EXPECT_EQ(out[rest], 0x80);
    // The bit count takes the last 8 bytes of the final block: offset 56 with one block, 120 with
    // two. Everything between the 0x80 marker and it must be zero.
    const uint8_t* count = out + (c.blocks - 1) * md5_block + 56;
    for (size_t i = rest + 1; i < static_cast<size_t>(count - out); ++i) ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(le32(count), c.low);
    EXPECT_EQ(le32(count + 4), c.high);
  }
}

}  // namespace
