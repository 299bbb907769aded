// The map's colours (entries 64..159 of game_palette) and the colour
// cycling: a few ranges rotate a step every 0.15 s and entry 31 pulses.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/text/kv_types.h"

// One full palette per map of the map list; filled by the map list.
extern std::vector<std::vector<crgb>> map_palettes;

void set_map_palette(int32_t bank);
void cycle_palette();
void pal_rotate_down(crgb* palette, int32_t first, int32_t last);
void pal_rotate_up(crgb* palette, int32_t first, int32_t last);
void pal_scale_entry(crgb* palette, int32_t index, double factor, const crgb& base);
