// The upgrade shop: the current player buys steps of a unit type's values
// (row by row, as the front end lays the rows out in zm3.row_kind) into a
// working copy of his upgrades, and commits or cancels them.
// Rules:
// - A visit begins with shop_begin and ends with shop_commit or shop_cancel,
//   both of which clear the working copy. Raising, lowering, commit and
//   cancel act only in the current player's open visit (begun in this turn
//   and game state); without one they change nothing.
// - Lowering gives back only steps bought in this visit, for what they cost.
// - Row kinds: 0 attack, 1 shots, 2 range, 3 armor, 4 hits, 5 speed,
//   6 scan, 8 ammo, 9 fuel; rows are 0..8; any other kind or row does nothing.
#pragma once

#include <cstdint>

#include "core/model/command_codes.h"  // the steps

// One step of the shop for the selected type (zm3.types[type_sel]); row is
// used by shop_lower and shop_raise. Other steps do nothing.
void shop_step(int32_t step, int32_t row);
