/*
 * Fills the global hook table through which lower modules reach code they do not call directly.
 * For example, CreateUnit gets to calc_mining and ReselectUnit to do_command this way. InitCore
 * itself uses the table to call LoadGame, so the installation has to come before it.
 */
#include "core/persist/core_hooks.h"

#include "core/commands/command_dispatch.h"
#include "core/commands/computer_player.h"
#include "core/commands/dialogs.h"
#include "core/model/hooks.h"
#include "core/persist/core_startup.h"
#include "core/persist/game_lifecycle.h"
#include "core/persist/language_file.h"
#include "core/persist/map_list.h"
#include "core/persist/save_list.h"
#include "core/persist/main_config.h"
#include "core/persist/rules_file.h"
#include "core/persist/save_container.h"
#include "core/rules/construction.h"
#include "core/rules/orders.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/unit_power.h"

void install_core_hooks() {
  // Must stay first: it wipes the whole table, including hooks set by the caller earlier. A
  // program that wants its own hook sets it after this call.
  hooks = kv_hooks{};
  hooks.AiRequestProc = KV_AiRequest;
  hooks.SetScreenProc = SetScreen;
  hooks.DoCommandProc = do_command;
  hooks.StopUnitProc = StopUnit;
  hooks.StartUnitProc = StartUnit;
  hooks.CalcResearchProc = CalcResearch;
  hooks.CalcMiningProc = calc_mining;
  hooks.RefreshDomainsProc = refresh_domains;
  hooks.ResBalanceAroundProc = res_balance_around;
  hooks.DoOrderProc = DoOrder;
  hooks.SetBuildProc = SetBuild;
  hooks.HaltGameProc = HaltGame;
  hooks.ClearPlanetProc = clear_planet;
  hooks.SaveGameProc = SaveGame;
  hooks.LoadGameProc = LoadGame;
  hooks.InitCoreProc = InitCore;
  hooks.InitGameProc = InitGame;
  hooks.NewGameLoadProc = inewgameload;
  hooks.SetCellSizeProc = SetCellSize;
  hooks.SaveSetupProc = SaveSetup;
  hooks.SaveRulesProc = SaveRules;
  hooks.ClearSysdataProc = clear_sysdata;
  // The map texts are in the language too.
  hooks.LoadLangProc = [] {
    Loadlang();
    ReadMapTexts();
  };
}
