/*
 * Answers the requests made of a computer player, through the plug-in or else by a simple landing
 * and passing of turns. The built-in set-up goes through the command hook and a left click on the
 * map, the same entries that input uses, and acts for game.current_player, which must therefore
 * already be the computer player. ai_landing_cell only finds the cell; the click does the landing.
 */
#include "core/commands/computer_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/commands/facade.h"
#include "core/commands/map_mouse.h"
#include "core/commands/selection.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/rules/landing.h"

namespace {

constexpr int32_t fixed_landing_cell = 100;

// Tests the 3x3 block centred on the cell: for (100, 100) the corners are (99, 99) and (101, 101).
bool block_fits(int32_t x, int32_t y) {
  int32_t reason = landing_fits;
  return TestLanding(x - 1, y - 1, x + 1, y + 1, game.current_player, reason, false);
}

// Distance in cells to the nearest landing of another landed player.
double nearest_landing(int32_t x, int32_t y) {
  // With no other landing this largest value is returned, so any distance test passes.
  double nearest = std::numeric_limits<double>::max();
  for (int32_t q = 0; PlayerInGame(q); ++q) {
    const plrtyp& other = game.players[q];
    if (q == game.current_player || !other.landed) continue;
    nearest = std::min(nearest, std::hypot(other.landing_cell_x - x, other.landing_cell_y - y));
  }
  return nearest;
}

void set_up_and_land() {
  const plrtyp* p = current_player();
  if (p == nullptr) return;
  hooks.DoCommandProc(cmd_clan, p->clan, 0, 0, 0);
  hooks.DoCommandProc(cmd_purchase_list, purchases_reset, 0, 0, 0);
  KV_NextTurn("");
  int32_t x = 0, y = 0;
  if (ai_landing_cell(x, y))
    mouse_event(x, y, x, y, mouse_left);
  else
    WriteLog("KVR", "Computer player " + kv_text(p->name) + " finds no cell to land on.");
  KV_NextTurn("");
}

}  // namespace

bool ai_landing_cell(int32_t& x, int32_t& y) {
  x = y = -1;
  return kv_guard("KVR", "ai_landing_cell", false, [&] {
    if (block_fits(fixed_landing_cell, fixed_landing_cell) &&
        nearest_landing(fixed_landing_cell, fixed_landing_cell) >= landing_min_distance) {
      x = y = fixed_landing_cell;
      return true;
    }
    double best = -1;
    // The border cells are skipped, as a block centred there would reach off the map.
    for (int32_t cy = 1; cy < game.map_height - 1; ++cy)
      for (int32_t cx = 1; cx < game.map_width - 1; ++cx) {
        if (!block_fits(cx, cy)) continue;
        const double d = nearest_landing(cx, cy);
        // On a tie the first cell in row order stays.
        if (d <= best) continue;
        best = d;
        x = cx;
        y = cy;
      }
    // Distances are never negative, so -1 means that no block fitted.
    return best >= 0;
  });
}

int32_t KV_AiRequest(int32_t request) {
  if (sysrec.plugin_loaded && sysrec.plugin_request_entry != nullptr) {
    sysrec.plugin_request_entry(request);
    return 0;
  }
  if (request == ai_setup)
    set_up_and_land();
  else if (request == ai_turn || request == ai_frame)
    KV_NextTurn("");
  return 0;
}
