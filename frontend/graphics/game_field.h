// The game field: the screen rectangle that shows the map. Zoomed blits,
// lines, circles and view boxes clip against it. The interface layout sets it
// when it places its elements; until then it is empty and those draw nothing.
// The layout's margins, its 32 anchored frame elements and the canvases sized
// to the field live here too, so that painters reach them without the spine.
#pragma once

#include <cstdint>

#include "frontend/graphics/canvas_record.h"

extern int32_t gamefield_x, gamefield_y, gamefield_w, gamefield_h;
extern int32_t gamefield_left, gamefield_top, gamefield_right, gamefield_bottom;
extern uint8_t frame_transparent;  // frame pieces drawn with colour 0 transparent

// One frame element. On the screen x counts from the left edge when left is
// set, else from the right one; y from the top edge when top is set, else
// from the bottom one.
struct int_elem_rec {
  int32_t x = 0, y = 0;
  int32_t sx = 0, sy = 0;  // width, height
  uint8_t top = 0, left = 0;
};

constexpr int int_elem_count = 32;
// In the layout's fixed order: 0 "MiniMap", 1..12 "Ut0".."Ut11", 13 "File_btn",
// ... 31 "Player_num_box" (int_elem_names in frontend/platform/services/layout.h).
extern int_elem_rec int_elems[int_elem_count];
// Indexes into int_elems by element name.
enum : int32_t {
  ie_minimap = 0,
  ie_ut0 = 1,  // Ut0..Ut11 follow in order
  ie_file_btn = 13,
  ie_options_btn = 14,
  ie_zoom_slider = 15,
  ie_zoom_plus_btn = 16,
  ie_zoom_minus_btn = 17,
  ie_coordinates_box = 18,
  ie_unit_name_box = 19,
  ie_end_turn_box = 20,
  ie_center_btn = 21,
  ie_lock_btn = 22,
  ie_turn_num_box = 23,
  ie_fps_box = 24,
  ie_udc_box = 25,
  ie_stats_box = 26,
  ie_unit_view_box = 27,
  ie_unit_view_name_box = 28,
  ie_stored_selections_box = 29,
  ie_stored_positions_box = 30,
  ie_player_num_box = 31,
};

// gamefield_w x gamefield_h each once the layout is set up; 112 x 112.
extern typspr terrain_canvas, overlay_canvas, minimap_canvas;
// Gives canvas fresh zeroed pixels of w x h, freeing the old ones.
void set_field_canvas(typspr& canvas, int32_t w, int32_t h);

// Boxes beside a unit on the field, the command menu and the floating
// statistics: right of the unit, else left of it; level with it, else above
// it; only where they fit the field. Screen positions here are computed in
// single precision and rounded half to even, as the menu's hit tests expect.
constexpr int32_t cmd_menu_width = 65;      // also the statistics box's fit width
constexpr int32_t cmd_menu_fit_pitch = 21;  // an entry's height when the menu is fitted
constexpr int32_t cmd_menu_pitch = 25;      // pixels between entries as drawn and hit

// field + tile * cell / zoom - scroll: a cell corner's screen coordinate.
int32_t field_cell_corner(int32_t field, int32_t tile, int32_t cell, float zoom, int32_t scroll);
// Left edge of a box cmd_menu_width wide beside a unit `cells` cells across
// whose corner is at sx; false when neither side fits.
bool box_beside_unit_x(int32_t sx, int32_t tile, int32_t cells, float zoom, int32_t& x);
// Top of a box `height` high level with a unit corner at sy, else above it;
// false when neither fits.
bool box_level_or_above(int32_t sy, int32_t height, int32_t& y);
// Corner of the command menu of n entries beside that unit; false when it
// fits nowhere.
bool cmd_menu_corner(int32_t sx, int32_t sy, int32_t tile, int32_t cells, float zoom, int32_t n, int32_t& x,
                     int32_t& y);
