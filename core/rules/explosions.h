// Explosions: the tick step that plays the destruction of every doomed unit
// over its blast time and then deletes it.
// Rules:
// - A blast lasts 1.1 seconds per cell of the unit's effective size (its
//   size, plus 1 for a builder working on a 2x2 site); the unit is revealed
//   to every player while it blasts.
// - Halfway through, once (marked by body and turret direction
//   blast_done_direction), the unit leaves the selections, crushes what
//   stands on its footprint, a mine damages the units on its cell, rubble is
//   left on land (rubble.h) and the units it carries are doomed.
// - At the full blast time the unit is deleted; rubble on its cells stays.
#pragma once

#include <cstdint>

// Seconds of blast per cell of effective size.
constexpr double blast_seconds_per_cell = 1.1;
// Direction value outside 0..7 that marks a blast whose halfway effects ran.
constexpr uint8_t blast_done_direction = 16;

// Tick step: advances the blast of every doomed unit (on the map or stored).
void DoBlast();
