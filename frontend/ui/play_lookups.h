// What the pointer handlers look up besides the game record (play_state.h):
// the open dialog, the frame elements of the interface layout, the game
// field and the page origin.
#pragma once

#include <cstdint>

// Frame elements (indexes into int_elems, in the layout's order).
enum : int32_t {
  el_minimap = 0,
  el_ut0 = 1,  // Ut0..Ut11 follow
  el_file = 13,
  el_options = 14,
  el_zoom_slider = 15,
  el_zoom_plus = 16,
  el_zoom_minus = 17,
  el_end_turn = 20,
  el_center = 21,
  el_lock = 22,
  el_stats = 26,
  el_unit_view = 27,
  el_stored_selections = 29,
  el_stored_positions = 30,
};

// The current in-game dialog, 0 when none or without the menus record.
int32_t open_dialog();
// Both far edges included; false for an element index outside the layout.
bool in_elem(int32_t x, int32_t y, int32_t element);
// The game field, both far edges included.
bool in_field_box(int32_t x, int32_t y);
// The current page's origin and id (frame menu outside play, dialog in play).
void page_origin(int32_t& ox, int32_t& oy, int32_t& page);
// Height of frame picture 11, the zoom slider's knob; 0 when missing.
int32_t slider_knob_height();
