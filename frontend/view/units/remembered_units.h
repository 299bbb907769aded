// Remembered units under fog: cells of the view that the current player does
// not see now show, darkened, the units he (or the first ally with a memory
// of the cell) last saw there, facing direction 0, without any displacement.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/map_window.h"

// The remembered units, drawing layer by drawing layer, in the cells of the
// view plus two cells to the left and above for the overhang of large sprites.
void draw_units_razved(ptypspr canvas, const map_window_rec& view, double zoom);
