// Button presses (not the wheel) after the toolbar, the error box and the
// widgets: the game frame, the command menu and the dialogs in play, the
// grids and lists of the frame menus.
#pragma once

#include <cstdint>

void MouseDown(uint32_t flags, int32_t x, int32_t y);
// Also the keyboard's: recall (store = false) or store a selection or a view.
void recall_store_group(int32_t group, bool store);
void recall_store_view(int32_t slot, bool store);
