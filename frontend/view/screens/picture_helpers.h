// Small drawing helpers shared by several screens: a unit picture in a
// player's colours, corner brackets around a rectangle, and a save time as
// the day count the date formatting uses.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

// Every frame of set, in order, skipping colour 0, through player's colour
// table (the neutral one for no player), with its hot spot at (x, y).
void draw_unit_picture(ptypspr ctx, typuspr& set, int32_t x, int32_t y, int32_t player);
// Ten-pixel strokes along both sides of each corner; not thin: a double
// line with a one-pixel gap.
void draw_corner_brackets(ptypspr ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, uint8_t thin);
// Seconds since 1970-01-01 as days since 1899-12-30.
double unix_to_datetime(uint32_t t);
