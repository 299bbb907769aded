// The game field: the screen rectangle that shows the map. Zoomed blits,
// lines, circles and view boxes clip against it. The interface layout sets it
// when it places its elements; until then it is empty and those draw nothing.
// The layout's margins, its 32 anchored frame elements and the canvases sized
// to the field live here too, so that painters reach them without the spine.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

extern int32_t gamefield_x, gamefield_y, gamefield_w, gamefield_h;
extern int32_t gamefield_left, gamefield_top, gamefield_right, gamefield_bottom;
extern uint8_t frame_transparent;  // frame pieces drawn with colour 0 transparent

// One frame element. On the screen x counts from the left edge when left is
// set, else from the right one; y from the top edge when top is set, else
// from the bottom one.
struct int_elem_rec {
  int32_t x = 0, y = 0;
  int32_t sx = 0, sy = 0;  // width, height
  uint8_t top = 0, left = 0;
};

constexpr int int_elem_count = 32;
// In the layout's fixed order: 0 "MiniMap", 1..12 "Ut0".."Ut11", 13 "File_btn",
// ... 31 "Player_num_box" (int_elem_names in frontend/platform/layout.h).
extern int_elem_rec int_elems[int_elem_count];

// gamefield_w x gamefield_h each once the layout is set up; 112 x 112.
extern typspr terrain_canvas, overlay_canvas, minimap_canvas;
