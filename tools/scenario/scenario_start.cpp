/*
 * Brings the core up in a fresh folder, starts a game there and finds room to land. start_core_in
 * must succeed before start_new_game, which fills the global game record and lets KV_InitGame work
 * from it. landing_cell_near judges cells for whoever is the current player at that moment.
 */
#include "tools/scenario/scenario_start.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/commands/facade.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "core/persist/core_startup.h"
#include "core/rules/landing.h"
#include "foundation/text/prog_dir.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

bool start_core_in(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  if (!ec) fs::copy(fs::path(KO_DATA_SET_DIR) / "data", fs::path(folder) / "data", fs::copy_options::recursive, ec);
  if (ec) return false;
  // Set before KV_Init so that start-up works in this folder. File names are appended to prog_dir
  // directly, so the trailing slash is needed.
  prog_dir = folder;
  install_core_hooks();
  gametyp* g = nullptr;
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  KV_Init(g, m, s);
  // KV_Init must hand back the same global records the scenario reads, and at least one unit set
  // must have loaded.
  return g == &game && m == &menus && s == &sysrec && sysrec.unit_set_list.size() > 0;
}

bool start_new_game(const char* map, const std::vector<scenario_player>& players, bool second_is_computer) {
  kv_assign(game.map_name, map);
  game.player_count = static_cast<int32_t>(players.size());
  for (size_t p = 0; p < players.size(); ++p) {
    kv_assign(game.players[p].name, players[p].name);
    kv_assign(game.lobby_passwords[p], players[p].password);
    game.players[p].start_credits = game.players[p].credits = game.rules.starting_gold;
  }
  sysrec.second_player_computer = second_is_computer ? 1 : 0;
  KV_InitGame();
  return game.game_state == gs_setup;
}

void stop_core() {
  KV_Shutdown();
  UnmountFileSystems();
}

std::string run_folder(const std::string& name) { return plat_exe_dir() + "scenario/" + name + "/"; }

namespace {

// With nobody else landed the result is the largest double, so the first player to land passes any
// minimum distance.
double nearest_landed(int32_t x, int32_t y) {
  double nearest = std::numeric_limits<double>::max();
  for (int32_t q = 0; q < game.player_count; ++q)
    if (q != game.current_player && game.players[q].landed)
      nearest = std::min(nearest, std::hypot(game.players[q].landing_cell_x - x, game.players[q].landing_cell_y - y));
  return nearest;
}

}  // namespace

bool landing_cell_near(int32_t x, int32_t y, double min_distance, int32_t& out_x, int32_t& out_y) {
  double best = std::numeric_limits<double>::max();
  // The outermost cells are left out because the landing block reaches one cell each way: cell (1,
  // 1) tests (0, 0) to (2, 2).
  for (int32_t cy = 1; cy < game.map_height - 1; ++cy)
    for (int32_t cx = 1; cx < game.map_width - 1; ++cx) {
      const double d = std::hypot(cx - x, cy - y);
      // The distance tests come first, so TestLanding runs only for a cell that would beat the
      // best so far; on a tie the earlier cell stays.
      if (d < min_distance || d >= best || nearest_landed(cx, cy) < min_distance) continue;
      int32_t reason = landing_fits;
      if (!TestLanding(cx - 1, cy - 1, cx + 1, cy + 1, game.current_player, reason, false)) continue;
      best = d;
      out_x = cx;
      out_y = cy;
    }
  return best < std::numeric_limits<double>::max();
}
