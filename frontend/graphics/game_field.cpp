#include "frontend/graphics/game_field.h"

int32_t gamefield_x = 0, gamefield_y = 0, gamefield_w = 0, gamefield_h = 0;
int32_t gamefield_left = 0, gamefield_top = 0, gamefield_right = 0, gamefield_bottom = 0;
uint8_t frame_transparent = 0;
int_elem_rec int_elems[int_elem_count];
typspr terrain_canvas, overlay_canvas, minimap_canvas;
