/*
 * Connects the core's modules: some set themselves up through their own init functions, the rest
 * are assigned to hook variables here.
 */
#include "core/persist/startup_hooks.h"


#include "core/commands/command_dispatch.h"
#include "core/commands/facade.h"
#include "core/model/hooks.h"
#include "core/persist/core_startup.h"
#include "core/persist/game_lifecycle.h"
#include "core/persist/language_file.h"
#include "core/persist/main_config.h"
#include "core/persist/rules_file.h"
#include "core/persist/saved_games.h"
#include "core/rules/construction.h"
#include "core/rules/orders.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"

void install_core_modules() {
  research_init();
  resource_domains_init();
  orders_init();
  construction_init();
  init_command_hooks();
  facade_init(HaltGame);
  // From here on procedures are only stored, not run; InitCore does its work when called through
  // its hook.
  InitCoreProc = InitCore;
  InitGameProc = InitGame;
  NewGameLoadProc = inewgameload;
  SetCellSizeProc = SetCellSize;
  SaveSetupProc = SaveSetup;
  SaveRulesProc = SaveRules;
  ClearSysdataProc = clear_sysdata;
  LoadLangProc = Loadlang;
  ClearPlanetProc = clear_planet;
  // Assigns SaveGameProc and LoadGameProc, which is why neither appears above.
  InitSavedGames();
}
