// Shapes in one palette colour. Lines and circles are map overlays: they
// draw only strictly inside the game field (never on its first column or
// row) and can be dashed: their pixels are numbered 1, 2, ... in drawing
// order and pixel i is drawn when i mod 10 < pattern (10 solid). Boxes are
// interface shapes clamped to the canvas. Boxes and PutPixel add to
// pixels_drawn; lines and circles do not.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void DrawPatternLine(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     int32_t pattern, uint8_t colour);
void DrawLine(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
void DrawDashedLine(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t pattern, uint8_t colour);
void DrawPatternCircle(ptypspr canvas, int32_t cx, int32_t cy, int32_t r, int32_t pattern,
                       uint8_t colour);
void DrawCircle(ptypspr canvas, int32_t cx, int32_t cy, int32_t r, uint8_t colour);
void DrawDashedCircle(ptypspr canvas, int32_t cx, int32_t cy, int32_t r, int32_t pattern,
                      uint8_t colour);
// Corners inclusive and not reordered: x1 > x2 or y1 > y2 after clamping
// draws nothing.
void FillBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
void FillRect(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour);
// One-pixel outline, corners in any order; sides outside the canvas are
// drawn along its border.
void DrawBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
void DrawRect(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour);
// Selection marker: eleven-pixel strokes along both sides of each corner.
void DrawCorners(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
// As DrawBox, clamped to the game field (and the canvas).
void DrawViewBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
void PutPixel(ptypspr canvas, int32_t x, int32_t y, uint8_t colour);
