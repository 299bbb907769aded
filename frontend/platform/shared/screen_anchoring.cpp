/*
 * Turns edge-anchored layout elements into screen positions, with every function going through
 * anchor_coord. The screen size is read again on each call, so positions follow a size change.
 */
#include "frontend/platform/shared/screen_anchoring.h"

#include "foundation/text/compare.h"
#include "frontend/platform/services/display_state.h"

void anchor_screen(int32_t& w, int32_t& h) { w = screen_width, h = screen_height; }

int32_t anchor_coord(int_elem_rec e, int32_t axis) {
  int32_t w = 0, h = 0;
  anchor_screen(w, h);
  // On a screen 800 wide, x = 150 gives 150 when left is set and 650 otherwise.
  if (axis == 0) return e.left ? e.x : w - e.x;
  if (axis == 1) return e.top ? e.y : h - e.y;
  return 0;
}

int32_t anchor_x(int_elem_rec e) { return anchor_coord(e, 0); }
int32_t anchor_y(int_elem_rec e) { return anchor_coord(e, 1); }

void anchor_pos(int_elem_rec e, int32_t& sx, int32_t& sy) {
  sx = anchor_x(e);
  sy = anchor_y(e);
}

// Integer halving: an odd size of 25 adds 12.
int32_t anchor_center_x(int_elem_rec e) { return anchor_x(e) + e.sx / 2; }
int32_t anchor_center_y(int_elem_rec e) { return anchor_y(e) + e.sy / 2; }

void anchor_center(int_elem_rec e, int32_t& cx, int32_t& cy) {
  cx = anchor_center_x(e);
  cy = anchor_center_y(e);
}

bool in_anchor_rect(int32_t px, int32_t py, int_elem_rec e) {
  return in_rect(px, py, anchor_x(e), anchor_y(e), e.sx, e.sy);
}
