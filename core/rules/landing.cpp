/*
 * Decides whether a block of cells can take a landing and records the current player's choice.
 * TestLanding checks the terrain and, when asked, compares the block's centre with the cells of
 * players who have landed. LandPlayer runs it on the 3x3 block without that comparison, then
 * either shows the reason of the refusal or stores the landing and ends the turn.
 */
#include "core/rules/landing.h"

#include <cmath>

#include "core/model/cell_lists.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "foundation/text/cp1251.h"

namespace {

constexpr const char* tag = "Units";

// The reason the block refuses a landing, landing_fits when none.
int32_t block_refusal(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  for (int32_t x = x1; x <= x2; ++x)
    for (int32_t y = y1; y <= y2; ++y) {
      // The map test comes first, so Terrain is asked about map cells only. The scan runs column
      // by column, and the first bad cell decides the reason.
      if (!OnMap(x, y)) return landing_off_map;
      if (Terrain(x, y) == terrain_blocked) return landing_on_blocked;
    }
  return landing_fits;
}

void note_close_landings(int32_t cx, int32_t cy, int32_t player) {
  for (int32_t q = 0; PlayerInGame(q); ++q) {
    const plrtyp& other = game.players[q];
    if (q == player || !other.landed) continue;
    double dx = other.landing_cell_x - cx, dy = other.landing_cell_y - cy;
    // The limit itself is allowed: centres 12 and 16 cells apart are exactly 20 away and set no
    // flag.
    if (std::sqrt(dx * dx + dy * dy) < landing_min_distance) sysrec.landings_too_close = 1;
  }
}

void show_refusal(int32_t reason) {
  if (reason == landing_off_map)
    StatusMessage(Translate("Посадка за край карты не допустима."_cp), 0, 1);
  else if (reason == landing_on_blocked)
    StatusMessage(Translate("Посадка на препятствия не допустима."_cp), 0, 1);
}

}  // namespace

bool TestLanding(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t player, int32_t& reason,
                 bool check_others) {
  // Set ahead of the guarded part, so the caller's variable holds a defined value from the start.
  reason = landing_fits;
  return kv_guard(tag, "TestLanding", false, [&] {
    reason = block_refusal(x1, y1, x2, y2);
    if (reason != landing_fits) return false;
    if (check_others) note_close_landings(x1 + (x2 - x1) / 2, y1 + (y2 - y1) / 2, player);
    return true;
  });
}

bool LandPlayer(int32_t x, int32_t y) {
  return kv_guard(tag, "LandPlayer", false, [&] {
    int32_t p = game.current_player;
    if (!PlayerInGame(p)) return false;
    int32_t reason = landing_fits;
    if (!TestLanding(x - 1, y - 1, x + 1, y + 1, p, reason, false)) {
      show_refusal(reason);
      return false;
    }
    plrtyp& pl = game.players[p];
    pl.landed = 1;
    pl.landing_cell_x = static_cast<int16_t>(x);
    pl.landing_cell_y = static_cast<int16_t>(y);
    pl.view_x = static_cast<int16_t>(-x);
    pl.view_y = static_cast<int16_t>(-y);
    pl.zoom = 1.0f;
    // Ends the turn, so the landing and the view must be stored before it.
    hooks.DoCommandProc(cmd_end_turn, 0, 0, 0, 0);
    return true;
  });
}
