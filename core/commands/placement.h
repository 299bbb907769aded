// Direct placement: the unit palette puts any unit type on a cell for the
// current player, or removes the top unit of a cell, without building it.
// Rules of this module:
// - A placed building clears the flag-9 units under it as construction
//   does, and a type that stands on a plate gets one on land.
// - The plate and the unit enter the cell lists with their scan, so the map
//   sees them at once.
// - Coordinates and type indexes are checked; anything outside the map or
//   the type table places and removes nothing.
#pragma once

#include <cstdint>

// Command 107: removes the first unit of cell (x, y) when type is -1, else
// places a unit of type index type there when the type may stand on it;
// with fill its materials, fuel and gold stores start full. Nothing when
// x < 0 or the current player is not in the game.
void do_menu1(int32_t x, int32_t y, int32_t type, bool fill);
