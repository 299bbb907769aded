#include "core/persist/startup_hooks.h"

#include <string>

#include "core/commands/command_dispatch.h"
#include "core/commands/facade.h"
#include "core/model/core_log.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/core_startup.h"
#include "core/persist/game_lifecycle.h"
#include "core/persist/language_file.h"
#include "core/persist/main_config.h"
#include "core/persist/rules_file.h"
#include "core/rules/construction.h"
#include "core/rules/orders.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"

namespace {

// ---- stand-ins until the saved-game module exists --------------------------

// The saved-game list without saved games: always empty. No file loads.
bool no_saved_games(const std::string& file, int32_t) {
  if (!file.empty()) {
    WriteLog("LoadSav", "Saved games are not supported by this build: " + file);
    return false;
  }
  sysrec.saved_game_list.clear();
  sysrec.saved_game_count = 0;
  sysrec.shown_saved_game_count = 0;
  sysrec.landings_too_close = 0;
  return true;
}

void no_save(const std::string& path) {
  WriteLog("LoadSav", "Saved games are not supported by this build: " + path);
}

}  // namespace

void install_core_modules() {
  research_init();
  resource_domains_init();
  orders_init();
  construction_init();
  init_command_hooks();
  facade_init(HaltGame);
  InitCoreProc = InitCore;
  InitGameProc = InitGame;
  NewGameLoadProc = inewgameload;
  SetCellSizeProc = SetCellSize;
  SaveSetupProc = SaveSetup;
  SaveRulesProc = SaveRules;
  ClearSysdataProc = clear_sysdata;
  LoadLangProc = Loadlang;
  ClearPlanetProc = clear_planet;
  if (LoadGameProc == nullptr) LoadGameProc = no_saved_games;
  if (SaveGameProc == nullptr) SaveGameProc = no_save;
}
