/*
 * Points each replaceable procedure at its real implementation, so that loading works without a
 * set-up call.
 */
#include "core/persist/load_seams.h"

#include "core/persist/clans_file.h"
#include "core/persist/map_list.h"
#include "core/persist/unit_sets.h"
#include "foundation/text/unix_time.h"

load_units_db_proc LoadUnitsDBProc = LoadUnitsDB;
load_map_proc LoadMapProc = LoadMap;
load_clans_proc LoadClansProc = LoadClans;
save_clock_proc SaveClockProc = unix_time_utc;
