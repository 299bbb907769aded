// Seams of the saved-game modules towards the start-up loaders that are
// written apart from them (unit sets, clans, maps) and towards the clock.
// Each variable has a harmless default until the owning loader installs its
// procedure: the unit-type table stays as loaded, no map loads, the clans
// stay, and the save time is the current UTC time.
#pragma once

#include <cstdint>
#include <string>

// Loads a unit set into sysrec.unit_type_table; false when it cannot.
using load_units_db_proc = bool (*)(const std::string& unit_set);
// Loads a map by name into game (size, tiles, terrain classes); false when
// it cannot.
using load_map_proc = bool (*)(const std::string& map_name);
// Reloads the clans of the current unit set.
using load_clans_proc = void (*)();
// Seconds since 1970-01-01 UTC.
using save_clock_proc = int64_t (*)();

extern load_units_db_proc LoadUnitsDBProc;
extern load_map_proc LoadMapProc;
extern load_clans_proc LoadClansProc;
extern save_clock_proc SaveClockProc;
