#include "core/model/hooks.h"

halt_game_proc HaltGameProc = nullptr;
ai_request_proc AiRequestProc = nullptr;
save_game_proc SaveGameProc = nullptr;
load_game_proc LoadGameProc = nullptr;
clear_planet_proc ClearPlanetProc = nullptr;
set_screen_proc SetScreenProc = nullptr;
do_command_proc DoCommandProc = nullptr;
stop_unit_proc StopUnitProc = nullptr;
start_unit_proc StartUnitProc = nullptr;
calc_research_proc CalcResearchProc = nullptr;
error_box_proc ErrorBoxProc = nullptr;
calc_mining_proc CalcMiningProc = nullptr;
refresh_domains_proc RefreshDomainsProc = nullptr;
res_balance_around_proc ResBalanceAroundProc = nullptr;
do_order_proc DoOrderProc = nullptr;
set_build_proc SetBuildProc = nullptr;
init_core_proc InitCoreProc = nullptr;
core_step_proc InitGameProc = nullptr;
new_game_load_proc NewGameLoadProc = nullptr;
set_cell_size_proc SetCellSizeProc = nullptr;
core_step_proc SaveSetupProc = nullptr;
core_step_proc SaveRulesProc = nullptr;
core_step_proc ClearSysdataProc = nullptr;
core_step_proc LoadLangProc = nullptr;
