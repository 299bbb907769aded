// The canvas area under the software cursor: the overlays save it before
// they draw the cursor, the next frame's painter puts it back.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/graphics/sprites.h"

struct cursor_save_rec {
  std::vector<uint8_t> pixels;
  int32_t x = 0, y = 0, w = 0, h = 0;
};
extern cursor_save_rec cursor_save;

// Saves the rectangle, clipped to the canvas; an empty one saves nothing.
void SaveCursorArea(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h);
// Puts the saved area back.
void RestoreCursorArea(ptypspr canvas);
