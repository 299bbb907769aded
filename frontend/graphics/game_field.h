// The game field: the screen rectangle that shows the map. Zoomed blits,
// lines, circles and view boxes clip against it. The interface layout sets it
// when it places its elements; until then it is empty and those draw nothing.
#pragma once

#include <cstdint>

extern int32_t gamefield_x, gamefield_y, gamefield_w, gamefield_h;
