/*
 * Draws lines, circles, boxes and single pixels straight into a canvas's bytes, one palette index
 * per pixel. Dashed and solid lines and circles come down to two pattern routines, whose writes go
 * through field_pen and its game field test. Outlined boxes end in outline, which sorts and clamps
 * the corners before writing. A canvas without pixels or area is ignored. The box routines and
 * PutPixel share the pixels_drawn counter.
 */
#include "frontend/graphics/primitives.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "frontend/graphics/blitters.h"
#include "frontend/graphics/game_field.h"

namespace {

bool canvas_ready(ptypspr canvas) {
  return canvas && canvas->pixels && canvas->width > 0 && canvas->height > 0;
}

// Writes of lines and circles: strictly inside the game field and on the
// canvas. `checked` false skips the test for shapes known to lie inside.
struct field_pen {
  ptypspr canvas;
  bool checked;
  uint8_t colour;
  void put(int32_t x, int32_t y) const {
    if (checked && !inside(canvas, x, y)) return;
    canvas->pixels[static_cast<size_t>(y) * canvas->width + x] = colour;
  }
  // The low edges compare with > and the high ones with <, so a field at x 10, 100 wide, takes
  // columns 11 to 109.
  static bool inside(ptypspr canvas, int32_t x, int32_t y) {
    return x > gamefield_x && x < gamefield_x + gamefield_w && y > gamefield_y &&
           y < gamefield_y + gamefield_h && x >= 0 && x < canvas->width && y >= 0 &&
           y < canvas->height;
  }
};

int32_t sign(int32_t v) { return (v > 0) - (v < 0); }

// A one-pixel outline of the ordered box clamped into [lo, hi] on each axis.
void outline(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t lox,
             int32_t loy, int32_t hix, int32_t hiy, uint8_t colour) {
  // Corners are sorted before clamping, as the loops below run upwards only.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // An empty range must leave here, because std::clamp requires lo not above hi.
  if (lox > hix || loy > hiy) return;
  x1 = std::clamp(x1, lox, hix);
  x2 = std::clamp(x2, lox, hix);
  y1 = std::clamp(y1, loy, hiy);
  y2 = std::clamp(y2, loy, hiy);
  uint8_t* p = canvas->pixels;
  size_t w = static_cast<size_t>(canvas->width);
  for (int32_t y = y1; y <= y2; ++y) {
    p[y * w + x1] = colour;
    p[y * w + x2] = colour;
  }
  for (int32_t x = x1; x <= x2; ++x) {
    p[y1 * w + x] = colour;
    p[y2 * w + x] = colour;
  }
  pixels_drawn += 2 * (y2 - y1) + 2 * (x2 - x1);
}

}  // namespace

void DrawPatternLine(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     int32_t pattern, uint8_t colour) {
  if (!canvas_ready(canvas)) return;
  // The field and the canvas are both rectangles, so a line with both ends inside never leaves
  // them and the test per pixel can be skipped.
  bool inside = field_pen::inside(canvas, x1, y1) && field_pen::inside(canvas, x2, y2);
  field_pen pen{canvas, !inside, colour};
  int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int32_t sx = sign(x2 - x1), sy = sign(y2 - y1);
  if (dx == 0 && dy == 0) {
    pen.put(x1, y1);
    return;
  }
  bool long_y = dx < dy;
  int32_t l = long_y ? dy : dx, s = long_y ? dx : dy;
  // The error term decides when the shorter axis steps. From (0, 0) to (5, 2), l is 5, s is 2 and
  // err starts at -1; the pixels are (0, 0), (1, 0), (2, 1), (3, 1), (4, 2) and (5, 2).
  int32_t err = 2 * s - l;
  int32_t x = x1, y = y1;
  for (int32_t i = 1; i <= l; ++i) {
    // Pattern 3 draws pixels 1, 2, 10, 11, 12, 20 and so on.
    if (i % 10 < pattern) pen.put(x, y);
    while (err >= 0) {
      if (long_y) x += sx;
      else y += sy;
      err -= 2 * l;
    }
    if (long_y) y += sy;
    else x += sx;
    err += 2 * s;
  }
  // The loop stops one short of the end point, which is drawn here whatever the pattern.
  pen.put(x, y);
}

void DrawLine(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
  DrawPatternLine(canvas, x1, y1, x2, y2, 10, colour);
}

void DrawDashedLine(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t pattern, uint8_t colour) {
  DrawPatternLine(canvas, x1, y1, x2, y2, pattern, colour);
}

void DrawPatternCircle(ptypspr canvas, int32_t cx, int32_t cy, int32_t r, int32_t pattern,
                       uint8_t colour) {
  if (!canvas_ready(canvas) || r < 0) return;
  bool inside = field_pen::inside(canvas, cx - r, cy - r) && field_pen::inside(canvas, cx + r, cy + r);
  field_pen pen{canvas, !inside, colour};
  // One eighth of the circle is walked and mirrored, so dashes count steps of that arc, not single
  // pixels. With r 3 the offsets are (0, 3), (1, 3) and (2, 2).
  int32_t x = 0, y = r, d = 3 - 2 * r;
  for (int32_t i = 1; x <= y; ++i) {
    if (i % 10 < pattern) {
      pen.put(cx + x, cy + y);
      pen.put(cx - x, cy + y);
      pen.put(cx + x, cy - y);
      pen.put(cx - x, cy - y);
      pen.put(cx + y, cy + x);
      pen.put(cx - y, cy + x);
      pen.put(cx + y, cy - x);
      pen.put(cx - y, cy - x);
    }
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
}

void DrawCircle(ptypspr canvas, int32_t cx, int32_t cy, int32_t r, uint8_t colour) {
  DrawPatternCircle(canvas, cx, cy, r, 10, colour);
}

void DrawDashedCircle(ptypspr canvas, int32_t cx, int32_t cy, int32_t r, int32_t pattern,
                      uint8_t colour) {
  DrawPatternCircle(canvas, cx, cy, r, pattern, colour);
}

void FillBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
  if (!canvas_ready(canvas)) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, canvas->width - 1);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, canvas->height - 1);
  // Without this return a negative width would turn into a huge size_t for memset.
  if (x1 > x2 || y1 > y2) return;
  for (int32_t y = y1; y <= y2; ++y)
    std::memset(canvas->pixels + static_cast<size_t>(y) * canvas->width + x1, colour,
                static_cast<size_t>(x2 - x1 + 1));
  pixels_drawn += (y2 - y1) * (x2 - x1);
}

void FillRect(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour) {
  // The far corner is inclusive: x 10 with w 5 fills columns 10 to 14, and w 0 fills nothing.
  FillBox(canvas, x, y, x + w - 1, y + h - 1, colour);
}

void DrawBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
  if (!canvas_ready(canvas)) return;
  outline(canvas, x1, y1, x2, y2, 0, 0, canvas->width - 1, canvas->height - 1, colour);
}

void DrawRect(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour) {
  DrawBox(canvas, x, y, x + w - 1, y + h - 1, colour);
}

void DrawCorners(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
  DrawBox(canvas, x1, y1, x1, y1 + 10, colour);
  DrawBox(canvas, x1, y1, x1 + 10, y1, colour);
  // Strokes running up or left pass their corners reversed and rely on outline to sort them.
  DrawBox(canvas, x1, y2, x1, y2 - 10, colour);
  DrawBox(canvas, x1, y2, x1 + 10, y2, colour);
  DrawBox(canvas, x2, y2, x2, y2 - 10, colour);
  DrawBox(canvas, x2, y2, x2 - 10, y2, colour);
  DrawBox(canvas, x2, y1, x2, y1 + 10, colour);
  DrawBox(canvas, x2, y1, x2 - 10, y1, colour);
}

void DrawViewBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
  if (!canvas_ready(canvas)) return;
  // Unlike lines, the box may lie on the field's first column and row. A field wholly off the
  // canvas gives an empty range and draws nothing.
  outline(canvas, x1, y1, x2, y2, std::max(gamefield_x, 0), std::max(gamefield_y, 0),
          std::min(gamefield_x + gamefield_w, canvas->width) - 1,
          std::min(gamefield_y + gamefield_h, canvas->height) - 1, colour);
}

void PutPixel(ptypspr canvas, int32_t x, int32_t y, uint8_t colour) {
  if (!canvas_ready(canvas)) return;
  if (x >= 0 && x < canvas->width && y >= 0 && y < canvas->height)
    canvas->pixels[static_cast<size_t>(y) * canvas->width + x] = colour;
  pixels_drawn += 1;
}
