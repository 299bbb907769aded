/*
 * Creates unit records in reusable slots of game.units and holds small helpers that clear action
 * modes, stop a unit or move the selection to another one. CreateUnit resolves the type name,
 * takes a slot from GetFreeUnit and stores the record that make_unit assembles from the type's
 * row, the player's upgrade and the clan bonus. The slot index and the unit id are the same number
 * throughout. Mining recalculation and selection are reached through hooks, not called directly.
 */
#include "core/model/unit_table.h"

#include <memory>
#include <string>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/players.h"
#include "core/model/stat_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/random.h"

namespace {

// Start value for each element of a new unit's alloc, whatever its type.
constexpr int16_t mining_allocation = 16;

// Changes only A to Z; other bytes pass through as they are, so the result does not depend on a
// locale.
std::string lower_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The player's upgrade entry of type t, or null when he has none.
const typunupd* upgrade_entry(int32_t player, int32_t t) {
  if (!PlayerInGame(player)) return nullptr;
  const auto& ups = game.players[player].upgrades;
  // A negative t turns into a huge size_t and fails the size test, so -1 gives null too.
  return static_cast<size_t>(t) < ups.size() ? &ups[t] : nullptr;
}

// The index has to come from ClanBonusIndex for the same player: that call has checked the player,
// the clan and the list, and only its -1 is tested here.
const typunupd* clan_bonus(int32_t player, int32_t index) {
  if (index < 0) return nullptr;
  return &sysrec.clan_table[game.players[player].clan].bonuses[index];
}

// Raises the type's built counter of the player when counting; the serial.
int16_t count_built(typunitsdb& t, int32_t player, bool count) {
  // A player without a counter gets serial 0, and nothing is counted.
  if (player < 0 || static_cast<size_t>(player) >= t.built.size()) return 0;
  if (count) ++t.built[player];
  // The serial is the counter after the raise: with 4 built, a counted unit gets 5, while an
  // uncounted one gets 4 and leaves the counter alone.
  return static_cast<int16_t>(t.built[player]);
}

void fill_resources(resblocktyp& r, const resblocktyp& type) {
  r.cap = type.cap;
  r.need = type.need;
  r.prod = type.prod;
  r.need_credit = type.need_credit;
  r.prod_credit = type.prod_credit;
  r.spare = type.spare;
  // The allocation is not taken from the type, unlike the fields above.
  r.alloc.fill(mining_allocation);
}

// Starts from the type's base values and passes them through Addpars with the upgrade, then with
// the clan bonus. It reads u.bonus_index, so that must be set before the call.
void fill_values(typunits& u, const typunitsdb& t, int32_t player, int32_t type_index) {
  parstyp v = t.base_values;
  if (const typunupd* up = upgrade_entry(player, type_index)) v = Addpars(v, up->values);
  if (const typunupd* b = clan_bonus(player, u.bonus_index)) v = Addpars(v, b->values);
  u.maximum_values = v;
  u.current_values = v;
  // Current speed and fuel are kept in tenths, the maximum in whole units: a speed of 6 gives
  // maximum 6 and current 60. Code comparing the two has to scale one of them.
  u.current_values.speed = static_cast<int16_t>(10 * v.speed);
  u.current_values.fuel = static_cast<int16_t>(10 * v.fuel);
}

std::unique_ptr<typunits> make_unit(int32_t id, int32_t t, const std::string& name, int32_t x,
                                    int32_t y, int32_t player, bool count) {
  // Not const, because count_built may raise the type's built counter.
  typunitsdb& type = sysrec.unit_type_table[t];
  auto rec = std::make_unique<typunits>();
  typunits& u = *rec;
  u.alive = 1;
  u.type_index = static_cast<int16_t>(t);
  u.bonus_index = static_cast<int16_t>(ClanBonusIndex(player, name));
  u.serial = count_built(type, player, count);
  const typunupd* up = upgrade_entry(player, t);
  u.version = up ? up->version : 0;
  u.id = id;
  u.graphics_index = -1;
  kv_assign(u.type_name, name);
  u.domain = -1;
  u.layer = type.layer;
  u.movement_class = type.movement_class;
  u.size = type.size;
  u.footprint_size = type.size;
  // With 64-pixel cells this is 512, and the branch for air units below doubles it to 1024.
  u.maximum_pixel_speed = 8 * sysrec.cell_size;
  u.flag4_copy = TestPropUnb(&type, flag_no_build_list);
  if (u.movement_class == move_air) {
    u.maximum_pixel_speed = 16 * sysrec.cell_size;
    // The added 1 keeps the altitude above zero for cells under 10 pixels; 64-pixel cells give 6 +
    // 1 = 7.
    u.altitude = static_cast<int16_t>(sysrec.cell_size / 10 + 1);
  }
  u.owner = static_cast<int16_t>(player);
  // The destination starts equal to the position, so a new unit has nowhere to go.
  u.x = u.destination_x = static_cast<int16_t>(x);
  u.y = u.destination_y = static_cast<int16_t>(y);
  u.carrier = -1;
  u.rubble_id = -1;
  u.marker_id = -1;
  u.animation_phase = static_cast<uint8_t>(random_below(16));
  u.view_offset = random_below(100) / 100.0;
  u.view_time = -1.0;
  u.target_x = -1;
  u.target_y = -1;
  u.exposed = !TestProp(&u, code_can_hide);
  u.armed = 1;
  // Structures start idle unless their type carries flag_self_working; other units start as
  // working.
  u.working = TestPropUnb(&type, flag_self_working) || !TestPropUnb(&type, flag_structure);
  fill_values(u, type, player, t);
  fill_resources(u.res, type.resource_block);
  u.storage = type.storage_capacities;
  return rec;
}

}  // namespace

// The slot is not reserved: until a live record is stored in it, a second call returns the same
// id.
int32_t GetFreeUnit() {
  return kv_guard("Units", "GetFreeUnit", -1, [] {
    auto& table = game.units;
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i] && table[i]->alive) continue;
      // Drops the dead unit's record, so the caller gets an empty slot in both cases.
      table[i].reset();
      return static_cast<int32_t>(i);
    }
    table.emplace_back();
    game.unit_slot_count = static_cast<int32_t>(table.size());
    // The new slot's index is the old length: a full table of 5 slots yields id 5 and a count of
    // 6.
    return game.unit_slot_count - 1;
  });
}

int32_t CreateUnit(std::string_view type_name, int32_t x, int32_t y, int32_t player, bool count) {
  return kv_guard("Units", "CreateUnit", -1, [&] {
    std::string name = lower_ascii(type_name);
    int32_t t = FindUnitType(name);
    // Tested before a slot is requested, so an unknown name cannot grow the table.
    if (t < 0) return -1;
    int32_t id = GetFreeUnit();
    if (id < 0) return -1;
    game.units[id] = make_unit(id, t, name, x, y, player, count);
    // Runs after the record is stored, so the table already holds the new mine when the
    // recalculation starts.
    if (TestPropUnb(&sysrec.unit_type_table[t], flag_mine)) hooks.CalcMiningProc(player, false);
    return id;
  });
}

int32_t ClanBonusIndex(int32_t player, std::string_view type_name) {
  return kv_guard("Units", "ClanBonusIndex", -1, [&] {
    if (!PlayerInGame(player)) return -1;
    int32_t clan = game.players[player].clan;
    if (clan < 0 || static_cast<size_t>(clan) >= sysrec.clan_table.size()) return -1;
    const auto& bonuses = sysrec.clan_table[clan].bonuses;
    // The first match wins: a second entry for the same type in the clan's list has no effect.
    for (size_t i = 0; i < bonuses.size(); ++i)
      if (bonuses[i].type_name == type_name) return static_cast<int32_t>(i);
    return -1;
  });
}

void ResetModes() {
  kv_guard_void("Units", "ResetModes", [] {
    menusrec& m = menus;
    // The list holds addresses, so the loop writes the fields themselves. A new mode byte must be
    // added here to be cleared.
    for (uint8_t* b : {&m.mode_move, &m.mode_load, &m.mode_unload, &m.mode_transfer, &m.curs_fire,
                       &m.curs_nogo, &m.mode_getin, &m.mode_refuel, &m.mode_reload, &m.mode_repair,
                       &m.mode_exit, &m.mode_attack, &m.mode_site, &m.curs_disable, &m.mode_disable,
                       &m.curs_steal, &m.mode_steal, &m.curs_move})
      *b = 0;
    m.bm_job = 0;
  });
}

void StopMoving(int32_t id, bool all) {
  kv_guard_void("Units", "StopMoving", [&] {
    typunits* u = UnitRecord(id);
    if (!u) return;
    // The step counters are reset together with the path, as they would otherwise refer to steps
    // that are gone. The unit's cell and destination are not touched.
    u->path.clear();
    u->step_index = 0;
    u->step_count = 0;
    u->moving = 0;
    u->in_transit = 0;
    // With both offsets at zero, no part of an unfinished step remains.
    u->pixel_offset_x = 0;
    u->pixel_offset_y = 0;
    u->paused = 0;
    if (all) u->forced_exit = 0;
  });
}

void ReselectUnit(int32_t old_id, int32_t new_id) {
  kv_guard_void("Units", "ReselectUnit", [&] {
    if (!PlayerInGame(game.current_player)) return;
    const auto& sel = game.players[game.current_player].selection;
    // Only the first selected unit counts; old_id further down the selection changes nothing.
    if (sel.empty() || sel[0] == old_id) hooks.DoCommandProc(cmd_select, new_id, 0, 1, 0);
  });
}
