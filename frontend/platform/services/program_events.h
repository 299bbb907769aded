// The program's own events: the kinds the display layer turns SDL events
// into, the key flags that come with each, and the modifier key symbols.
// Every room that handles input reads them from here.
#pragma once

#include <cstdint>

// Program event kinds (2 is not used).
enum : int32_t {
  ev_quit = 1,
  ev_keyup = 3,
  ev_keydown = 4,
  ev_mousemove = 5,
  ev_mouseup = 6,
  ev_mousedown = 7,  // also each wheel step
};

// Key flags: the state at the moment of each event.
constexpr uint32_t kf_shift = 0x1;
constexpr uint32_t kf_alt = 0x8;
constexpr uint32_t kf_ctrl = 0x40;
constexpr uint32_t kf_lbutton = 0x200;
constexpr uint32_t kf_rbutton = 0x400;
constexpr uint32_t kf_mbutton = 0x800;
constexpr uint32_t kf_wheelup = 0x2000;    // only in the wheel-up event
constexpr uint32_t kf_wheeldown = 0x4000;  // only in the wheel-down event

// Key symbols of the modifiers (SDL 1.2 numbering).
constexpr int32_t key_rshift = 303, key_lshift = 304, key_rctrl = 305, key_lctrl = 306;
constexpr int32_t key_ralt = 307, key_lalt = 308;
constexpr int32_t key_state_count = 512;

// Key symbols the handlers act on (SDL 1.2 numbering; letters are lower-case
// ASCII).
constexpr int32_t key_tab = 9, key_enter = 13, key_esc = 27, key_space = 32, key_delete = 127;
constexpr int32_t key_kp_enter = 271;
constexpr int32_t key_up = 273, key_down = 274, key_right = 275, key_left = 276;
constexpr int32_t key_home = 278, key_end = 279, key_pageup = 280, key_pagedown = 281;
constexpr int32_t key_f4 = 285, key_f5 = 286, key_f8 = 289, key_f12 = 293;
