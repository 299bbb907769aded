// The one rule for the name of a saved game, whatever made it: typed,
// pasted, built from the game and player names a loaded save carries, or the
// automatic save's own name. The name becomes a file name in the save
// folder, so it may hold nothing that changes where the file goes.
#pragma once

#include <string>
#include <string_view>

constexpr size_t save_name_max = 64;

// Letters (Latin and Windows-1251 Cyrillic), digits, blank, "-" and "_" are
// kept, every other byte becomes "_", and the result is cut to 64 bytes.
// Empty (refused) for "", "." and "..".
std::string sanitize_save_name(std::string_view name);
