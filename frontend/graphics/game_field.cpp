/*
 * Holds the game field's shared layout state and works out where cells and boxes beside a unit
 * land on the screen.
 */
#include "frontend/graphics/game_field.h"

#include "foundation/text/rounding.h"

int32_t gamefield_x = 0, gamefield_y = 0, gamefield_w = 0, gamefield_h = 0;
int32_t gamefield_left = 0, gamefield_top = 0, gamefield_right = 0, gamefield_bottom = 0;
uint8_t frame_transparent = 0;
int_elem_rec int_elems[int_elem_count];
typspr terrain_canvas, overlay_canvas, minimap_canvas;

void set_field_canvas(typspr& canvas, int32_t w, int32_t h) {
  ClearSprite(&canvas);
  canvas.pixels = sprite_pixels_new(w, h);
  canvas.width = w;
  canvas.height = h;
  canvas.loaded = 1;
}

namespace {

// Both ends are allowed: with low 10, span 100 and extent 65, v may be 10 to 45.
bool fits(int32_t v, int32_t low, int32_t span, int32_t extent) { return v >= low && v <= low + span - extent; }

}  // namespace

int32_t field_cell_corner(int32_t field, int32_t tile, int32_t cell, float zoom, int32_t scroll) {
  // The scroll is in screen pixels and is not divided by zoom: 200 + 64 * 3 / 2 - 10 gives 286.
  return round_even32(static_cast<float>(field) + static_cast<float>(tile) * static_cast<float>(cell) / zoom -
                      static_cast<float>(scroll));
}

bool box_beside_unit_x(int32_t sx, int32_t tile, int32_t cells, float zoom, int32_t& x) {
  // At zoom 1 a one-cell unit of tile 64 at sx 100 puts the box at 166, or else at 35.
  x = sx + round_even32(static_cast<float>(cells * tile + 2) / zoom);
  if (fits(x, gamefield_x, gamefield_w, cmd_menu_width)) return true;
  x = sx - cmd_menu_width;
  return fits(x, gamefield_x, gamefield_w, cmd_menu_width);
}

bool box_level_or_above(int32_t sy, int32_t height, int32_t& y) {
  y = fits(sy, gamefield_y, gamefield_h, height) ? sy : sy - height;
  return fits(y, gamefield_y, gamefield_h, height);
}

bool cmd_menu_corner(int32_t sx, int32_t sy, int32_t tile, int32_t cells, float zoom, int32_t n, int32_t& x,
                     int32_t& y) {
  // y is left unwritten when neither side fits across.
  return box_beside_unit_x(sx, tile, cells, zoom, x) && box_level_or_above(sy, cmd_menu_fit_pitch * n + 1, y);
}
