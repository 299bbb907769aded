#include "core/rules/loading.h"

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"

namespace {

constexpr const char* tag = "Units";
constexpr int16_t step_tenths = 10;
constexpr int32_t kept_flag = 8;  // the fourth storage kind

// Room of capacity k: above 0 and above the stored count.
bool room(const typunits& c, int k) { return c.storage[k] > 0 && c.storage[k] > c.stored_count; }

bool fits(const typunits& c, const typunits& u) {
  bool kept = TestProp(&u, kept_flag);
  uint8_t mc = u.movement_class;
  if (room(c, 0) && !kept && mc < move_water_coast) return true;
  if (room(c, 1) && (mc == move_water_coast || mc == move_water)) return true;
  if (room(c, 2) && mc == move_air) return true;
  return kept && (room(c, 3) || (!TestProp(&c, 0) && room(c, 0)));
}

bool storable(int32_t carrier, int32_t unit) {
  if (carrier == unit || !UnitOnMap(carrier) || !UnitOnMap(unit)) return false;
  const typunits& c = *game.units[carrier];
  const typunits& u = *game.units[unit];
  if (TestProp(&c, 1017) || TestProp(&u, 1017) || !fits(c, u)) return false;
  if (UnitsEnemy(carrier, unit) || TestProp(&u, 0) || u.building || u.job_done) return false;
  return !(game.rules.unloading_flag_8 && u.current_values.speed < step_tenths);
}

bool unstorable(int32_t unit, int32_t x, int32_t y) {
  const typunits* u = UnitRecord(unit);
  if (!u || !UnitOnMap(u->carrier)) return false;
  bool air_carrier = game.units[u->carrier]->movement_class == move_air;
  if (!NextToUnit(x, y, u->carrier, air_carrier)) return false;
  return !(game.rules.unloading_flag_4 && u->current_values.speed < step_tenths);
}

}  // namespace

bool Storable(int32_t carrier, int32_t unit) {
  return kv_guard(tag, "Storable", false, [&] { return storable(carrier, unit); });
}

bool UnStorable(int32_t unit, int32_t x, int32_t y) {
  return kv_guard(tag, "UnStorable", false, [&] { return unstorable(unit, x, y); });
}
