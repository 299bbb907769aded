/*
 * Answers questions of participation, hostility and turn order from the global game record, and
 * rewrites one player's set-up. players_in_game clamps the stored count; PlayerInGame builds on it
 * and guards the player reads in IsEnemy and ResetPlayerSetup. UnitsEnemy checks both units before
 * it passes their owners to IsEnemy.
 */
#include "core/model/players.h"

#include <algorithm>
#include <string_view>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/stat_records.h"
#include "core/model/unit_checks.h"

namespace {

int32_t players_in_game() { return std::clamp(game.player_count, 0, max_players); }

void set_purchase(buytyp& b, std::string_view name, int cargo) {
  kv_assign(b.unit_type_name, name);
  b.cargo = static_cast<int16_t>(cargo);
  b.free = 1;
}

}  // namespace

bool PlayerInGame(int32_t p) { return p >= 0 && p < players_in_game(); }

bool IsEnemy(int32_t a, int32_t b) {
  if (a == b) return false;
  if (!PlayerInGame(a) || !PlayerInGame(b)) return true;
  return !(game.players[a].alliances[b] && game.players[b].alliances[a]);
}

bool UnitsEnemy(int32_t u, int32_t v) {
  return UnitOnMap(u) && UnitOnMap(v) && IsEnemy(game.units[u]->owner, game.units[v]->owner);
}

int32_t NextPlayer() {
  int32_t count = players_in_game();
  int32_t cur = game.current_player;
  for (int32_t k = 1; k < count; ++k) {
    // The added count keeps the index non-negative: with count 4 and k 1, a current player of -3
    // gives 2, and 3 wraps to 0.
    int32_t q = ((cur + k) % count + count) % count;
    if (!game.players[q].surrendered) return q;
  }
  return cur;
}

void ResetPlayerSetup(int32_t p) {
  kv_guard_void("Units", "ResetPlayerSetup", [&] {
    if (!PlayerInGame(p)) return;
    plrtyp& pl = game.players[p];
    pl.alliances.fill(0);
    pl.credits = pl.start_credits;
    int b = game.rules.build_base ? 1 : 0;
    // With build_base set the cargo is 60 here and 40 for the engineer, otherwise 40 and 20.
    set_purchase(pl.purchase_list[0], "constructor", 40 + 20 * b);
    set_purchase(pl.purchase_list[1], "engineer", 20 + 20 * b);
    pl.purchase_count = 2;
    if (!game.rules.no_survey) {
      set_purchase(pl.purchase_list[2], "surveyor", 0);
      pl.purchase_count = 3;
    }
    for (typunupd& u : pl.upgrades) Clearpars(u.values);
  });
}
