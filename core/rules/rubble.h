// Rubble: what a destroyed unit leaves on land. Rubble is an ordinary unit of
// type "smlrubble" (one cell) or "bigrubble" (2x2) that holds the materials
// a clearing unit recovers.
// Rules:
// - Only units that are not mines, flag-8 units, flag-9 units or aircraft
//   leave rubble, and only on the map: one cell on land, or a 2x2 block whose
//   four cells are land.
// - One-cell rubble adds to rubble already covering the cell; 2x2 rubble is
//   always new.
// - A unit set without the rubble types leaves no rubble.
#pragma once

#include <cstdint>

// Materials a destroyed unit leaves at least.
constexpr int32_t rubble_materials_min = 2;

// Leaves the rubble of unit, whose effective size (1 or 2) is size: the
// larger of 2 and its materials stock plus half its maximum cost.
void LeaveRubble(int32_t unit, int32_t size);
