// Checked look-ups of the game record for the input handlers and actions:
// every index is tested against its list, so a stale id or a missing game
// gives null or -1 instead of a bad read.
#pragma once

#include <cstdint>

struct plrtyp;
struct typunits;
struct typunitsdb;

// The player to move; null without a game or with a bad index.
plrtyp* player_to_move();
// Entry 0 of the current player's selection, -1 when nothing is selected.
int32_t first_selected();
// The unit in slot id when the slot holds a live record, else null.
typunits* live_unit(int32_t id);
// A live unit that is not carried inside another unit.
typunits* unit_on_map(int32_t id);
// The first selected unit when it is live and the current player's own.
typunits* own_selected_unit();
// The number of saved games that pass the list's filter, counted now.
int32_t filtered_save_count();
// The unit type of index, null when out of range.
typunitsdb* unit_type(int32_t index);
