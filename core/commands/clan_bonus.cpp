/*
 * Finds the bonus row through ClanBonusIndex before indexing the player or clan tables, so a
 * negative index returns zeros without reading either.
 */
#include "core/commands/clan_bonus.h"

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/model/unit_table.h"

parstyp clan_bonus_values(int32_t player, const typunitsdb& type) {
  return kv_guard("Input", "clan_bonus_values", parstyp{}, [&] {
    const int32_t i = ClanBonusIndex(player, kv_view(type.name));
    if (i < 0) return parstyp{};
    return sysrec.clan_table[game.players[player].clan].bonuses[i].values;
  });
}
