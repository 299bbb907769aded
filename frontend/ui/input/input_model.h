// The state the input handlers share between events, the touch toolbar that
// stands in for modifier keys and mouse buttons on a stylus device, and the
// six handlers' common steps: toolbar, flag substitution, error box, press
// and release bookkeeping, then the widgets; what none of these takes goes
// on to the page stages of the key and pointer handlers, called directly.
#pragma once

#include <cstdint>
#include <span>

#include "frontend/platform/services/input_state.h"

// Toolbar button i (0..6) from the bottom: R, L, A, C, S, Z, T.
bool toolbar_button_hit(int32_t x, int32_t y, int32_t i);
bool in_toolbar_panel(int32_t x, int32_t y);
void toolbar_toggle(int32_t i);
// The flags a handler acts on: with the toolbar on, the latched modifiers
// with the physical ones; the latched buttons only while a button is down
// (pointer motion) or always (press, release, wheel, keys).
uint32_t substitute_flags(uint32_t flags, bool motion);
// The map window's screen-to-cell table, which serves both axes, and its
// scroll offsets in map pixels; false while no map is shown.
bool view_cell_tables(std::span<const int32_t>& cols, std::span<const int32_t>& rows, int32_t& left, int32_t& top);
// The map cell under the pointer; in play also the core's cursor command.
void update_cursor_cell(uint32_t flags, int32_t x, int32_t y);
// True when a press at (x, y) is a double click on the already chosen entry.
bool is_double_click(bool same_entry);
// Clears the press state (game start and load).
void reset_press_state();

void MouseDown(uint32_t flags, int32_t x, int32_t y);
void MouseUp(uint32_t flags, int32_t x, int32_t y);
void MouseMove(uint32_t flags, int32_t x, int32_t y);
void MWheel(int32_t direction, uint32_t flags);
void kv_keydown(int32_t key, uint32_t flags);
void KeyUp(int32_t key, uint32_t flags);
