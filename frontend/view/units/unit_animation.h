// Unit animation: ships, floating buildings and aircraft bob in a small
// circle on the map, and effect units (one-shot animations that are units of
// their own) are deleted once their animation has played. The bobbing state
// lives in the unit record: animation_phase is the step in the cycle,
// view_offset the time gathered toward the next step, drawing_values the
// pixel offsets and view_time the start of an effect's animation (-1 until
// it starts).
#pragma once

#include <cstdint>

#include "core/model/unit_record.h"
#include "frontend/platform/services/map_window.h"

// The bob offsets of a unit, as drawn.
inline int32_t bob_dx(const typunits& u) { return u.drawing_values[0]; }
inline int32_t bob_dy(const typunits& u) { return u.drawing_values[1]; }

// Whether the current player knows of the unit: of his own, whether any
// player detected it; of another's, whether he did.
bool unit_seen(const typunits& u);
// One frame of animation for unit id; runs for units out of view too.
void anim_one_unit(const map_window_rec& view, int32_t id, double zoom);
