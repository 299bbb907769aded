#include "core/rules/targeting.h"

#include "core/model/cell_lists.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/rules/passability.h"

namespace {

constexpr const char* tag = "Units";

}  // namespace

void FaceCell(int32_t unit, int32_t x, int32_t y) {
  kv_guard_void(tag, "FaceCell", [&] {
    typunits* u = UnitRecord(unit);
    if (!u) return;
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
    return u && !(u->x == x && u->y == y) && TestProp(u, 1015);
  });
}

bool CanAttackUnit(int32_t unit, int32_t target) {
  return kv_guard(tag, "CanAttackUnit", false, [&] {
    if (!UnitOnMap(unit) || !UnitOnMap(target)) return false;
    return !UnitRecord(target)->doomed && FirePos(unit, target, false) &&
           TestProp(UnitRecord(unit), 1015);
  });
}
