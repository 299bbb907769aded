// Marks on map cells in the units layer: the fading track marks of moving
// units, the remaining path of a selected unit with a stop mark where each
// turn's movement runs out (and, with the path numbers on, the movement left,
// the shots possible and an out-of-fuel warning), and the sites of the
// further jobs in a builder's queue.
#pragma once

#include "core/model/unit_record.h"
#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/map_window.h"

// Tracks in cells the current player sees; from life 50 down darkened.
void draw_unit_tracks(ptypspr canvas, const map_window_rec& view, double zoom);
// The path from the step after the current one, walked once with the turn
// bookkeeping. A maximum speed of 0 starts no new turn (no endless loop) and
// the steps are bounded by the path actually stored.
void draw_unit_path(ptypspr canvas, const map_window_rec& view, const typunits& unit, double zoom);
// A stop mark on the site of every queue entry after the first, pointing
// from the builder toward the site.
void draw_build_path(ptypspr canvas, const map_window_rec& view, const typunits& unit, double zoom);
