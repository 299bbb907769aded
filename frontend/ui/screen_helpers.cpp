/*
 * Places every page at the screen's top-left corner, with id 0.
 */
#include "frontend/ui/screen_helpers.h"

void frame_origin(int32_t& x, int32_t& y, int32_t& page) { x = y = page = 0; }
