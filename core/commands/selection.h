// The current player's selected unit as the map and the cursor see it, and
// a membership test of unit lists.
#pragma once

#include <cstdint>
#include <vector>

// The first id of the current player's selection when that unit is on the
// map; -1 otherwise (also for a player index outside the game).
int32_t selected_on_map();
// True when id appears in the list.
bool listed(const std::vector<int32_t>& list, int32_t id);
