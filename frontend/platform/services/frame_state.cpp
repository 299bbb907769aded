/*
 * Defines the shared frame state with the values in force until settings and frames change them.
 */
#include "frontend/platform/services/frame_state.h"

int32_t tile_size = 64;
int32_t tile_half = 32;
int32_t runcnt = 0;
void (*frame_hook)(double time, double dt) = nullptr;

double frame_time = 0;
double frame_delta = 0;
double palette_clock = 0;
int32_t last_game_state = 0, last_frame_menu = 0;
int32_t backdrop_index = 1;

int32_t FPS_Limit = 60;
uint8_t show_fps = 0;

int32_t cursor_index = 0;
int32_t kpixels_per_frame = 0;

// The all flag is tested first: (1, 1) gives 32, (0, 1) gives 128.
int32_t tile_size_for(uint8_t all, uint8_t up) { return all ? 32 : up ? 128 : 64; }
