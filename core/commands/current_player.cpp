#include "core/commands/current_player.h"

#include "core/model/players.h"

plrtyp* current_player_record() {
  return PlayerInGame(game.current_player) ? &game.players[game.current_player] : nullptr;
}

int32_t selected_unit_id() {
  const plrtyp* p = current_player_record();
  return p && !p->selection.empty() ? p->selection[0] : -1;
}
