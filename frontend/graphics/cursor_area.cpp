/*
 * Keeps a copy of one canvas rectangle in cursor_save and writes it back later. There is a single
 * slot, so each save replaces the one before. Restoring does not empty it, so the same area can be
 * put back again.
 */
#include "frontend/graphics/cursor_area.h"

#include <algorithm>
#include <cstring>

cursor_save_rec cursor_save;

void SaveCursorArea(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The size shrinks before the corner moves to 0: x = -3 with w = 16 leaves 13 columns from 0.
  if (x < 0) w += x, x = 0;
  if (y < 0) h += y, y = 0;
  w = std::min(w, canvas->width - x);
  h = std::min(h, canvas->height - y);
  if (w <= 0 || h <= 0 || canvas->pixels == nullptr) {
    cursor_save.w = cursor_save.h = 0;
    return;
  }
  const size_t bytes = static_cast<size_t>(w) * h;
  // The buffer only grows; rows are packed w bytes apart whatever its size.
  if (cursor_save.pixels.size() < bytes) cursor_save.pixels.resize(bytes);
  for (int32_t row = 0; row < h; ++row)
    std::memcpy(&cursor_save.pixels[static_cast<size_t>(row) * w],
                canvas->pixels + static_cast<size_t>(y + row) * canvas->width + x, w);
  cursor_save.x = x, cursor_save.y = y, cursor_save.w = w, cursor_save.h = h;
}

void RestoreCursorArea(ptypspr canvas) {
  const cursor_save_rec& s = cursor_save;
  if (s.w <= 0 || s.h <= 0 || s.pixels.size() < static_cast<size_t>(s.w) * s.h) return;
  // The canvas may be smaller now than when the area was saved.
  if (canvas->pixels == nullptr || s.x + s.w > canvas->width || s.y + s.h > canvas->height) return;
  for (int32_t row = 0; row < s.h; ++row)
    std::memcpy(canvas->pixels + static_cast<size_t>(s.y + row) * canvas->width + s.x,
                &s.pixels[static_cast<size_t>(row) * s.w], s.w);
}
