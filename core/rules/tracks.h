// Track marks of land units: one where a unit leaves a cell and one where it
// enters the next, on plain land only. The map view draws them; the
// per-frame tasks fade them.
// Rules:
// - Units of movement classes 0..2 leave tracks unless their type has
//   flag 8.
// - A mark's frame is the picture's orientation: direction + 2 when leaving,
//   direction + 6 when entering (mod 8); 0 for a direction above 7.
// - A new mark takes the first free slot of game.tracks (life below 0), else
//   it is appended; it lives track_life and is jittered by -2..2 pixels.
#pragma once

#include <cstdint>

constexpr float track_life = 150.0f;

// Leaves the mark of unit at cell (x, y), heading in direction (0..7);
// entering tells the entering mark from the leaving one.
void AddTrack(int32_t x, int32_t y, int32_t unit, uint8_t direction, bool entering);
