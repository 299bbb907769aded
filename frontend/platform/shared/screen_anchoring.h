// Interface elements anchored to the screen edges: x counts from the left
// edge when `left` is set, else it is the distance from the right edge to the
// element's left side; y likewise with `top` and the bottom edge. The
// records are the layout's (int_elem_rec, frontend/graphics/game_field.h).
#pragma once

#include <cstdint>

#include "frontend/graphics/game_field.h"

// The screen size the anchors count from.
void anchor_screen(int32_t& w, int32_t& h);
// axis 0: screen x; 1: screen y; any other: 0.
int32_t anchor_coord(int_elem_rec e, int32_t axis);
int32_t anchor_x(int_elem_rec e);
int32_t anchor_y(int_elem_rec e);
void anchor_pos(int_elem_rec e, int32_t& sx, int32_t& sy);
int32_t anchor_center_x(int_elem_rec e);
int32_t anchor_center_y(int_elem_rec e);
void anchor_center(int_elem_rec e, int32_t& cx, int32_t& cy);
// Both far edges included.
bool in_anchor_rect(int32_t px, int32_t py, int_elem_rec e);
