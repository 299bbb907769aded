/*
 * Converts UTF-8 to CP1251 one code point at a time with the decoder and table of the compile-time
 * literal; on failure out keeps the bytes converted so far.
 */
#include "foundation/text/cp1251.h"

bool utf8_to_cp1251(std::string_view utf8, std::string& out) {
  out.clear();
  try {
    for (size_t i = 0; i < utf8.size();) {
      int b = cp1251_detail::byte_of(cp1251_detail::next_code_point(utf8, i));
      if (b < 0) return false;
      out.push_back(static_cast<char>(b));
    }
  } catch (const std::invalid_argument&) {
    return false;
  }
  return true;
}
