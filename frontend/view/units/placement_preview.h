// Ghosts of units about to be placed on the map: the unit type chosen in the
// unit palette under the pointer, and, before a player has landed, the whole
// landing site (platforms on water, mining station, power plant and the
// purchased units along a square spiral). A ghost is drawn through the
// neutral colour table, or as a silhouette of colour 1 where it cannot stand.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/map_window.h"

// Type t's ghost on cell (x, y). blink hides it 24 hundredths of every half
// second; terrain_mode marks only blocked terrain instead of asking the
// core's passability test. A type that names nothing draws nothing.
void draw_unit_preview(ptypspr ctx, const map_window_rec& view, int32_t t, int32_t x, int32_t y, uint8_t blink,
                       uint8_t terrain_mode);
// The unit palette's chosen type, blinking, on the cursor cell.
void draw_placement_preview(ptypspr ctx, const map_window_rec& view);
// The landing site around the cursor cell.
void draw_landing_preview(ptypspr ctx, const map_window_rec& view);
