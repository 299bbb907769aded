/*
 * Checks that a save name keeps letters, digits, blanks, hyphens and underscores, with other bytes
 * turned into underscores one for one, and is cut at 64 bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/cp1251.h"
#include "foundation/text/save_names.h"

TEST(SaveNames, OnlyNameCharactersSurvive) {
  const std::string cyrillic(std::string_view("Игра Ёж"_cp));
  // The names "." and ".." give an empty text, but "..." becomes "___".
  const struct {
    std::string in, out;
  } cases[] = {
      {"Game-12_5_Iva", "Game-12_5_Iva"},
      {"two words", "two words"},
      {cyrillic, cyrillic},
      {"../korvano", "___korvano"},
      {"a/b\\c:d", "a_b_c_d"},
      {"dot.kvs", "dot_kvs"},
      {std::string("nul\0x", 5), "nul_x"},
      {"tab\tand\x7f", "tab_and_"},
      {"...", "___"},
      {"", ""},
      {".", ""},
      {"..", ""},
      {std::string(70, 'a'), std::string(64, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitize_save_name(c.in), c.out) << c.in;
}
