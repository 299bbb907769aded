/*
 * Linear scans, forward for the first or n-th match and backward for the last, all sharing one
 * match test. That test is one-sided: a blank finds a TAB, but a TAB does not find a blank.
 */
#include "foundation/text/char_search.h"

static bool char_matches(char c, char ch) { return c == ch || (ch == ' ' && c == '\t'); }

int32_t char_pos(std::string_view text, char ch) { return char_pos_nth(text, ch, 1); }

int32_t char_pos_nth(std::string_view text, char ch, int32_t n) {
  if (n <= 0) return 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (char_matches(text[i], ch) && --n == 0) return static_cast<int32_t>(i + 1);
  return 0;
}

int32_t char_pos_last(std::string_view text, char ch) {
  for (size_t i = text.size(); i > 0; --i)
    if (char_matches(text[i - 1], ch)) return static_cast<int32_t>(i);
  return 0;
}
