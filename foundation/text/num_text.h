// Numbers to text and back, Roman numerals, hexadecimal bytes, bit masks
// written as "0"/"1" strings and the number lists of configuration files.
// Texts are single-byte. A text that is not a whole number converts to 0,
// never to an error, because data files rely on missing values reading as 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/kv_types.h"

// Decimal text with a leading "-" when negative, no padding.
std::string int_to_str(int32_t value);
// The integer written in text after trimming codes <= 32 at both ends: optional
// sign, optional base mark ("$", "x", "0x" hexadecimal, "%" binary, "&" octal),
// digits. 0 when the rest is no such integer, does not fit 32 bits (decimal:
// the signed range; other bases: up to FFFFFFFF, read as two's complement) or
// when the trimmed text has 256 characters or more.
int32_t str_to_int(std::string_view text);
// The decimal real written in text after the same trimming ("-1.5", "2e3",
// ".5"); "." is the only decimal point. 0 when it is no such number, is
// beyond the range of a double, or has 256 characters or more.
double str_to_real(std::string_view text);
// Fixed-point text with that many decimals (exact halves go to even); -99 means
// count_decimals(value), other negative counts mean 0.
std::string real_to_str(double value, int32_t decimals);
// 0..3: the decimals needed to print x, looking at most three places deep.
int32_t count_decimals(double x);
// The Roman numeral of the upgrade marks ("IV", "XLIX", 100 is "LL"); empty for n <= 0.
std::string roman_numeral(int32_t n);
// Two upper-case hexadecimal digits.
std::string byte_to_hex(uint8_t b);
// Bit i is set when character i + 1 is "1"; characters after the 32nd do not count.
uint32_t str_to_bitmask(std::string_view text);
// list := the str_to_int value of every piece of text between runs of blanks and TABs.
void str_to_numa(std::string_view text, numa& list);
// The text with every run of ch reduced to one ch.
std::string collapse_char_runs(std::string_view text, char ch);
// N reals separated by commas or else blanks ("1.5, 2", "1.5 2"). The k-th
// separator is the k-th comma, or when there is none the k-th blank; a missing
// one empties its field and makes the next field start at the text's start,
// so "7" reads as (0, 7). Fields that are no number give 0.
std::array<double, 2> parse_real2(std::string_view text);
std::array<double, 3> parse_real3(std::string_view text);
std::array<double, 4> parse_real4(std::string_view text);
// As above, except that a missing second to fourth separator stands at the
// end of the text, so "1,2" reads as (1, 2, 0, 0, 0).
std::array<double, 5> parse_real5(std::string_view text);
