// Procedure variables that connect modules which may not call each other
// directly. Each is installed once by the initialisation of the module that
// owns the procedure and called through the variable by everyone else.
// Every hook is set before the first game starts and is called without a
// test; only ErrorBoxProc (and the OnScreenChange field of menus) may be
// unset, and their callers test them first.
#pragma once

#include <cstdint>
#include <string>

// Ends the running game; nothing when no game runs.
using halt_game_proc = void (*)();
// A computer player's request: 0 set-up due, 1 turn begins, 2 one frame.
using ai_request_proc = int32_t (*)(int32_t request);
// Saves the running game at a path relative to the runtime root.
using save_game_proc = void (*)(const std::string& path);
// Loads a saved game (mode as the loader defines it); false on failure.
using load_game_proc = bool (*)(const std::string& file, int32_t mode);
// Restarts the landing.
using clear_planet_proc = void (*)();
// Opens in-game dialog id, or closes all with 0.
using set_screen_proc = void (*)(int32_t id);
// The numbered command dispatcher.
using do_command_proc = void (*)(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d);
// Switches a unit off; true when it was stopped.
using stop_unit_proc = bool (*)(int32_t unit, bool autolevel, bool force);
// Switches a unit on; true when it was started.
using start_unit_proc = bool (*)(int32_t unit, bool trial);
// Recounts every player's research centres and turns left.
using calc_research_proc = void (*)();
// Shows the front end's error box over the current screen.
using error_box_proc = void (*)(const std::string& text, const std::string& title);
// Recomputes what each mine of a player digs, in the live (false) or the
// trial (true) resource blocks.
using calc_mining_proc = void (*)(int32_t player, bool trial);
// Renumbers every resource domain.
using refresh_domains_proc = void (*)();
// Rebalances the domains next to the footprint of a unit that has gone.
using res_balance_around_proc = void (*)(int32_t x, int32_t y, int32_t size, int32_t except_unit);
// Carries out a unit's order (the order waits while the unit is fired upon).
using do_order_proc = void (*)(int32_t unit);

extern halt_game_proc HaltGameProc;          // installed by the facade
extern ai_request_proc AiRequestProc;        // installed by the facade
extern save_game_proc SaveGameProc;          // installed by the saved-game module
extern load_game_proc LoadGameProc;          // installed by the saved-game module
extern clear_planet_proc ClearPlanetProc;    // installed by the saved-game module
extern set_screen_proc SetScreenProc;        // installed by the command module
extern do_command_proc DoCommandProc;        // installed by the command module
extern stop_unit_proc StopUnitProc;          // installed by the turn module
extern start_unit_proc StartUnitProc;        // installed by the turn module
extern calc_research_proc CalcResearchProc;  // installed by the turn module
extern error_box_proc ErrorBoxProc;          // installed by the front end's shell; may be unset

// The resource module's procedures, called by the unit table (a new mine)
// and by the deletion of units.
extern calc_mining_proc CalcMiningProc;               // installed by the resource module
extern refresh_domains_proc RefreshDomainsProc;       // installed by the resource module
extern res_balance_around_proc ResBalanceAroundProc;  // installed by the resource module

// The orders module's procedure, called by movement when a unit arrives and
// while its order is pending.
extern do_order_proc DoOrderProc;  // installed by the orders module

// The construction module's procedure, called by the orders module when a
// unit with queued construction has carried out its order. It starts the
// first order of the builder's queue; false when that cannot start.
using set_build_proc = bool (*)(int32_t builder);
extern set_build_proc SetBuildProc;  // installed by the construction module

// The core start-up and the game lifecycle, which the facade (core/commands)
// forwards to. They live in the layer above the commands, so the start-up
// module installs them, before the front end's first facade call.
struct gametyp;
struct menusrec;
struct kv_sysrec;
// The core start-up; fills the addresses of game, menus and sysrec.
using init_core_proc = void (*)(gametyp*& game_out, menusrec*& menus_out, kv_sysrec*& sysrec_out);
// A lifecycle step without arguments.
using core_step_proc = void (*)();
// Starts a game from a saved file.
using new_game_load_proc = void (*)(const std::string& file);
// Sets the cell size in pixels and the pixel speeds that follow from it.
using set_cell_size_proc = void (*)(int32_t size);
extern init_core_proc InitCoreProc;         // InitCore, installed by the start-up module
extern core_step_proc InitGameProc;         // InitGame: a new game from the lobby's record
extern new_game_load_proc NewGameLoadProc;  // inewgameload
extern set_cell_size_proc SetCellSizeProc;  // SetCellSize
extern core_step_proc SaveSetupProc;        // SaveSetup: writes the main configuration
extern core_step_proc SaveRulesProc;        // SaveRules
extern core_step_proc ClearSysdataProc;     // clear_sysdata
extern core_step_proc LoadLangProc;         // Loadlang: reloads the core language table
