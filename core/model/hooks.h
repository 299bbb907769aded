// The procedure variables that connect modules which may not call each other
// directly, gathered in one record, `hooks`.
// Rules of this module:
// - Every hook starts at a harmless default: it writes "<hook> not
//   available" under "KVR" and returns the neutral result (nothing, false,
//   0). Nothing ever calls through a null pointer.
// - install_core_hooks (core/persist/core_hooks.h) fills every hook whose
//   module exists; every program, tool and test fixture calls it once before
//   the first game. A hook is one field here plus one line in that installer.
// - Callers call through the field and never the owning module directly.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

struct gametyp;
struct menusrec;
struct kv_sysrec;

// Ends the running game; nothing when no game runs.
using halt_game_proc = void (*)();
// A computer player's request: 0 set-up due, 1 turn begins, 2 one frame.
using ai_request_proc = int32_t (*)(int32_t request);
// Saves the running game at a path relative to the runtime root; false when
// the save was not written.
using save_game_proc = bool (*)(const std::string& path);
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
// Starts the first order of a builder's queue; false when that cannot start.
using set_build_proc = bool (*)(int32_t builder);
// The core start-up; fills the addresses of game, menus and sysrec.
using init_core_proc = void (*)(gametyp*& game_out, menusrec*& menus_out, kv_sysrec*& sysrec_out);
// A lifecycle step without arguments.
using core_step_proc = void (*)();
// Starts a game from a saved file; true when it was loaded.
using new_game_load_proc = bool (*)(const std::string& file);
// Sets the cell size in pixels and the pixel speeds that follow from it.
using set_cell_size_proc = void (*)(int32_t size);

// A hook's name as a template argument of its default.
template <size_t N>
struct hook_name {
  char text[N];
  constexpr hook_name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// Writes "<name> not available" under "KVR".
void report_missing_hook(const char* name) noexcept;

// The default of every hook: reports itself and returns the neutral result.
template <hook_name name, class R, class... A>
R missing_hook(A...) {
  report_missing_hook(name.text);
  if constexpr (!std::is_void_v<R>) return R{};
}

struct kv_hooks {
  // HaltGame of the lifecycle; command 124 when every player has surrendered.
  halt_game_proc HaltGameProc = missing_hook<"HaltGameProc", void>;
  // KV_AiRequest of the facade; next_turn for a computer player.
  ai_request_proc AiRequestProc = missing_hook<"AiRequestProc", int32_t>;
  // SaveGame, LoadGame and clear_planet of the saved-game module.
  save_game_proc SaveGameProc = missing_hook<"SaveGameProc", bool>;
  load_game_proc LoadGameProc = missing_hook<"LoadGameProc", bool>;
  clear_planet_proc ClearPlanetProc = missing_hook<"ClearPlanetProc", void>;
  // SetScreen and do_command of the command module.
  set_screen_proc SetScreenProc = missing_hook<"SetScreenProc", void>;
  do_command_proc DoCommandProc = missing_hook<"DoCommandProc", void>;
  // StopUnit, StartUnit and CalcResearch of the turn module.
  stop_unit_proc StopUnitProc = missing_hook<"StopUnitProc", bool>;
  start_unit_proc StartUnitProc = missing_hook<"StartUnitProc", bool>;
  calc_research_proc CalcResearchProc = missing_hook<"CalcResearchProc", void>;
  // The front end's error box.
  error_box_proc ErrorBoxProc = missing_hook<"ErrorBoxProc", void>;
  // The resource module's, called by the unit table and unit deletion.
  calc_mining_proc CalcMiningProc = missing_hook<"CalcMiningProc", void>;
  refresh_domains_proc RefreshDomainsProc = missing_hook<"RefreshDomainsProc", void>;
  res_balance_around_proc ResBalanceAroundProc = missing_hook<"ResBalanceAroundProc", void>;
  // The orders module's, called by movement on arrival and while pending.
  do_order_proc DoOrderProc = missing_hook<"DoOrderProc", void>;
  // The construction module's, called by orders when a queued order is due.
  set_build_proc SetBuildProc = missing_hook<"SetBuildProc", bool>;
  // The start-up and lifecycle, which the facade forwards to.
  init_core_proc InitCoreProc = missing_hook<"InitCoreProc", void>;
  core_step_proc InitGameProc = missing_hook<"InitGameProc", void>;
  new_game_load_proc NewGameLoadProc = missing_hook<"NewGameLoadProc", bool>;
  set_cell_size_proc SetCellSizeProc = missing_hook<"SetCellSizeProc", void>;
  core_step_proc SaveSetupProc = missing_hook<"SaveSetupProc", void>;
  core_step_proc SaveRulesProc = missing_hook<"SaveRulesProc", void>;
  core_step_proc ClearSysdataProc = missing_hook<"ClearSysdataProc", void>;
  core_step_proc LoadLangProc = missing_hook<"LoadLangProc", void>;
};

// The one set of hooks of the run.
extern kv_hooks hooks;
