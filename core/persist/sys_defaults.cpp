/*
 * Overwrites fields of the global sysrec, so values read from configuration must be applied
 * afterwards.
 */
#include "core/persist/sys_defaults.h"

#include "core/model/system_record.h"
#include "core/model/unit_table.h"
#include "core/persist/main_config.h"
#include "core/persist/rules_file.h"

void SetSysDefaults() {
  kv_assign(sysrec.save_folder, "data/save");
  kv_assign(sysrec.base_folder, "data/");
  kv_assign(sysrec.maps_folder, "data/maps");
  kv_assign(sysrec.language_folder, "data/lng");
  // No trailing slash: AddUnitSetFolder adds one before the set name.
  kv_assign(sysrec.unit_sets_folder, "data/unitset");
  kv_assign(sysrec.first_game_save_folder, "data/save");
  kv_assign(sysrec.game_server, default_game_server);
  sysrec.autosave = 1;
  kv_assign(sysrec.language, "rus");
  sysrec.realtime_debug = 0;
  sysrec.run_counter = 0;
  sysrec.save_compression = 3;
  // With no name here, LoadUnitsDB cannot take a named set for already loaded.
  sysrec.loaded_unit_set.clear();
  SetRulesDefaults(sysrec.rules);
  ResetModes();
}
