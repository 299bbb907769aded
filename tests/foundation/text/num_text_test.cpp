/*
 * Checks the conversions between text and numbers through tables of input and expected result.
 * Text that does not parse as a whole yields 0 instead of an error, so a caller cannot tell a
 * rejected text from a real zero. The list and tuple checks build on that: a bad field becomes 0
 * while its neighbours keep their values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "foundation/text/num_text.h"

namespace {

TEST(NumText, StrToIntBasesSignsAndRejects) {
  // A sign may precede a base prefix: $, x and 0x read hexadecimal, % binary, & octal. Decimal
  // text must fit the signed range, but prefixed digits may fill all 32 bits, so $FFFFFFFF comes
  // out as -1 while $100000000 gives 0.
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {" 42 ", 42},      {"\t\r\n42\x01", 42}, {"$1F", 31},     {"x1f", 31},         {"X1F", 31},
      {"0x1F", 31},      {"0X1f", 31},         {"%101", 5},     {"&17", 15},         {"-42", -42},
      {"+7", 7},         {"-$10", -16},        {"007", 7},      {"12a", 0},          {"&18", 0},
      {"%102", 0},       {"$1G", 0},           {"1.5", 0},      {"1 2", 0},          {"- 5", 0},
      {"", 0},           {"   ", 0},           {"-", 0},        {"$", 0},            {"0x", 0},
      {"x", 0},          {"++1", 0},           {"1e3", 0},      {"2147483647", INT32_MAX},
      {"2147483648", 0}, {"-2147483648", INT32_MIN},           {"-2147483649", 0},  {"99999999999", 0},
      {"$7FFFFFFF", INT32_MAX},                {"$FFFFFFFF", -1},                   {"$100000000", 0},
      {"%11111111111111111111111111111111", -1},               {"%111111111111111111111111111111111", 0},
      {"&37777777777", -1},                    {"&40000000000", 0},
      {"0000000000000000000000000000000000000000042", 42},     // leading zeros never overflow
  };
  for (const Case& c : cases) EXPECT_EQ(str_to_int(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumText, NumberTextsOf256CharactersAreRefused) {
  // 253 zeros and two digits make 255 characters, the longest text accepted. One more zero leaves
  // the number unchanged, so the 0 below comes from the length alone.
  std::string digits255 = std::string(253, '0') + "42";
  EXPECT_EQ(str_to_int(digits255), 42);
  EXPECT_EQ(str_to_int("0" + digits255), 0);
  // The limit applies to the trimmed text.
  EXPECT_EQ(str_to_int("  " + digits255 + "\t\t"), 42);
  std::string real255 = "1." + std::string(253, '5');
  EXPECT_NEAR(str_to_real(real255), 1.5555, 0.0001);
  EXPECT_EQ(str_to_real(real255 + "5"), 0);
  EXPECT_NEAR(str_to_real(" " + real255 + " "), 1.5555, 0.0001);
}

TEST(NumText, StrToRealAcceptsOnlyWholeDecimalReals) {
  // Exponents beyond the range of double give 0, not infinity, and the spellings inf, nan and
  // 0x10, which strtod would take, are refused.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"2.5e1", 25.0}, {" -1.5 ", -1.5}, {".5", 0.5},   {"5.", 5.0},     {"+3", 3.0},    {"-.25", -0.25},
      {"1e+2", 100.0}, {"2E-1", 0.2},    {"7", 7.0},    {"1,5", 0},      {"1e", 0},      {"e5", 0},
      {".", 0},        {"", 0},          {"1.5x", 0},   {"- 1", 0},      {"1.2.3", 0},   {"$10", 0},
      {"1e400", 0},    {"-1e400", 0},    {"1 e2", 0},   {"0x10", 0},     {"inf", 0},     {"nan", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(str_to_real(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumText, IntToStr) {
  EXPECT_EQ(int_to_str(0), "0");
  EXPECT_EQ(int_to_str(-17), "-17");
  EXPECT_EQ(int_to_str(INT32_MIN), "-2147483648");
  EXPECT_EQ(int_to_str(INT32_MAX), "2147483647");
}

TEST(NumText, RealToStrAndCountDecimals) {
  // With -99 the number of decimals follows the value, up to three, so 0.1234 prints as 0.123. A
  // count of -1 prints like 0, and ties go to the even digit: 2.5 gives 2, 3.5 gives 4.
  struct Case {
    double value;
    int32_t decimals;
    const char* text;
  } cases[] = {
      {2.5, -99, "2.5"},   {3.0, -99, "3"},      {0.05, -99, "0.05"}, {0.1234, -99, "0.123"},
      {-2.5, -99, "-2.5"}, {2.05, -99, "2.05"},  {0.001, -99, "0.001"}, {1e-6, -99, "0"},
      {2.5, 0, "2"},       {3.5, 0, "4"},        {1.0 / 3, 2, "0.33"}, {7, 3, "7.000"},
      {12.5, -1, "12"},    {-1234567.0, 0, "-1234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(real_to_str(c.value, c.decimals), c.text) << c.value << " " << c.decimals;

  // Digits past the third decimal are not counted, so 0.0001 gives 0. NaN and 1e20 also give 0.
  struct Decimals {
    double x;
    int32_t n;
  } decimals[] = {{2.5, 1},   {0.05, 2},   {1.0, 0}, {0.1234, 3}, {2.05, 2},
                  {-0.75, 2}, {0.0001, 0}, {1e20, 0}, {std::nan(""), 0}, {0.999, 3}};
  for (const Decimals& d : decimals) EXPECT_EQ(count_decimals(d.x), d.n) << d.x;
}

TEST(NumText, RomanNumeralsOfUpgradeMarks) {
  // No sign above L is used, so 100 is LL and 99 is L + XL + IX, LXLIX. Zero and negative numbers
  // give an empty text.
  struct Case {
    int32_t n;
    const char* text;
  } cases[] = {{4, "IV"},     {9, "IX"},   {14, "XIV"}, {40, "XL"},  {44, "XLIV"}, {49, "XLIX"},
               {50, "L"},     {99, "LXLIX"}, {0, ""},   {-3, ""},    {1, "I"},     {3, "III"},
               {8, "VIII"},   {19, "XIX"}, {100, "LL"}, {139, "LLXXXIX"}};
  for (const Case& c : cases) EXPECT_EQ(roman_numeral(c.n), c.text) << c.n;
}

TEST(NumText, HexBytesAndBitmasks) {
  EXPECT_EQ(byte_to_hex(0), "00");
  EXPECT_EQ(byte_to_hex(0x0A), "0A");
  EXPECT_EQ(byte_to_hex(0xAB), "AB");
  EXPECT_EQ(byte_to_hex(0xFF), "FF");

  // The first character is bit 0: "1010" sets bits 0 and 2, which is 1 + 4 = 5. Characters after
  // the 32nd are ignored.
  EXPECT_EQ(str_to_bitmask("1010"), 5u);
  EXPECT_EQ(str_to_bitmask(""), 0u);
  EXPECT_EQ(str_to_bitmask("0001"), 8u);
  EXPECT_EQ(str_to_bitmask("1x1"), 5u);  // anything but "1" is a clear bit
  EXPECT_EQ(str_to_bitmask(std::string(32, '1')), 0xFFFFFFFFu);
  EXPECT_EQ(str_to_bitmask(std::string(31, '0') + "1"), 0x80000000u);
  EXPECT_EQ(str_to_bitmask(std::string(32, '0') + "1111"), 0u);
}

TEST(NumText, NumberListsSplitAtRunsOfBlanksAndTabs) {
  // Starts filled so that the check also shows old entries being replaced, not appended to.
  numa list = {9, 9};
  str_to_numa("  3\t 4 5 ", list);
  EXPECT_EQ(list, (numa{3, 4, 5}));
  str_to_numa("", list);
  EXPECT_TRUE(list.empty());
  str_to_numa("1 x $10\r", list);
  EXPECT_EQ(list, (numa{1, 0, 16}));
  str_to_numa(" \t ", list);
  EXPECT_TRUE(list.empty());

  EXPECT_EQ(collapse_char_runs("a  b   c ", ' '), "a b c ");
  EXPECT_EQ(collapse_char_runs("", ' '), "");
  EXPECT_EQ(collapse_char_runs("--x--", '-'), "-x-");
  EXPECT_EQ(collapse_char_runs("a \t b", ' '), "a \t b");
}

TEST(NumText, RealTuples) {
  using r2 = std::array<double, 2>;
  using r3 = std::array<double, 3>;
  using r4 = std::array<double, 4>;
  using r5 = std::array<double, 5>;
  EXPECT_EQ(parse_real2("1.5, 2"), (r2{1.5, 2.0}));
  EXPECT_EQ(parse_real2("1.5 2"), (r2{1.5, 2.0}));
  EXPECT_EQ(parse_real2("1.5   2"), (r2{1.5, 2.0}));  // blank runs count once
  EXPECT_EQ(parse_real2("1.5\t2"), (r2{1.5, 2.0}));
  // Without a separator the first field is empty and the last one is the whole text, hence 0 and
  // 7.
  EXPECT_EQ(parse_real2("7"), (r2{0, 7.0}));
  EXPECT_EQ(parse_real2(""), (r2{0, 0}));
  EXPECT_EQ(parse_real3("1,2"), (r3{1.0, 0, 0}));  // the third field is the whole "1,2"
  EXPECT_EQ(parse_real3("1,2,3"), (r3{1, 2, 3}));
  EXPECT_EQ(parse_real3("1 2 3"), (r3{1, 2, 3}));
  // Commas and blanks are counted apart: a separator found as a blank is the
  // k-th blank, and a comma found first wins over a nearer blank.
  EXPECT_EQ(parse_real3("1, 2 3"), (r3{1, 2, 3}));
  // The commas at positions 2 and 6 bound the middle field "2 3", which is no number and gives 0.
  EXPECT_EQ(parse_real3("1,2 3,4"), (r3{1, 0, 4}));
  EXPECT_EQ(parse_real3("1 2,3"), (r3{0, 0, 0}));
  EXPECT_EQ(parse_real4("1,2,3,4"), (r4{1, 2, 3, 4}));
  EXPECT_EQ(parse_real4("-1.5 2e1 .5 4"), (r4{-1.5, 20, 0.5, 4}));
  EXPECT_EQ(parse_real5("1,2,3,4,5"), (r5{1, 2, 3, 4, 5}));
  // Missing separators 2..4 of five stand at the end of the text.
  EXPECT_EQ(parse_real5("1,2"), (r5{1, 2, 0, 0, 0}));
  EXPECT_EQ(parse_real5("7"), (r5{0, 7, 0, 0, 0}));
  // The end-of-text rule of parse_real5 does not hold here, so the 2 is lost.
  EXPECT_EQ(parse_real4("1,2"), (r4{1, 0, 0, 0}));
}

}  // namespace
