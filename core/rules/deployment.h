// The initial deployment at the end of the landing round: each player's sea
// platforms round his landing cell, his starting base and the units of his
// purchase list, the deposits of his landing block and its survey.
// Rules:
// - Nothing is placed for a player whose landing block the landing test
//   refuses (no landing cell chosen, off the map, blocked terrain).
// - Every unit placed here lies wholly on the map; a unit type the unit set
//   lacks, or whose footprint would leave the map, is skipped.
// - Purchased units take the cells of a square spiral round the landing
//   block, the position carrying over from one unit to the next; a unit that
//   fits nowhere on the map is skipped and the spiral goes on from where it
//   stood before that unit.
// - Units are created with counting on, working, and without scan (the turn
//   sequence computes every player's scan after the deployment).
#pragma once

#include <cstdint>
#include <string_view>

// Builds the player's start at his landing cell; with test_only only runs
// the landing test (which may set the too-close flag).
void DeployPlayer(int32_t player, bool test_only);
// Creates a unit of the named type (as the unit set names it) at (x, y) for
// the player, working, with its flag-4 copy set to flag4; not entered into
// the cell lists. -1 when the type is unknown or its footprint leaves the map.
int32_t DeployUnit(std::string_view type_name, int32_t player, int32_t x, int32_t y, uint8_t flag4);
