// The colour cycling: a few ranges of game_palette rotate a step every
// 0.15 s, two of them among the map's colours, and entry 31 pulses.
#pragma once

#include <cstdint>

#include "foundation/text/kv_types.h"

void cycle_palette();
void pal_rotate_down(crgb* palette, int32_t first, int32_t last);
void pal_rotate_up(crgb* palette, int32_t first, int32_t last);
void pal_scale_entry(crgb* palette, int32_t index, double factor, const crgb& base);
