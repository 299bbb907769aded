// The state the input handlers share between events, the touch toolbar that
// stands in for modifier keys and mouse buttons on a stylus device, and the
// six handlers' common steps: toolbar, flag substitution, error box, press
// and release bookkeeping, then the widgets; what none of these takes goes
// on to the page stages of the key and pointer handlers, called directly.
#pragma once

#include <cstdint>

extern uint8_t touch_toolbar;    // the toolbar is shown and used
extern uint32_t toolbar_flags;   // kf_ bits latched by the toolbar
extern uint8_t toolbar_press;    // the last press hit the toolbar
extern uint8_t press_left, press_right, press_middle;
extern uint8_t centre_pressed;   // the centring control holds the press
extern uint8_t drag_box;         // a rubber-band box from the press point
extern int32_t drag_x, drag_y;
extern uint8_t drag_scrolled;    // a right drag scrolled the map
extern int32_t press_x, press_y;
extern int32_t press_cell_x, press_cell_y;
extern int32_t cursor_cell_x, cursor_cell_y;  // -1 outside the game field
extern double click_clock;       // seconds since the last mouse release
extern uint8_t cmd_menu_hover;
extern uint8_t error_box_shown;
extern uint8_t palette_placing;  // a unit from the unit palette is being placed
extern int32_t palette_type;     // the palette entry chosen for placement
// The press or key that closed the error box: its release is swallowed.
extern uint8_t swallow_mouse_release, swallow_key_release;

constexpr int32_t toolbar_buttons = 7;
constexpr double double_click_time = 0.5;

// Toolbar button i (0..6) from the bottom: R, L, A, C, S, Z, T.
bool toolbar_button_hit(int32_t x, int32_t y, int32_t i);
bool in_toolbar_panel(int32_t x, int32_t y);
void toolbar_toggle(int32_t i);
// The flags a handler acts on: with the toolbar on, the latched modifiers
// with the physical ones; the latched buttons only while a button is down
// (pointer motion) or always (press, release, wheel, keys).
uint32_t substitute_flags(uint32_t flags, bool motion);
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
