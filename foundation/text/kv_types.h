// Small value types shared by every layer: the short text, colours and the
// growable lists of texts and integers. Includes nothing of the project.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The program's short text: a length byte and at most 64 single-byte
// characters. Assign only through kv_assign / kv_str, which cut to 64 bytes.
struct stringkv {
  uint8_t len = 0;
  char data[64] = {};
};

constexpr int stringkv_max = 64;

// A stringkv holding the first 64 bytes of s.
stringkv kv_str(std::string_view s);
void kv_assign(stringkv& dst, std::string_view s);
inline std::string_view kv_view(const stringkv& s) { return std::string_view(s.data, s.len); }
inline std::string kv_text(const stringkv& s) { return std::string(kv_view(s)); }
// Byte-wise comparisons; bytes past the length never count.
bool operator==(const stringkv& a, const stringkv& b);
bool operator==(const stringkv& a, std::string_view b);

// Colour in blue, green, red order; with alpha after.
struct crgb {
  uint8_t b = 0, g = 0, r = 0;
};
struct crgba {
  uint8_t b = 0, g = 0, r = 0, a = 0;
};
using pallette3 = crgb[256];

using astr = std::vector<std::string>;
using numa = std::vector<int32_t>;
