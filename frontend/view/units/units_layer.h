// The units layer: every frame of play it draws onto the screen canvas, over
// the terrain, the track marks, every unit on the map in drawing-layer order,
// the units the current player only remembers under fog, the marks of his
// selection and the selection frames, and it advances the unit animation.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/map_window.h"

// Draws the layer when units_dirty or units_redraw is set (clearing both);
// the selection frames are drawn always. Units are bucketed by layer once,
// in id order, so within a layer the higher id is drawn on top.
void draw_units(ptypspr canvas, const map_window_rec& view, double zoom);