// The state of the running frame that the spine writes and the rooms below
// it read: the program's name, the tile size the settings chose, the frame
// clock, the frame rate settings and the cursor sprite.
#pragma once

#include <cstdint>
#include <string_view>

constexpr std::string_view program_version = "2012.03.23";
constexpr std::string_view program_title = "Korvan Ormis  ";

extern int32_t tile_size;  // map tile size in pixels: 32, 64 or 128
extern int32_t tile_half;
extern int32_t runcnt;     // run counter of the settings, +1 per start
// The frame callback; long loads call it to present a frame.
extern void (*frame_hook)(double time, double dt);

extern double frame_time;     // seconds since the main loop started
extern double frame_delta;    // seconds since the previous frame, >= 0.001
extern double palette_clock;  // time for the palette animation
// click_clock lives with the input state (input_state.h).
extern int32_t last_game_state, last_frame_menu;
extern int32_t backdrop_index;  // picture_sprs index the backdrop painter draws

extern int32_t FPS_Limit;  // frames per second; below 1 counts as 1
extern uint8_t show_fps;   // statistics in the caption and the FPS boxes

extern int32_t cursor_index;       // cursor sprite; -1 none
extern int32_t kpixels_per_frame;  // thousands of pixels drawn in a frame

// The tile size the settings choose: 32 with all_scale, else 128 with
// up_scale, else 64.
int32_t tile_size_for(uint8_t all, uint8_t up);
