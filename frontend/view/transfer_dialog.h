// The transfer dialog and the unit gallery.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_transfer_dialog(ptypspr ctx, int32_t x, int32_t y);
void draw_unit_palette(ptypspr ctx, int32_t x, int32_t y);
