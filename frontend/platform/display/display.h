// The display and event layer: the only code that includes SDL. It opens one
// 8-bit palettised video surface, shows it to the program as the canvas
// screen_spr, uploads the palette, presents frames, dims the screen when the
// window loses focus and turns SDL events into program events (evkind, x, y,
// key, keyflags) for one event callback.
// Rules of this module:
// - screen_spr's pixels may move at every flip and lock: painters take them
//   anew each frame and never keep them.
// - Without a video surface every call does nothing (LockScreen is false).
// - No video at all (SDL start-up or the mode fails) halts with exit code 1
//   and the reason on stderr. Without SDL_VIDEODRIVER only drivers that open
//   a window or a graphics screen are tried, never a text-mode one.
#pragma once

#include <cstdint>
#include <string>


#include "frontend/platform/services/display_state.h"

// The desktop size SDL reports before the first window opens, kept for the
// run; 800 x 600 when it reports none (as the dummy driver does). Starts
// SDL's video when it is not running yet.
void DesktopSize(int32_t& w, int32_t& h);
// A size that does not fit (the settings' 10000 x 10000 until one is
// chosen) becomes one that does: in full screen the desktop; a window, chosen
// or not, stays inside the desktop less room for a window manager's frame,
// never below 640 x 480 unless the desktop is smaller.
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
