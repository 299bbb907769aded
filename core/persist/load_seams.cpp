#include "core/persist/load_seams.h"

#include "foundation/text/unix_time.h"

namespace {

bool keep_unit_types(const std::string&) { return true; }
bool no_map(const std::string&) { return false; }
void keep_clans() {}

}  // namespace

load_units_db_proc LoadUnitsDBProc = keep_unit_types;
load_map_proc LoadMapProc = no_map;
load_clans_proc LoadClansProc = keep_clans;
save_clock_proc SaveClockProc = unix_time_utc;
