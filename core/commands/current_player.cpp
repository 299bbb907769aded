/*
 * Looks up the acting player and his first selected unit afresh on each call; an invalid player
 * index gives a null record and therefore -1 as the unit.
 */
#include "core/commands/current_player.h"

#include "core/model/guard.h"
#include "core/model/players.h"

namespace {

constexpr const char* tag = "Input";

}  // namespace

plrtyp* current_player_record() {
  return kv_guard(tag, "current_player_record", static_cast<plrtyp*>(nullptr), [] {
    return PlayerInGame(game.current_player) ? &game.players[game.current_player] : nullptr;
  });
}

int32_t selected_unit_id() {
  return kv_guard(tag, "selected_unit_id", -1, [] {
    const plrtyp* p = current_player_record();
    return p && !p->selection.empty() ? p->selection[0] : -1;
  });
}
