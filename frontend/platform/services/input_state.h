// The state the input handlers share between events and the painters read:
// the touch toolbar, the press and drag, the cells under the pointer, the
// error box and the unit placement from the palette.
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
// Held scroll and zoom inputs, set by the keyboard and the pointer; the
// in-game painter scrolls and zooms by them.
extern uint8_t key_scroll_right, key_scroll_left, key_scroll_up, key_scroll_down;
extern uint8_t edge_scroll_right, edge_scroll_left, edge_scroll_up, edge_scroll_down;
extern uint8_t key_zoom_in, key_zoom_out;
// The press or key that closed the error box: its release is swallowed.
extern uint8_t swallow_mouse_release, swallow_key_release;

constexpr int32_t toolbar_buttons = 7;
// Where the toolbar stands, for its painter and its hit test alike. The
// panel: panel_w x panel_h pixels, its left side `left` pixels left of the
// screen's right edge and its top `top` rows above the bottom. Button i (0
// the lowest) is button_w x button_h, its left side the panel's, its top
// button_bottom + button_pitch i rows above the bottom; its letter stands
// letter_dx right of and letter_dy below the button's corner.
struct toolbar_layout_rec {
  int32_t left, top, panel_w, panel_h;
  int32_t button_bottom, button_pitch, button_w, button_h;
  int32_t letter_dx, letter_dy;
};

constexpr toolbar_layout_rec toolbar_layout{
    .left = 105,
    .top = 320,
    .panel_w = 42,
    .panel_h = 280,
    .button_bottom = 60,
    .button_pitch = 40,
    .button_w = 45,
    .button_h = 39,
    .letter_dx = 15,
    .letter_dy = 12,
};

// The top row of button i on a screen screen_h rows high.
constexpr int32_t toolbar_button_top(int32_t screen_h, int32_t i) {
  return screen_h - toolbar_layout.button_bottom - toolbar_layout.button_pitch * i;
}
constexpr double double_click_time = 0.5;

// Hands a program event other than ev_quit to the front end's hook table:
// keys, moves, presses, releases and wheel steps each to its handler;
// nothing while the loading box shows. A release restarts click_clock.
void dispatch_input_event(int32_t kind, int32_t x, int32_t y, int32_t key, uint32_t flags);
