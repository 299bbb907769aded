/*
 * Turns events into fixed-shape entries and appends them to a player's message_log. The two
 * wrappers start from twelve values of -1, overwrite the slots they know and pass the array to
 * AddLogMsg, which splits it into two halves of six and does the push. Each function opens its own
 * kv_guard_void, so the guards nest when a wrapper calls AddLogMsg.
 */
#include "core/model/player_log.h"

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"

namespace {

// A value beyond the int16_t range keeps its low 16 bits, so 40000 is stored as -25536.
int16_t i16(int32_t v) { return static_cast<int16_t>(v); }

}  // namespace

void AddLogMsg(int32_t player, uint8_t kind, const std::array<int16_t, 12>& values) {
  kv_guard_void("Units", "AddLogMsg", [&] {
    if (!PlayerInGame(player)) return;
    logmsgtyp m;
    m.player = i16(player);
    m.kind = kind;
    for (int i = 0; i < 6; ++i) {
      m.first_unit[i] = values[i];
      m.second_unit[i] = values[6 + i];
    }
    game.players[player].message_log.push_back(m);
  });
}

void AddUnitLogMsg(int32_t player, uint8_t kind, int32_t a, int32_t b, int32_t value1,
                   int32_t value2) {
  kv_guard_void("Units", "AddUnitLogMsg", [&] {
    const typunits* ua = UnitRecord(a);
    if (!ua) return;
    std::array<int16_t, 12> v;
    v.fill(-1);
    v[0] = ua->x, v[1] = ua->y, v[2] = ua->type_index, v[3] = ua->owner;
    v[4] = i16(value1), v[5] = i16(value2);
    if (const typunits* ub = UnitRecord(b))
      v[6] = ub->x, v[7] = ub->y, v[8] = ub->type_index, v[9] = ub->owner;
    AddLogMsg(player, kind, v);
  });
}

void AddPlayerLogMsg(uint8_t kind, int32_t value) {
  kv_guard_void("Units", "AddPlayerLogMsg", [&] {
    int32_t p = game.current_player;
    if (!PlayerInGame(p)) return;
    std::array<int16_t, 12> v;
    v.fill(-1);
    v[0] = game.players[p].landing_cell_x;
    v[1] = game.players[p].landing_cell_y;
    v[5] = i16(value);
    AddLogMsg(p, kind, v);
  });
}
