// Button releases after the toolbar, the error box and the widgets. Most
// actions of play happen here: a click on the map reaches the core as one map
// event with the cell under the pointer, the press cell and a flag byte; a
// chosen command-menu entry becomes a numbered command; the frame's End
// turn, Center, unit picture and statistics boxes act; a right click closes
// most dialogs; the storage and reports dialogs and the frame menus act on
// their lists.
#pragma once

#include <cstdint>

// The rest of MouseUp once the widgets did not take the release.
void mouse_up_stage(uint32_t flags, int32_t x, int32_t y);
// The release on the plain map in play.
void map_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
// The map-click flag byte: 1 left (or middle), 2 right, 4 keep (Shift or
// middle), 8 Alt, 16 Ctrl.
uint8_t map_click_flags(uint32_t flags);
// Releases on the frame menus of game states 0 and 3 (left button only).
void menu_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy, int32_t page);
// The storage dialog: a pressed button under the release acts on its unit.
void storage_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
// The reports dialog: a row of the message log centres the view on its
// event (Alt deletes it); a row of the unit lists selects its unit.
void reports_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
