// Button presses (not the wheel) after the toolbar, the error box and the
// widgets: the game frame, the command menu and the dialogs in play, the
// grids and lists of the frame menus. Many presses only mark a control
// pressed; the release acts (mouse_up.h).
#pragma once

#include <cstdint>

#include "frontend/ui/pages/page_building.h"

// The rest of MouseDown once the widgets did not take the press.
void mouse_down_stage(uint32_t flags, int32_t x, int32_t y);
// Presses on the game frame in play; true when the frame took the press.
bool panel_press(uint32_t flags, int32_t x, int32_t y);
// Left presses in play that the frame did not take: the frame buttons, the
// command menu, and the dialogs with pointer regions of their own.
void dialog_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
// Also the keyboard's: recall (store = false) or store a selection group
// (0..9) or a view (0..3) of the current player; other numbers do nothing.
void recall_store_group(int32_t group, bool store);
void recall_store_view(int32_t slot, bool store);
