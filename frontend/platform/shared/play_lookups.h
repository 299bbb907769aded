// What the painters and the pointer handlers both look up besides the game
// record: the open dialog, the frame elements of the interface layout, the
// game field, the page origin, the players and the unit types.
#pragma once

#include <cstdint>
#include <vector>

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
// The player the handover page asks for: the loaded turn's own player, else
// the one who moves next.
int32_t incoming_player();
// a = b, or each counts the other as an ally.
bool is_allied(int32_t a, int32_t b);
bool unit_type_valid(int32_t type);
// The unit types the gallery offers, in table order: all of the game's but
// those kept out of the build lists (slabs, site lines, marks).
std::vector<int32_t> gallery_types();
// Palette indexes a player may take as a colour: 0..6, 32..63, 160..255.
bool player_colour_index(int32_t index);
