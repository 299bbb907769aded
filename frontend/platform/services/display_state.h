// The display's state as the program sees it: the screen canvas and its
// size, the palette as uploaded, the two callbacks, the frame counters, the
// pointer, keys and buttons, and the window's focus. The display module
// (the only code that includes SDL) writes it; every room may read it.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/graphics/canvas_record.h"
#include "frontend/platform/services/program_events.h"

// time: seconds since the main loop started; dt: seconds since the last frame.
using frame_proc = void (*)(double time, double dt);
using event_proc = void (*)(int32_t kind, int32_t x, int32_t y, int32_t key, uint32_t flags);
// Dims the rectangle (canvas, x, y, w, h) through a colour table.
using dim_rect_proc = void (*)(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t table);

extern int32_t screen_width, screen_height;
extern int32_t screen_bpp;      // 8
extern int32_t screen_bytespp;  // 1 at 8 bits
extern uint8_t fullscreen;
extern uint8_t Double_Buffering;  // draw into a RAM canvas copied at each flip
extern typspr screen_spr;
// The palette as uploaded: 256 x (R, G, B, 255). Screenshots use it too.
extern uint8_t display_colors[256 * 4];
extern std::string window_caption;
extern frame_proc frame_callback;
extern event_proc event_callback;
extern uint8_t quit_requested;
extern int32_t frame_count;  // frames in the current second
extern int32_t fps_value;    // frames of the last full second
extern int32_t mouse_x, mouse_y;
extern uint8_t key_state[key_state_count];  // 1 while the key is down
extern uint8_t button_left, button_right, button_middle;
extern uint8_t display_active;       // 0 while the window has no focus
extern uint8_t activation_handling;  // focus changes count only once set
extern uint8_t reactivated;          // focus came back; the frame redraws all
extern dim_rect_proc dim_proc;       // null until start-up installs TintRect

// The desktop size, 0 until it is read (before the first window opens).
extern int32_t desktop_w, desktop_h;
