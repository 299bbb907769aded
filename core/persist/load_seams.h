// Seams of the saved-game modules: the loaders of unit sets, clans and maps
// and the clock of the save time. Each holds the real procedure; tests put
// stand-ins in to load games without data files and at a fixed time.
#pragma once

#include <cstdint>
#include <string>

// Loads the unit set named in game.rules (LoadUnitsDB).
using load_units_db_proc = void (*)();
// Loads a map by name into game (LoadMap); false when it cannot.
using load_map_proc = bool (*)(const std::string& map_name);
// Reloads the clans of the current unit set (LoadClans).
using load_clans_proc = void (*)();
// Seconds since 1970-01-01 UTC (unix_time_utc).
using save_clock_proc = int64_t (*)();

extern load_units_db_proc LoadUnitsDBProc;
extern load_map_proc LoadMapProc;
extern load_clans_proc LoadClansProc;
extern save_clock_proc SaveClockProc;
