// Unit sets and the unit-type table. A unit set is a folder below the unit
// sets folder (runtime folder first, then the add-on folder) holding
// "uniset.cfg" (which may redirect the set with "Alias" or add further sets
// with "Add_to"), "clans.cfg" and "units/*.cfg", one file per unit type.
// Rules of this module:
// - Set names come from the rules and from "uniset.cfg"; one that would leave
//   the unit sets folder is refused (logged) and loads nothing.
// - The loaded table is sorted by sort key; a type is named by its index.
// - Errors are logged under "LoadSav" with the procedure's name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/shared_records.h"

// Lists the sets that hold both "clans.cfg" and "units" into sysrec's
// unit-set list, in the folder's (name) order.
void loadunitssets();
// Loads the set named in game.rules into sysrec's unit-type table and sets
// game.unit_type_count; nothing when that set is loaded already. A failed
// load leaves an empty table and no loaded set's name.
void LoadUnitsDB();
// Appends the set's folder to the list when it holds "uniset.cfg" and true;
// otherwise appends an empty entry and false.
bool AddUnitSetFolder(std::vector<std::string>& folders, std::string_view set_name);
// Drops duplicate names (the later entry takes the earlier one's place),
// then sorts by sort key, keeping the load order among equal keys.
void SortUnitsDB();
// Releases every unit type and empties the table; the loaded set's name and
// the game's unit-type count stay.
void clear_unitsdb();
// The largest base value of a unit type's field, which no unit file nor
// clan bonus takes it beyond (the least is 0): what 16 bits hold, and a
// tenth of it for speed and fuel, which units hold in tenths.
int32_t unit_value_max(int16_t parstyp::*field);
