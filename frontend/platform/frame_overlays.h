// What every frame draws over the state's painter, in this order: the FPS
// boxes, the network status, the error box, the software cursor and the
// letters of the touch toolbar; and the saved area under the cursor, which
// the next frame's painter puts back.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/graphics/sprites.h"
#include "frontend/ui/input_model.h"

extern int32_t cursor_index;       // cursor sprite; -1 none
extern int32_t kpixels_per_frame;  // thousands of pixels drawn in a frame
// touch_toolbar and toolbar_flags live with the input state.

// The canvas area under the software cursor.
struct cursor_save_rec {
  std::vector<uint8_t> pixels;
  int32_t x = 0, y = 0, w = 0, h = 0;
};
extern cursor_save_rec cursor_save;

// Saves the rectangle, clipped to the canvas; an empty one saves nothing.
void SaveCursorArea(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h);
// Puts the saved area back.
void RestoreCursorArea(ptypspr canvas);
// All overlays in their order.
void DrawOverlays(ptypspr canvas);
void DrawFpsBoxes(ptypspr canvas);
void DrawNetStatus(ptypspr canvas);
void DrawErrorBox(ptypspr canvas);
void DrawSoftwareCursor(ptypspr canvas);
void DrawToolbarLetters(ptypspr canvas);
