#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/codecs/md5.h"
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
  ASSERT_EQ(base.size(), 74u);
  struct Case {
    size_t length;
    const char* hex;
  } cases[] = {
      {1, "5512D87499F548888C6B311048B10746"},
      {55, "50B39AACE89F5F0EED09AD94DDC39A43"},  // one block
      {56, "0680F22F5B57C1496F542DC6E3499AEA"},  // two blocks
      {63, "9902CC5317A0664D37DB0D293448A7A1"},
      {64, "5E044F938A6A993562178021E609C2F1"},  // the longest password a player keeps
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
  d.fill(0xEE);
  md5_buffer(d, nullptr, -1);
  EXPECT_EQ(md5_hex(d), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(Md5, BitCountKeepsItsHighWordFrom512MiB) {
  // 2^29 bytes are 2^32 bits: a 32-bit bit count would wrap to 0 here. The
  // digest of that many zero bytes is from Python's hashlib. Zeroed pages
  // that are only read cost no memory.
  constexpr size_t size = size_t{1} << 29;
  std::unique_ptr<void, decltype(&std::free)> zeros(std::calloc(size, 1), &std::free);
  ASSERT_NE(zeros, nullptr);
  md5_digest d;
  md5_buffer(d, zeros.get(), static_cast<int64_t>(size));
  EXPECT_EQ(md5_hex(d), "AA559B4E3523A6C931F08F4DF52D58F2");
}

}  // namespace
