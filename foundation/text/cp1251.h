// Windows-1251 text. Every text the system writes, shows or compares is in
// this single-byte code page. Sources stay readable UTF-8; the _cp literal
// converts at compile time, so "Ход"_cp yields the CP1251 bytes D5 EE E4.
// A character outside the code page is a compile error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cp1251_detail {

// Unicode code points of CP1251 bytes 0x80..0xBF (0 = unassigned).
inline constexpr char32_t high_table[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The CP1251 byte of a code point, or -1 when the code page lacks it.
constexpr int byte_of(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
  for (int i = 0; i < 64; ++i)
    if (high_table[i] == cp) return 0x80 + i;
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Throws on malformed input.
constexpr char32_t next_code_point(std::string_view s, size_t& i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = at(i);
  int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) throw std::invalid_argument("bad UTF-8");
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) throw std::invalid_argument("bad UTF-8");
    cp = (cp << 6) | (at(i + k) & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

template <size_t N>
struct utf8_literal {
  char text[N]{};
  constexpr utf8_literal(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return std::string_view(text, N - 1); }
};

constexpr size_t encoded_length(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) next_code_point(s, i);
  return n;
}

template <utf8_literal S>
struct encoded {
  static constexpr size_t size = encoded_length(S.view());
  static constexpr std::array<char, size + 1> bytes = [] {
    std::array<char, size + 1> out{};
    std::string_view s = S.view();
    size_t i = 0;
    for (size_t n = 0; n < size; ++n) {
      int b = byte_of(next_code_point(s, i));
      if (b < 0) throw std::invalid_argument("character outside CP1251");
      out[n] = static_cast<char>(b);
    }
    return out;
  }();
};

}  // namespace cp1251_detail

template <cp1251_detail::utf8_literal S>
constexpr std::string_view operator""_cp() {
  using e = cp1251_detail::encoded<S>;
  return std::string_view(e::bytes.data(), e::size);
}

// Run-time conversion for tools that turn UTF-8 sources into data files.
// Fails (false) on malformed UTF-8 or a character outside the code page.
bool utf8_to_cp1251(std::string_view utf8, std::string& out);
