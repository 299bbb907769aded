// Who acts in the command layer: the game's current player and the unit he
// has selected (the first id of his selection list).
// Rules:
// - A current player index outside the game names nobody.
// - The selected id is only read here; callers test it with UnitOnMap or
//   UnitExists before they use it.
#pragma once

#include <cstdint>

#include "core/model/game_records.h"

// The current player's record, or null when the index names no player.
plrtyp* current_player_record();
// The first id of the current player's selection; -1 when there is none.
int32_t selected_unit_id();
