// The build dialog of the current player's first selected unit, drawn with
// the dialog's corner (x, y). A factory (a structure) shows the buildable
// types, the speed table, its queue and the repeat check box; a constructor
// the types, the speed table 27 pixels higher, the materials to spend and
// the path button. The painter keeps those widgets in step with the builder.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

// Nothing without a selected unit.
void draw_build_dialog(ptypspr ctx, int32_t x, int32_t y);
