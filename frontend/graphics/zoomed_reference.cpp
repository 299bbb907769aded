/*
 * Draws a sprite one source pixel at a time: zoom_blit_cuts rejects the blit or bounds the loops,
 * and zoom_rule_pixel computes each canvas value from the pixel and what lies beneath.
 */
#include "frontend/graphics/zoomed_reference.h"

#include "frontend/graphics/game_field.h"
#include "frontend/graphics/zoom_tables.h"

void zoomed_reference_blit(ptypspr canvas, ptypspr spr, int32_t x, int32_t y,
                           const zoom_rule& rule) {
  zoom_cuts k;
  if (!zoom_blit_cuts(canvas, spr, x, y, k)) return;
  for (int32_t r = k.top; r < k.bottom; ++r) {
    for (int32_t c = k.left; c < k.right; ++c) {
      uint8_t p = spr->pixels[static_cast<size_t>(r) * spr->width + c];
      if (!zoom_keep[r] || !zoom_keep[c] || p == 0) continue;
      int32_t px = x + zoom_count[c], py = y + zoom_count[r];
      bool in_field = px >= gamefield_x && px < gamefield_x + gamefield_w && py >= gamefield_y &&
                      py < gamefield_y + gamefield_h;
      bool in_canvas = px >= 0 && px < canvas->width && py >= 0 && py < canvas->height;
      // The cuts are not exact at the far edges, so the final position is tested too.
      if (!in_field || !in_canvas) continue;
      uint8_t& d = canvas->pixels[static_cast<size_t>(py) * canvas->width + px];
      d = zoom_rule_pixel(rule, p, d);
    }
  }
}
