/*
 * Copies between string views and raw memory, where sizes come from the view or the caller because
 * a raw pointer carries none.
 */
#include "foundation/text/raw_text.h"

#include <algorithm>
#include <cstring>

void move_bytes(const void* source, void* destination, int32_t count) {
  if (count > 0) std::memmove(destination, source, static_cast<size_t>(count));
}

void str_to_pchar(char* destination, std::string_view text) {
  std::memcpy(destination, text.data(), text.size());
  destination[text.size()] = 0;
}

void str_to_buffer(std::vector<char>& buffer, int32_t size, std::string_view text) {
  size_t n = size > 0 ? static_cast<size_t>(size) : 0;
  buffer.assign(n, 0);
  std::memcpy(buffer.data(), text.data(), std::min(n, text.size()));
}

astr pchar_list_to_astr(const void* buffer) {
  astr out;
  const auto* p = static_cast<const uint8_t*>(buffer);
  for (;;) {
    uint32_t n;
    // Entries follow each other unpadded, so the length word may be unaligned and is copied out
    // rather than dereferenced.
    std::memcpy(&n, p, 4);
    if (n == 0) return out;
    out.emplace_back(reinterpret_cast<const char*>(p + 4), n);
    p += 4 + n + 1;
  }
}

int32_t last_backslash_pos(std::string_view text) {
  size_t at = text.rfind('\\');
  // Adding 1 keeps 0 free to mean none: a backslash at index 2 gives 3.
  return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}
