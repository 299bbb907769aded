/*
 * Converts numbers to text and back. The integer and real readers follow one pattern: trim, refuse
 * over-long text, check the whole of it and give 0 on a mismatch. The list and tuple readers only
 * cut text into pieces and hand each piece to those readers, so a bad piece becomes 0 without
 * stopping the rest.
 */
#include "foundation/text/num_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/text/char_search.h"
#include "foundation/text/rounding.h"

// Longer number texts are refused outright rather than read in part.
constexpr size_t number_text_limit = 256;
// Absorbs binary rounding: the fraction of 1.1 times ten is slightly more than 1 and must still
// count as whole.
constexpr double decimals_tolerance = 0.00001;
constexpr int32_t decimals_natural = -99;

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text without characters of codes <= 32 at either end.
static std::string_view trim_controls(std::string_view t) {
  // The cast keeps CP1251 letters: where char is signed, bytes from 0x80 up are negative and would
  // be trimmed as controls.
  auto is_control = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!t.empty() && is_control(t.front())) t.remove_prefix(1);
  while (!t.empty() && is_control(t.back())) t.remove_suffix(1);
  return t;
}

// Value of a digit in bases up to 16, or -1.
static int digit_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads an optional base mark at t[i], advancing i; the base.
static int read_base_mark(std::string_view t, size_t& i) {
  if (i >= t.size()) return 10;
  char c = t[i];
  int base = c == '$' || c == 'x' || c == 'X' ? 16 : c == '%' ? 2 : c == '&' ? 8 : 10;
  if (base != 10) {
    i += 1;
  } else if (c == '0' && i + 1 < t.size() && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    i += 2;
    base = 16;
  }
  return base;
}

std::string int_to_str(int32_t value) { return std::to_string(value); }

int32_t str_to_int(std::string_view text) {
  std::string_view t = trim_controls(text);
  if (t.size() >= number_text_limit) return 0;
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  // The mark follows the sign, so "-$10" reads as -16.
  int base = read_base_mark(t, i);
  // A sign or base mark with no digits after it is refused.
  if (i >= t.size()) return 0;
  // Adding negative (0 or 1) admits -2147483648, whose magnitude is one above INT32_MAX.
  uint64_t limit = base == 10 ? uint64_t{INT32_MAX} + negative : uint64_t{UINT32_MAX};
  uint64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    int d = digit_value(t[i]);
    if (d < 0 || d >= base) return 0;
    magnitude = magnitude * base + d;
    // Testing after each digit keeps the 64-bit product from overflowing, however many digits
    // follow.
    if (magnitude > limit) return 0;
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  // Negating the unsigned value also works for magnitude 2147483648, which has no positive
  // int32_t. "$FFFFFFFF" becomes -1.
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

// True when t is exactly: sign, digits, optional "." and digits (one digit at
// least), optional "e"/"E" with optional sign and at least one digit.
static bool is_real_text(std::string_view t) {
  size_t i = 0, digits = 0;
  auto skip_digits = [&] {
    size_t start = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    return i - start;
  };
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  digits += skip_digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    digits += skip_digits();
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (skip_digits() == 0) return false;
  }
  return i == t.size();
}

double str_to_real(std::string_view text) {
  std::string_view t = trim_controls(text);
  // The syntax check keeps out "inf" and "nan", which from_chars would accept, and ensures that t
  // has a first character to look at below.
  if (t.size() >= number_text_limit || !is_real_text(t)) return 0;
  if (t.front() == '+') t.remove_prefix(1);  // from_chars takes no plus sign
  double value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return 0;
  return value;
}

std::string real_to_str(double value, int32_t decimals) {
  if (decimals == decimals_natural) decimals = count_decimals(value);
  if (decimals < 0) decimals = 0;
  // The first call only measures. The second is given one byte more than the text, for the
  // terminating zero that lands on the string's own terminator.
  int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string out(static_cast<size_t>(size), '\0');
  std::snprintf(out.data(), out.size() + 1, "%.*f", decimals, value);
  return out;
}

int32_t count_decimals(double x) {
  double f = std::fabs(x);
  f -= std::trunc(f);
  int32_t n = 0;
  for (int32_t i = 1; i <= 3; ++i) {
    f *= 10;
    // n remembers the last place with a non-zero digit, so trailing zero places do not count:
    // 0.5004 gives 1, while 2.25 goes 2.5, then 5, and gives 2.
    if (f >= 1) n = i;
    if (std::fabs(f - static_cast<double>(round_even(f))) < decimals_tolerance) break;
    f -= std::trunc(f);
  }
  return n;
}

std::string roman_numeral(int32_t n) {
  std::string out;
  // Fifties are taken off first and there is no sign for a hundred, so 99 becomes L, XL, IX:
  // "LXLIX".
  for (; n >= 50; n -= 50) out += 'L';
  while (n >= 10) {
    bool forty = n >= 40;
    out += forty ? "XL" : "X";
    n -= forty ? 40 : 10;
  }
  while (n >= 5) {
    // n is below 10 here; 9 is written whole, while 8 becomes V and leaves 3 for the loop below.
    bool nine = n == 9;
    out += nine ? "IX" : "V";
    n = nine ? 0 : n - 5;
  }
  while (n >= 1) {
    bool four = n == 4;
    out += four ? "IV" : "I";
    n = four ? 0 : n - 1;
  }
  return out;
}

std::string byte_to_hex(uint8_t b) {
  constexpr char digits[] = "0123456789ABCDEF";
  return std::string{digits[b >> 4], digits[b & 15]};
}

uint32_t str_to_bitmask(std::string_view text) {
  uint32_t mask = 0, bit = 1;
  // The first character is the lowest bit, so "110" gives 3. After 32 characters bit shifts out to
  // 0, which ends the loop.
  for (size_t i = 0; i < text.size() && bit != 0; ++i, bit <<= 1)
    if (text[i] == '1') mask |= bit;
  return mask;
}

void str_to_numa(std::string_view text, numa& list) {
  list.clear();
  size_t i = 0;
  while (i < text.size()) {
    size_t start = text.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    // The last piece has no separator after it; min turns the resulting npos into the text's end.
    size_t end = std::min(text.find_first_of(" \t", start), text.size());
    list.push_back(str_to_int(text.substr(start, end - start)));
    i = end;
  }
}

std::string collapse_char_runs(std::string_view text, char ch) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ch || out.empty() || out.back() != ch) out += c;
  return out;
}

// Pascal-style copy: count characters from the 1-based start, clipped to the
// text; empty for a count <= 0 or a start past the end.
static std::string_view copy_from(std::string_view t, int64_t start, int64_t count) {
  if (count <= 0 || start < 1 || start > static_cast<int64_t>(t.size())) return {};
  return t.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

template <size_t N>
static std::array<double, N> parse_reals(std::string_view text, bool missing_at_end) {
  // Runs of blanks must shrink to one, or the k-th blank would not be the k-th separator in "1
  // 2".
  std::string t = collapse_char_runs(text, ' ');
  const int64_t length = static_cast<int64_t>(t.size());
  std::array<int64_t, N> sep{};  // sep[k]: 1-based position of separator k; sep[0] stays 0
  for (size_t k = 1; k < N; ++k) {
    int32_t n = static_cast<int32_t>(k);
    sep[k] = char_pos_nth(t, ',', n);
    if (sep[k] == 0) sep[k] = char_pos_nth(t, ' ', n);
    // For "1,2" read as five reals, separators 2 to 4 all stand at position 4: the second field is
    // "2" and the later ones are empty.
    if (missing_at_end && k >= 2 && sep[k] == 0) sep[k] = length + 1;
  }
  std::array<double, N> out{};
  // A missing separator is 0, which makes the count negative and the field empty. For "7" read as
  // two reals the count is 0 - 0 - 1 = -1, giving 0, and the last field starts at 1 and reads 7.
  for (size_t k = 1; k < N; ++k) out[k - 1] = str_to_real(copy_from(t, sep[k - 1] + 1, sep[k] - sep[k - 1] - 1));
  // The last field takes all the remaining text, so a surplus separator spoils it: "1,2,3" read as
  // two reals gives (1, 0).
  out[N - 1] = str_to_real(copy_from(t, sep[N - 1] + 1, length));
  return out;
}

std::array<double, 2> parse_real2(std::string_view text) { return parse_reals<2>(text, false); }
std::array<double, 3> parse_real3(std::string_view text) { return parse_reals<3>(text, false); }
std::array<double, 4> parse_real4(std::string_view text) { return parse_reals<4>(text, false); }
std::array<double, 5> parse_real5(std::string_view text) { return parse_reals<5>(text, true); }
