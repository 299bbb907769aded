/*
 * Turns an attack on a unit or a cell into either an aim or a route with an attack order.
 * AttackUnit reduces its target to a cell, so what is stored is a position and not the target's
 * id. Permission is tested before anything on the unit changes.
 */
#include "core/rules/targeting.h"

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/orders.h"
#include "core/rules/passability.h"

namespace {

constexpr const char* tag = "Units";

bool attack_cell(int32_t unit, int32_t x, int32_t y, bool fire) {
  // CanAttackCell comes first because it proves that the record exists before aiming is read from
  // it.
  if (!CanAttackCell(unit, x, y) || UnitRecord(unit)->aiming) return false;
  // The turn and the closed menu come before the range decision, so they remain even when no route
  // is found.
  FaceCell(unit, x, y);
  menus.rmnu_open = 0;
  typunits& u = *UnitRecord(unit);
  if (fire && InWeaponRange(u, x, y)) {
    u.aiming = 1;
    u.exposed = 1;
    u.target_x = x;
    u.target_y = y;
    u.fire_phase = 0;
    return true;
  }
  // The structure test comes first, so no route is ever requested for a building.
  if (TestProp(&u, flag_structure) || !MoveUnitPath(unit, x, y, u.maximum_values.range))
    return false;
  u.order_kind = order_attack_cell;
  u.order_a = static_cast<uint32_t>(x);
  u.order_b = static_cast<uint32_t>(y);
  u.aiming = 0;
  u.paused = !fire;
  return true;
}

}  // namespace

bool InWeaponRange(const typunits& u, int32_t x, int32_t y) {
  // Squares are compared in 64 bits, without a root. With range 5, an offset of (3, 4) gives 25
  // and is inside, while (4, 4) gives 32 and is outside.
  int64_t dx = u.x - x, dy = u.y - y, r = u.maximum_values.range;
  return dx * dx + dy * dy <= r * r;
}

void FaceCell(int32_t unit, int32_t x, int32_t y) {
  kv_guard_void(tag, "FaceCell", [&] {
    typunits* u = UnitRecord(unit);
    if (!u) return;
    // The arguments go in pairs, target before unit: first both x values, then both y values.
    uint8_t d = Direction(x, u->x, y, u->y);
    const typunitsdb* t = UnitTypeOf(*u);
    if (t && t->turret_switch)
      u->turret_direction = d;
    else
      u->body_direction = d;
  });
}

bool CanAttackCell(int32_t unit, int32_t x, int32_t y) {
  return kv_guard(tag, "CanAttackCell", false, [&] {
    const typunits* u = UnitOnMap(unit) ? UnitRecord(unit) : nullptr;
    return u && !(u->x == x && u->y == y) && TestProp(u, code_able_to_fire);
  });
}

bool CanAttackUnit(int32_t unit, int32_t target) {
  return kv_guard(tag, "CanAttackUnit", false, [&] {
    if (!UnitOnMap(unit) || !UnitOnMap(target)) return false;
    return !UnitRecord(target)->doomed && FirePos(unit, target, false) &&
           TestProp(UnitRecord(unit), code_able_to_fire);
  });
}

bool AttackCell(int32_t unit, int32_t x, int32_t y, bool fire) {
  return kv_guard(tag, "AttackCell", false, [&] { return attack_cell(unit, x, y, fire); });
}

bool AttackUnit(int32_t unit, int32_t target, int32_t dx, int32_t dy, bool fire) {
  return kv_guard(tag, "AttackUnit", false, [&] {
    if (!CanAttackUnit(unit, target)) return false;
    const typunits& t = *UnitRecord(target);
    // The shifted cell is tested again by AttackCell, so an offset that lands on the attacker's
    // own cell is refused.
    return AttackCell(unit, t.x + dx, t.y + dy, fire);
  });
}
