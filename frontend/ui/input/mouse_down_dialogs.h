// The presses of the in-game dialogs and frame menus with pointer regions of
// their own, each at the page origin (ox, oy). Rows beyond a list's length,
// palette entries beyond the unit types and colour indexes outside the
// accepted ranges are ignored.
#pragma once

#include <cstdint>

void palette_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
void build_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
void storage_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
void colours_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
void savelist_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
void shop_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
void clan_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
void colour_grid_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy);
