// Small services of the pages and the input handlers: where the current page
// or dialog sits on the screen, switching frame menus, turn handover and end
// of turn, save and game names, and the unit lookups.
#pragma once

#include <cstdint>

// Top-left corner of the current page or dialog on the screen and its id.
void frame_origin(int32_t& x, int32_t& y, int32_t& page);
