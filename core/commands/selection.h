// The current player and his selected unit, as the map and the cursor see
// them. A player index outside the game and a selection whose first unit is
// not on the map give none.
#pragma once

#include <cstdint>
#include <vector>

struct plrtyp;

// The record of the player who moves; null when his index is outside the game.
plrtyp* current_player();
// The first id of the current player's selection when that unit is on the
// map; -1 otherwise.
int32_t selected_on_map();
// True when id appears in the list.
bool listed(const std::vector<int32_t>& list, int32_t id);
