// Plain pictures in the asset store's own records, where the widgets look
// their strips and frame pictures up.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

// Every GUI strip loaded with `frames` frames of w x h; frame f of strip s
// is filled with colour(s, f).
void fill_gui_strips(int32_t frames, int32_t w, int32_t h, uint8_t (*colour)(int32_t strip, int32_t frame));
// Every strip empty and not loaded again.
void clear_gui_strips();
// A w x h heap picture filled with one colour (the caller deletes it).
ptypspr flat_picture(int32_t w, int32_t h, uint8_t colour);
