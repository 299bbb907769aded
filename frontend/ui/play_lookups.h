// What the pointer handlers look up besides the game record (play_state.h):
// the open dialog, the frame elements of the interface layout, the game
// field and the page origin.
#pragma once

#include <cstdint>

// The current in-game dialog, 0 when none or without the menus record.
int32_t open_dialog();
// Element: an ie_ index into int_elems (game_field.h). Both far edges
// included; false for an index outside the layout.
bool in_elem(int32_t x, int32_t y, int32_t element);
// The game field, both far edges included.
bool in_field_box(int32_t x, int32_t y);
// The current page's origin and id (frame menu outside play, dialog in play).
void page_origin(int32_t& ox, int32_t& oy, int32_t& page);
// Height of frame picture 11, the zoom slider's knob; 0 when missing.
int32_t slider_knob_height();
