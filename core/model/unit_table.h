// The unit table of the game record: creation of unit records in reusable
// slots, and three helpers of the command layer (action modes, stopping a
// unit's movement, reselection).
// Rules:
// - A unit is named by its slot index (its id); -1 means no unit.
// - A slot is free when it holds no record or a record whose alive byte is
//   0; the lowest free slot is reused first. The table grows by one slot
//   when none is free and never shrinks; unit_slot_count follows its length.
// - CreateUnit only makes the record: callers enter it into the cell lists
//   and add its scan. Deleting a unit is unit_deletion's job (core/rules).
#pragma once

#include <cstdint>
#include <string_view>

// The id of the lowest free slot, growing the table when none is free;
// -1 on an error.
int32_t GetFreeUnit();
// Creates a unit of the named type (lower-cased before the lookup) at cell
// (x, y) for player; with count the type's built counter of the player rises.
// Returns its id, or -1 (leaving the table as it was) when the name names no
// unit type or no slot can be had.
int32_t CreateUnit(std::string_view type_name, int32_t x, int32_t y, int32_t player, bool count);
// The index of the type's entry in the bonus list of the player's clan
// (exact name match); -1 when there is none or the player or clan is unknown.
int32_t ClanBonusIndex(int32_t player, std::string_view type_name);
// Clears the pending action modes and cursor kinds of menus and bm_job;
// curs_select, curs_shift and mode_line keep their values.
void ResetModes();
// Empties the unit's path and ends its move (with all, also its forced
// exit). Nothing for an id that names no unit.
void StopMoving(int32_t id, bool all);
// Selects new_id through command 111 when the current player's selection is
// empty or starts with old_id.
void ReselectUnit(int32_t old_id, int32_t new_id);
