#include "frontend/platform/services/display_state.h"

int32_t screen_width = 0, screen_height = 0;
int32_t screen_bpp = 8;
int32_t screen_bytespp = 1;
uint8_t fullscreen = 0;
uint8_t Double_Buffering = 0;
typspr screen_spr;
uint8_t display_colors[256 * 4];
std::string window_caption;
frame_proc frame_callback = nullptr;
event_proc event_callback = nullptr;
uint8_t quit_requested = 0;
int32_t frame_count = 0;
int32_t fps_value = 0;
int32_t mouse_x = 0, mouse_y = 0;
uint8_t key_state[key_state_count];
uint8_t button_left = 0, button_right = 0, button_middle = 0;
uint8_t display_active = 1;
uint8_t activation_handling = 0;
uint8_t reactivated = 0;
dim_rect_proc dim_proc = nullptr;

// Once a window is open SDL reports the window's size as the current mode,
// so the desktop is read before the first window and kept for the run.
// A driver that reports no size (the dummy one) counts as 800 x 600.
int32_t desktop_w = 0, desktop_h = 0;
