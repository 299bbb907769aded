/*
 * Fills and compares the fixed-size short text, cutting longer input instead of failing.
 */
#include "foundation/text/kv_types.h"

#include <algorithm>
#include <cstring>

stringkv kv_str(std::string_view s) {
  stringkv r;
  kv_assign(r, s);
  return r;
}

void kv_assign(stringkv& dst, std::string_view s) {
  size_t n = std::min<size_t>(s.size(), stringkv_max);
  // Clearing first leaves nothing of a longer former text behind the new one. s must not view
  // dst's own data, which this would erase before the copy.
  std::memset(dst.data, 0, sizeof dst.data);
  std::memcpy(dst.data, s.data(), n);
  dst.len = static_cast<uint8_t>(n);
}

bool operator==(const stringkv& a, const stringkv& b) { return kv_view(a) == kv_view(b); }
bool operator==(const stringkv& a, std::string_view b) { return kv_view(a) == b; }
