/*
 * Answers questions about units and types from the live records in game, menus and sysrec. Ids and
 * indexes are checked first, and the lookups turn a bad one into null, which the flag tests take
 * as false. TestProp settles the state codes of a unit and hands other codes to TestPropUnb with
 * the unit's type. Ownership answers follow game.current_player and change with it.
 */
#include "core/model/unit_checks.h"

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "foundation/text/num_text.h"

namespace {

bool flag(const typunitsdb* t, int32_t n) {
  // The range check must precede the shift, because shifting by a negative count or by the word's
  // full width is undefined. With flags 8, flag 3 gives 8 >> 3 & 1 = 1.
  return t && n >= 0 && n < 32 && (t->flags >> n & 1u) != 0;
}

bool own(const typunits& u) { return u.owner == game.current_player; }

// The current player's upgrade version of type t differs from v.
bool upgrade_differs(int32_t t, int16_t v) {
  // Tested before the current player is used as an index.
  if (!PlayerInGame(game.current_player)) return false;
  const auto& ups = game.players[game.current_player].upgrades;
  return t >= 0 && static_cast<size_t>(t) < ups.size() && ups[t].version != v;
}

bool detected_by_other(const typunits& u) {
  // The owner's own entry is skipped, so it cannot reveal the unit.
  for (int p = 0; p < max_players; ++p)
    if (p != u.owner && u.detected[p] > 0) return true;
  return false;
}

}  // namespace

bool TypeExists(int32_t t) {
  return t >= 0 && static_cast<size_t>(t) < sysrec.unit_type_table.size();
}

bool UnitExists(int32_t id) {
  // The null test must come before alive, as a slot may hold no record.
  return id >= 0 && id < game.unit_slot_count && static_cast<size_t>(id) < game.units.size() &&
         game.units[id] && game.units[id]->alive;
}

bool UnitOnMap(int32_t id) { return UnitExists(id) && !game.units[id]->stored; }

bool UnitIsOwn(int32_t id) { return UnitExists(id) && own(*game.units[id]); }

int32_t FindUnitType(std::string_view name) {
  return kv_guard("Units", "FindUnitType", -1, [&] {
    const auto& table = sysrec.unit_type_table;
    for (size_t t = 0; t < table.size(); ++t)
      if (table[t].name == name) return static_cast<int32_t>(t);
    return -1;
  });
}

// The unit table keeps ownership; the pointer holds only while the slot keeps this record.
typunits* UnitRecord(int32_t id) { return UnitExists(id) ? game.units[id].get() : nullptr; }

// Points into the vector, so do not keep it across a change of the table's size.
typunitsdb* TypeRecord(int32_t t) { return TypeExists(t) ? &sysrec.unit_type_table[t] : nullptr; }

typunitsdb* UnitTypeOf(const typunits& u) { return TypeRecord(u.type_index); }

bool TestPropUnb(const typunitsdb* type, int32_t n) {
  return kv_guard("Units", "TestPropUnb", false, [&] {
    if (!type) return false;
    // Numbers below 64 never reach the switch; negative ones and 32..63 come out false in flag().
    if (n < 64) return flag(type, n);
    bool air = type->movement_class == move_air;
    switch (n) {
      case code_platform_or_bridge:
        return (flag(type, flag_platform) && !flag(type, flag_blocks_nobody)) ||
               flag(type, flag_bridge);
      case code_shielded:
        return flag(type, flag_shielded) && !flag(type, flag_bridge) &&
               !flag(type, flag_blocks_nobody);
      case code_not_attacked: return flag(type, flag_shielded) || flag(type, flag_no_build_list);
      case code_leaves_no_rubble:
        return flag(type, flag_explosive) || air || flag(type, flag_blocks_nobody) ||
               flag(type, flag_small_object) || IsRubbleName(kv_view(type->name));
      case code_leaves_rubble:
        return !flag(type, flag_explosive) && !flag(type, flag_small_object) && !air &&
               !flag(type, flag_blocks_nobody);
      case code_starts_at_once:
        return flag(type, flag_mine) || flag(type, flag_quick_start) || flag(type, flag_research) ||
               flag(type, flag_upgrader);
      default:
        return false;
    }
  });
}

// Some codes call others: ready to fire asks able to fire, which asks has fuel and disabled. No
// chain leads back to its start, and a new code must keep it so or the recursion would not end.
bool TestProp(const typunits* unit, int32_t n) {
  if (!unit) return false;
  const typunits& u = *unit;
  const typunitsdb* t = UnitTypeOf(u);
  // False also when the unit has no type, so such a unit counts as mobile below.
  bool structure = flag(t, flag_structure);
  switch (n) {
    // Reads the unit's own copy, whereas TestPropUnb with 4 reads the type's bit.
    case code_ground_cover: return u.flag4_copy != 0;
    case code_proper_building:
      return structure && !flag(t, flag_blocks_nobody) && !flag(t, flag_road) &&
             !flag(t, flag_bridge) && !flag(t, flag_platform) && !u.flag4_copy;
    case code_may_attack: {
      bool attack_mode = menus.mode_attack != 0;
      // Attack mode overrides ownership, enmity and shielding; only the flag-4 copy still refuses.
      return ((!own(u) && IsEnemy(u.owner, game.current_player)) || attack_mode) &&
             (!flag(t, flag_shielded) || attack_mode) && !u.flag4_copy;
    }
    case code_own: return own(u);
    case code_own_building_active: return u.building && own(u) && (u.working || !structure);
    case code_unhurt_by_fire: return u.fired_upon == 0 && u.current_values.hits > 0;
    case code_has_fuel:
      // Fails only for a mobile unit with a non-zero maximum while the fuel rule is on. Current 0
      // of 400 fails; a maximum of 0 means no fuel is needed and passes. Current fuel is in
      // tenths, so 1 is still enough.
      return !((u.current_values.fuel < 1 || u.maximum_values.fuel < 1) &&
               u.maximum_values.fuel != 0 && !structure && game.rules.fuel);
    case code_ready_to_fire: return TestProp(unit, code_able_to_fire) && !u.aiming;
    case code_guards: return (u.armed || !structure) && !TestProp(unit, code_hidden);
    case code_detected: return detected_by_other(u);
    case code_big_site: return TestProp(unit, code_mobile_at_work) && u.footprint_size == 2;
    case code_able_to_fire:
      return t && t->weapon_kind != 0 && u.current_values.shots > 0 && u.current_values.ammo > 0 &&
             TestProp(unit, code_has_fuel) && !u.doomed && !TestProp(unit, code_disabled);
    case code_on_ground: return u.altitude == 0;
    case code_disabled: return u.disabled_turns > 0;
    case code_armed_or_no_mine: return u.armed || !flag(t, flag_explosive);
    case code_can_hide:
      return flag(t, flag_stealthy) &&
             (u.movement_class != move_amphibious || flag(t, flag_submerged));
    case code_no_block: return u.flag4_copy || flag(t, flag_explosive);
    case code_hidden: return TestProp(unit, code_can_hide) && !TestProp(unit, code_detected);
    case code_mobile_at_work: return !structure && (u.building || u.job_done);
    case code_upgradable: return own(u) && upgrade_differs(u.type_index, u.version);
    case code_may_move:
      // Looks at the maximum speed, so a unit that has used up its current speed still passes.
      return own(u) && !u.in_transit && !u.job_done && !structure && !u.building &&
             !TestProp(unit, code_disabled) && !u.clearing && u.maximum_values.speed > 0 &&
             u.fired_upon == 0;
    case code_may_fire:
      // Shots, ammunition and fuel are not asked here; code_able_to_fire covers them.
      return !TestProp(unit, code_disabled) && !TestProp(unit, code_hidden) && own(u) &&
             u.fired_upon == 0;
    default:
      return TestPropUnb(t, n);
  }
}

bool CheckUnitType(const typunitsdb& type) { return type.layer <= unit_layer_max; }

std::string UnitName(const typunits& unit) {
  return kv_guard("Units", "UnitName", std::string(), [&] {
    // A display name "Tank" with serial 7 gives "Tank 7"; with neither name the result is " 7".
    std::string name = kv_text(unit.own_name);
    if (name.empty())
      if (const typunitsdb* t = UnitTypeOf(unit)) name = kv_text(t->display_name);
    return name + " " + int_to_str(unit.serial);
  });
}
