#include "core/model/unit_checks.h"

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "foundation/text/num_text.h"

namespace {

bool flag(const typunitsdb* t, int32_t n) {
  return t && n >= 0 && n < 32 && (t->flags >> n & 1u) != 0;
}

bool own(const typunits& u) { return u.owner == game.current_player; }

// The current player's upgrade version of type t differs from v.
bool upgrade_differs(int32_t t, int16_t v) {
  if (!PlayerInGame(game.current_player)) return false;
  const auto& ups = game.players[game.current_player].upgrades;
  return t >= 0 && static_cast<size_t>(t) < ups.size() && ups[t].version != v;
}

bool detected_by_other(const typunits& u) {
  for (int p = 0; p < max_players; ++p)
    if (p != u.owner && u.detected[p] > 0) return true;
  return false;
}

}  // namespace

bool TypeExists(int32_t t) {
  return t >= 0 && static_cast<size_t>(t) < sysrec.unit_type_table.size();
}

bool UnitExists(int32_t id) {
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

typunits* UnitRecord(int32_t id) { return UnitExists(id) ? game.units[id].get() : nullptr; }

typunitsdb* TypeRecord(int32_t t) { return TypeExists(t) ? &sysrec.unit_type_table[t] : nullptr; }

typunitsdb* UnitTypeOf(const typunits& u) { return TypeRecord(u.type_index); }

bool TestPropUnb(const typunitsdb* type, int32_t n) {
  return kv_guard("Units", "TestPropUnb", false, [&] {
    if (!type) return false;
    if (n < 64) return flag(type, n);
    bool air = type->movement_class == move_air;
    switch (n) {
      case 1000:
        return (flag(type, 10) && !flag(type, 9)) || flag(type, 11);
      case 1005:
        return flag(type, 3) && !flag(type, 11) && !flag(type, 9);
      case 1007:
        return flag(type, 3) || flag(type, 4);
      case 1012:
        return flag(type, 17) || air || flag(type, 9) || flag(type, 8) ||
               IsRubbleName(kv_view(type->name));
      case 1014:
        return !flag(type, 17) && !flag(type, 8) && !air && !flag(type, 9);
      case 1024:
        return flag(type, 7) || flag(type, 20) || flag(type, 22) || flag(type, 26);
      default:
        return false;
    }
  });
}

bool TestProp(const typunits* unit, int32_t n) {
  if (!unit) return false;
  const typunits& u = *unit;
  const typunitsdb* t = UnitTypeOf(u);
  bool structure = flag(t, 0);
  switch (n) {
    case 4:
      return u.flag4_copy != 0;
    case 1001:
      return structure && !flag(t, 9) && !flag(t, 12) && !flag(t, 11) && !flag(t, 10) &&
             !u.flag4_copy;
    case 1002: {
      bool attack_mode = menus.mode_attack != 0;
      return ((!own(u) && IsEnemy(u.owner, game.current_player)) || attack_mode) &&
             (!flag(t, 3) || attack_mode) && !u.flag4_copy;
    }
    case 1003:
      return own(u);
    case 1004:
      return u.building && own(u) && (u.working || !structure);
    case 1006:
      return u.fired_upon == 0 && u.current_values.hits > 0;
    case 1008:
      return !((u.current_values.fuel < 1 || u.maximum_values.fuel < 1) &&
               u.maximum_values.fuel != 0 && !structure && game.rules.fuel);
    case 1009:
      return TestProp(unit, 1015) && !u.aiming;
    case 1010:
      return (u.armed || !structure) && !TestProp(unit, 1021);
    case 1011:
      return detected_by_other(u);
    case 1013:
      return TestProp(unit, 1022) && u.footprint_size == 2;
    case 1015:
      return t && t->weapon_kind != 0 && u.current_values.shots > 0 && u.current_values.ammo > 0 &&
             TestProp(unit, 1008) && !u.doomed && !TestProp(unit, 1017);
    case 1016:
      return u.altitude == 0;
    case 1017:
      return u.disabled_turns > 0;
    case 1018:
      return u.armed || !flag(t, 17);
    case 1019:
      return flag(t, 5) && (u.movement_class != move_amphibious || flag(t, 29));
    case 1020:
      return u.flag4_copy || flag(t, 17);
    case 1021:
      return TestProp(unit, 1019) && !TestProp(unit, 1011);
    case 1022:
      return !structure && (u.building || u.job_done);
    case 1023:
      return own(u) && upgrade_differs(u.type_index, u.version);
    case 1025:
      return own(u) && !u.in_transit && !u.job_done && !structure && !u.building &&
             !TestProp(unit, 1017) && !u.clearing && u.maximum_values.speed > 0 &&
             u.fired_upon == 0;
    case 1026:
      return !TestProp(unit, 1017) && !TestProp(unit, 1021) && own(u) && u.fired_upon == 0;
    default:
      return TestPropUnb(t, n);
  }
}

bool CheckUnitType(const typunitsdb& type) { return type.layer <= unit_layer_max; }

std::string UnitName(const typunits& unit) {
  return kv_guard("Units", "UnitName", std::string(), [&] {
    std::string name = kv_text(unit.own_name);
    if (name.empty())
      if (const typunitsdb* t = UnitTypeOf(unit)) name = kv_text(t->display_name);
    return name + " " + int_to_str(unit.serial);
  });
}
