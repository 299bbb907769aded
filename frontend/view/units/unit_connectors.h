// Connectors: a building whose graphics entry has connector frames is drawn
// joined to each adjacent building of its owner, one piece per neighbouring
// cell side, once as shadow (under the unit) and once as body (over its base).
#pragma once

#include <cstdint>

#include "core/model/unit_record.h"
#include "frontend/graphics/sprites.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/map_window.h"

// The pieces toward every qualifying neighbour of a structure of size 1 or 2.
void proc_con(ptypspr canvas, const map_window_rec& view, const typunits& unit, typeunitsdb& entry, double zoom,
              bool shadow_pass);
// Piece number piece of the entry's connector frames at the unit's anchor
// (a frame outside the set draws nothing); the shadow only below grid_zoom.
void put_con(ptypspr canvas, const map_window_rec& view, const typunits& unit, typeunitsdb& entry, double zoom,
             int32_t piece, bool shadow_pass);
