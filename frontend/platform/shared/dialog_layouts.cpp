/*
 * Turns grid records into cell corners and hit tests for painters and press handlers.
 */
#include "frontend/platform/shared/dialog_layouts.h"

#include "foundation/text/compare.h"

int32_t cell_x(const dialog_grid& g, int32_t c) { return g.x + g.dx * c; }
int32_t cell_y(const dialog_grid& g, int32_t r) { return g.y + g.dy * r; }

bool in_cell(const dialog_grid& g, int32_t c, int32_t r, int32_t x, int32_t y) {
  return in_rect(x, y, cell_x(g, c), cell_y(g, r), g.w, g.h);
}

int32_t cell_at(const dialog_grid& g, int32_t x, int32_t y) {
  int32_t hit = -1;
  // The scan goes on after a hit so that the later cell wins: in colours_layout.palette the point
  // (265, 40) lies in cells 0 and 1 and gives 1.
  for (int32_t r = 0; r < g.rows; ++r)
    for (int32_t c = 0; c < g.columns; ++c)
      if (in_cell(g, c, r, x, y)) hit = g.columns * r + c;
  return hit;
}
