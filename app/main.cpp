// The program. Until the game window exists it runs the core start-up on
// its own folder (the data set beside it), reports what the core found and
// shuts the core down again; the log "kvr.log" beside it holds the details.
#include <cstdio>

#include "core/commands/facade.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/core_startup.h"
#include "core/persist/startup_hooks.h"
#include "foundation/text/kv_types.h"

int main() {
  install_core_modules();
  gametyp* game_record = nullptr;
  menusrec* menus_record = nullptr;
  kv_sysrec* system = nullptr;
  KV_Init(game_record, menus_record, system);
  if (game_record == nullptr || menus_record == nullptr || system == nullptr) {
    std::fprintf(stderr, "Korvan Ormis: the core did not start\n");
    return 1;
  }
  std::printf("Korvan Ormis core started (run %d): %d maps, %zu unit sets, %zu language texts, rules of unit set "
              "\"%s\"\n",
              system->run_counter, system->map_count, system->unit_set_list.size(), system->language_table.size(),
              kv_text(system->rules.unit_set).c_str());
  std::printf("AI plug-in: %s, %s\n", system->plugin_loaded ? "loaded" : "not loaded",
              kv_text(system->plugin_name).c_str());
  KV_Shutdown();
  UnmountFileSystems();
  return 0;
}
