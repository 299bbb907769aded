/*
 * Pins down the text basics with fixed expectations: literal and runtime CP1251 conversion against
 * iconv, the 64-byte text record, rounding and the random generator. iconv acts as a second
 * encoder, so a wrong table entry cannot simply agree with itself. The random functions share one
 * hidden state, so the checks reseed before each comparison that depends on the position in the
 * sequence.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cmath>
#include <limits>

#include "foundation/text/cp1251.h"
#include "foundation/text/kv_types.h"
#include "foundation/text/random.h"
#include "foundation/text/rounding.h"

namespace {

// CP1251 bytes as glibc's iconv produces them, an independent encoder.
std::string iconv_cp1251(const std::string& utf8) {
  iconv_t cd = iconv_open("CP1251", "UTF-8");
  // CP1251 needs one byte per character and UTF-8 at least one, so this buffer cannot run out.
  // iconv lowers ol by the bytes it writes: "Ход" is 6 bytes in, 16 are offered, 13 remain, and
  // the resize below keeps 3.
  std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1));
  out.resize(out.size() - ol);
  return out;
}

TEST(Cp1251, LiteralMatchesIconv) {
  EXPECT_EQ(std::string("Ход игрока"_cp), iconv_cp1251("Ход игрока"));
  EXPECT_EQ(std::string("ЁёЯяАа №«»—…"_cp), iconv_cp1251("ЁёЯяАа №«»—…"));
  EXPECT_EQ(std::string("plain"_cp), "plain");
  EXPECT_EQ(std::string("Ход"_cp), "\xD5\xEE\xE4");
}

TEST(Cp1251, RuntimeConversionCoversTheCodePage) {
  // Every assigned byte round-trips through iconv's UTF-8 and back.
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  // Starts at 1, so the zero byte is not part of this check.
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* ip = in;
    char* op = out;
    size_t il = 1, ol = sizeof out;
    ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1)) << b;
    std::string back;
    ASSERT_TRUE(utf8_to_cp1251(std::string(out, sizeof out - ol), back)) << b;
    EXPECT_EQ(back, std::string(1, static_cast<char>(b))) << b;
  }
  iconv_close(cd);
  std::string out;
  EXPECT_FALSE(utf8_to_cp1251("\xE4\xB8\xAD", out));  // CJK: not in the page
  EXPECT_FALSE(utf8_to_cp1251("\xD0", out));          // cut sequence
}

TEST(StringKv, CutsTo64AndComparesBytes) {
  std::string long_text(100, 'a');
  stringkv s = kv_str(long_text);
  EXPECT_EQ(s.len, 64);
  EXPECT_EQ(kv_text(s), std::string(64, 'a'));
  stringkv t = kv_str("abc");
  kv_assign(s, "abc");
  EXPECT_TRUE(s == t);  // stale bytes past the length do not count
  EXPECT_TRUE(s == std::string_view("abc"));
  EXPECT_FALSE(s == std::string_view("abd"));
}

TEST(Rounding, HalfToEvenAndTowardZero) {
  struct Case {
    double x;
    int64_t round, trunc;
  } cases[] = {{0.5, 0, 0},   {1.5, 2, 1},     {2.5, 2, 2},  {-0.5, 0, 0}, {-1.5, -2, -1},
               {-2.5, -2, -2}, {2.4999, 2, 2}, {2.6, 3, 2},   {-2.6, -3, -2}};
  for (const auto& c : cases) {
    EXPECT_EQ(round_even(c.x), c.round) << c.x;
    EXPECT_EQ(trunc_zero(c.x), c.trunc) << c.x;
  }
  // NaN gives 0, and values outside the integer range stop at its nearest end instead of wrapping.
  EXPECT_EQ(round_even(std::nan("")), 0);
  EXPECT_EQ(round_even32(1e20), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(trunc_zero32(-1e20), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(trunc_zero(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
}

TEST(Random, Mt19937AndHighWordRange) {
  random_seed(5489);
  EXPECT_EQ(random_u32(), 3499211612u);  // MT19937's first output for its default seed
  random_seed(5489);
  uint32_t first = random_u32();
  random_seed(5489);
  // Reseeding makes random_below draw the same word as first. With 3499211612 and a limit of 10
  // the product is 34992116120, whose high 32 bits are 8.
  EXPECT_EQ(random_below(10), static_cast<int32_t>((uint64_t{first} * 10) >> 32));
  for (int i = 0; i < 1000; ++i) {
    int32_t v = random_below(7);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 7);
  }
  EXPECT_EQ(random_below(0), 0);
  EXPECT_EQ(random_below(-3), 0);
}

}  // namespace
