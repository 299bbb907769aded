// Where the unit command menu stands beside the first selected unit and
// which of its entries a point hits; the press, the move and the release
// over the menu all place it the same way as its painter draws it.
#pragma once

#include <cstdint>

// The menu's top-left corner (mx, my); false when the menu is closed, the
// first selected unit is not on the map, or neither side of the unit leaves
// room for it inside the game field.
bool place_cmd_menu(int32_t& mx, int32_t& my);
// The entry k (0-based) whose box (mx, my + 25k)-(mx + w, my + 25k + h) holds
// the point, w x h the entry picture (GUI strip 16, frame 0); -1 for none.
// Pitch and strip: cmd_menu_pitch (game_field.h) and strip_cmd_menu (gui_assets.h).
int32_t cmd_menu_entry_at(int32_t x, int32_t y, int32_t mx, int32_t my);
