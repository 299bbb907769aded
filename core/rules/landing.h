// The landing round: before the first turn each player chooses the cell he
// lands on. The 3x3 block around it must lie on the map and hold no blocked
// terrain. The same test notes landings too close to another player's
// (sysrec.landings_too_close), on which the turn sequence clears the planet
// and lets everyone land again.
// Rules:
// - A landing cell of (no_landing_cell, no_landing_cell) means none chosen.
// - Landing centres closer than landing_min_distance cells are too close;
//   the flag is only ever set here, cleared by the start or load of a game.
#pragma once

#include <cstdint>

constexpr int16_t no_landing_cell = -100;
constexpr double landing_min_distance = 20.0;

// Reasons of a refused landing block.
constexpr int32_t landing_fits = 0;
constexpr int32_t landing_off_map = 1;
constexpr int32_t landing_on_blocked = 2;

// Tests the block from (x1, y1) to (x2, y2), both corners included: false
// with reason landing_off_map or landing_on_blocked at the first cell that
// fails; reason is set to landing_fits first. With check_others, a landed
// player other than player whose landing cell lies too close to the block's
// centre sets the too-close flag (the result stays true).
bool TestLanding(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t player, int32_t& reason,
                 bool check_others);
// The current player lands at (x, y): on success his landing cell and view
// are set and his turn ends (command 9); a refused block shows its reason on
// the status line and gives false.
bool LandPlayer(int32_t x, int32_t y);
