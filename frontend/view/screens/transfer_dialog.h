// The transfer dialog and the unit gallery, drawn over their backgrounds
// with the dialog's corner (x, y).
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

// The two units' pictures and, per row (materials, fuel, gold and, under
// both fuel rules, the tanks), the stocks each would hold after the
// transfer; a row that can change also shows its amount and its bar.
void draw_transfer_dialog(ptypspr ctx, int32_t x, int32_t y);
// Six unit types of palette_page with their titles and pictures (the video
// when the type has one); nothing while a type from it is being placed.
void draw_unit_palette(ptypspr ctx, int32_t x, int32_t y);
