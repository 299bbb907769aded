// The display and event layer: the only code that includes SDL. It opens one
// 8-bit palettised video surface, shows it to the program as the canvas
// screen_spr, uploads the palette, presents frames, dims the screen when the
// window loses focus and turns SDL events into program events (evkind, x, y,
// key, keyflags) for one event callback.
// Rules of this module:
// - screen_spr's pixels may move at every flip and lock: painters take them
//   anew each frame and never keep them.
// - Without a video surface every call does nothing (LockScreen is false).
// - No video at all (SDL start-up or the mode fails) halts with exit code 1.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/graphics/sprites.h"

#include "frontend/graphics/program_events.h"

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
// The desktop size SDL reports before the first window opens, kept for the
// run; 800 x 600 when it reports none (as the dummy driver does). Starts
// SDL's video when it is not running yet.
void DesktopSize(int32_t& w, int32_t& h);
// A size past the desktop (the settings' 10000 x 10000 until one is chosen)
// becomes one that fits: the desktop in full screen, else the desktop less
// room for a window manager's frame, never below 640 x 480 unless the
// desktop is smaller. A size that fits is kept as it is.
void FitToDesktop(uint8_t full, int32_t& w, int32_t& h);
// Stores the arguments, opens video, sets the caption, clears to black and
// flips once.
void OpenScreen(int32_t w, int32_t h, int32_t bpp, uint8_t full, const std::string& caption,
                frame_proc frame, event_proc event);
// Opens video at screen_width x screen_height and sets up screen_spr.
void InitVideo(uint8_t full);
void SetCaption(const char* text);
// game_palette into display_colors; uploaded only when it changed.
void SetPalette();
// Presents the frame; screen_spr then draws into the next back buffer.
void FlipScreen();
// False when the surface needs locking and the lock fails.
bool LockScreen();
void UnlockScreen();
// SDL_ShowCursor: 1 show, 0 hide, -1 ask (1 shown, 0 hidden).
int32_t ShowSystemCursor(int32_t toggle);
// Has no effect on this platform.
void SetWindowPos(int32_t x, int32_t y);
// Closes video; the display can be opened again.
void CloseDisplay();
// Hands every pending event to the event callback, without presenting.
void DrainEvents();
// DrainEvents, then FlipScreen: long loads call it to show progress.
void PollEvents();
uint32_t BuildKeyflags();
// The X11 clipboard's text in Windows-1251 where SDL offers the window;
// false elsewhere or when nothing answers.
bool ClipboardText(std::string& text);
