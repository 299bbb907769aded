// File names that media descriptions (map and unit graphics descriptions)
// hand the loaders. Such a name is joined to a fixed folder, so it must stay
// inside it.
#pragma once

#include <string_view>

// False for an empty name, a rooted one ('/' or '\\' first) and one with a
// ".." component; such names are treated as missing files.
bool media_name_stays_inside(std::string_view name);
