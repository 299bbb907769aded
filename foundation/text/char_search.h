// Character search in single-byte texts. Positions count from 1 and 0 means
// "not found". Searching for a blank also finds a TAB, because the number
// lists of the configuration files separate with either.
#pragma once

#include <cstdint>
#include <string_view>

// Position of the first character equal to ch (a blank also matches TAB); 0 when none.
int32_t char_pos(std::string_view text, char ch);
// Position of the n-th such character; 0 when there are fewer than n or n <= 0.
int32_t char_pos_nth(std::string_view text, char ch, int32_t n);
// Position of the last such character; 0 when none.
int32_t char_pos_last(std::string_view text, char ch);
