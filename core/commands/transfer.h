// The transfer dialog: materials, fuel and gold (rows 0..2, resources 1..3)
// and, under the fuel rules, tank fuel (row 3) move between unit A
// (gm3_unit_a, the giver of a positive amount) and unit B (gm3_unit_b).
// Rules:
// - Calcgm3 bounds each row by A's domain and B's own stock and capacity and
//   clamps the chosen amounts into those bounds.
// - do_gm3 clamps every amount again against the live stocks at the moment
//   of the move: no stock goes below 0 or above its capacity, no tank below 0
//   or above its maximum, whatever the dialog's fields hold.
// - Both units must be on the map; do_gm3 also needs A to be the current
//   player's and the two to be able to exchange (can_transfer_pair, are_linked).
#pragma once

// Recomputes the dialog's bounds, slider positions and clamped amounts; with
// gm3_reset set it first reads both units and starts every row at its
// largest amount.
void Calcgm3();
// Moves the dialog's amounts (negative: from B to A).
void do_gm3();
