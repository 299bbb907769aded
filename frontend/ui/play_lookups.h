// What the pointer handlers look up in play: the current player, units by
// id, the first selected unit, the frame elements of the interface layout
// and the page origin. Every look-up checks its index and gives null or -1
// rather than reading outside a list.
#pragma once

#include <cstdint>

struct gametyp;
struct menusrec;
struct plrtyp;
struct typunits;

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

// The game record in game state 1 (with its menus record), else null.
gametyp* play_game();
// The current player; null without a game or with an index outside the players.
plrtyp* current_plr();
// The unit with that id when its slot holds a living unit; else null.
typunits* live_unit(int32_t id);
// live_unit and not stored in another unit.
typunits* unit_on_map(int32_t id);
// The first entry of the current player's selection, -1 when none.
int32_t first_selected();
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
