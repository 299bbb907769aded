/*
 * Looks up the moving player and his first selected unit, testing index and selection before use,
 * so callers check for null or -1 instead of repeating the tests.
 */
#include "core/commands/selection.h"

#include <algorithm>

#include "core/model/game_records.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"

plrtyp* current_player() {
  return PlayerInGame(game.current_player) ? &game.players[game.current_player] : nullptr;
}

int32_t selected_on_map() {
  const plrtyp* p = current_player();
  if (p == nullptr || p->selection.empty()) return -1;
  return UnitOnMap(p->selection[0]) ? p->selection[0] : -1;
}

bool listed(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
