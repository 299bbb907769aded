/*
 * Moves units into and out of carriers while keeping the map, the stored flag, the carrier id and
 * the carrier's count in agreement. Storable and UnStorable answer whether an operation is
 * allowed; Load and Unload ask them first and change nothing until the tests have passed. Moves
 * are charged while the unit counts as being on the map, since SpendMoves ignores stored units.
 */
#include "core/rules/loading.h"

#include <algorithm>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/encounters.h"
#include "core/rules/move_spending.h"
#include "core/rules/orders.h"
#include "core/rules/passability.h"
#include "core/rules/scan_fog.h"

namespace {

constexpr const char* tag = "Units";
constexpr int16_t step_tenths = 10;

// Room of capacity k: above 0 and above the stored count.
bool room(const typunits& c, int k) { return c.storage[k] > 0 && c.storage[k] > c.stored_count; }

// One count serves all capacities. With room 4 for land units and 2 for small objects, a carrier
// holding 3 has no small-object room left, yet a mobile one still takes a small object in its land
// room, while a structure refuses it.
bool fits(const typunits& c, const typunits& u) {
  bool kept = TestProp(&u, flag_small_object);
  uint8_t mc = u.movement_class;
  if (room(c, 0) && !kept && mc < move_water_coast) return true;
  if (room(c, 1) && (mc == move_water_coast || mc == move_water)) return true;
  if (room(c, 2) && mc == move_air) return true;
  return kept && (room(c, 3) || (!TestProp(&c, flag_structure) && room(c, 0)));
}

bool storable(int32_t carrier, int32_t unit) {
  if (carrier == unit || !UnitOnMap(carrier) || !UnitOnMap(unit)) return false;
  const typunits& c = *game.units[carrier];
  const typunits& u = *game.units[unit];
  if (TestProp(&c, code_disabled) || TestProp(&u, code_disabled) || !fits(c, u)) return false;
  if (UnitsEnemy(carrier, unit) || TestProp(&u, flag_structure) || u.building || u.job_done)
    return false;
  return !(game.rules.unloading_flag_8 && u.current_values.speed < step_tenths);
}

// Leaves open whether the cell is free and whether the unit is stored at all; unload tests both.
// The carrier must be on the map, so nothing leaves a carrier that is itself stored.
bool unstorable(int32_t unit, int32_t x, int32_t y) {
  const typunits* u = UnitRecord(unit);
  if (!u || !UnitOnMap(u->carrier)) return false;
  bool air_carrier = game.units[u->carrier]->movement_class == move_air;
  if (!NextToUnit(x, y, u->carrier, air_carrier)) return false;
  return !(game.rules.unloading_flag_4 && u->current_values.speed < step_tenths);
}

// Spends the step that the loading and unloading bits charge.
void spend_step(int32_t unit) {
  // Takes what is left when that is less than a step, so speed cannot go below zero.
  int16_t speed = game.units[unit]->current_values.speed;
  SpendMoves(unit, static_cast<float>(std::min(speed, step_tenths)));
}

int32_t total_capacity(const typunits& c) {
  int32_t n = 0;
  for (int16_t k : c.storage) n += k;
  return n;
}

bool load(int32_t unit, int32_t carrier) {
  if (!UnitOnMap(unit) || !UnitOnMap(carrier) || !Storable(carrier, unit)) return false;
  typunits& u = *game.units[unit];
  typunits& c = *game.units[carrier];
  // This minimum holds even when the loading bit charges nothing.
  if (c.movement_class != move_air && u.current_values.speed < step_tenths) return false;
  // Must come before the unit is marked stored, or the step would not be charged.
  if (game.rules.unloading_flag_8) spend_step(unit);
  MoveUnitTo(unit, c.x, c.y, -1);
  u.stored = 1;
  u.carrier = carrier;
  ++c.stored_count;
  u.exposed = 0;
  u.auto_survey = 0;
  StopMoving(unit, true);
  if (u.movement_class == move_air) u.altitude = 0;
  ReselectUnit(unit, carrier);
  c.exposed = 1;
  // Loading mode ends when the count reaches the sum of all capacities.
  if (menus.mode_getin && c.stored_count >= total_capacity(c)) menus.mode_getin = 0;
  return true;
}

bool unload(int32_t unit, int32_t x, int32_t y) {
  typunits* u = UnitRecord(unit);
  if (!u || !TestPas(x, y, unit, false, pas_all_units) || !u->stored || !UnStorable(unit, x, y))
    return false;
  // Kept in a local because the unit's own link is cleared before the carrier is last needed.
  const int32_t carrier = u->carrier;
  typunits& c = *game.units[carrier];
  u->stored = 0;
  u->carrier = -1;
  if (c.stored_count > 0) --c.stored_count;
  u->x = static_cast<int16_t>(x);
  u->y = static_cast<int16_t>(y);
  u->exposed = 1;
  c.exposed = 1;
  SetMoveOrder(unit, x, y, false, order_none, 0, 0);
  // Charged before the two bits below: SpendMoves works out the shots anew from the speed left and
  // would undo an earlier zero.
  if (game.rules.unloading_flag_4) spend_step(unit);
  if (game.rules.unloading_flag_1) u->current_values.shots = 0;
  if (game.rules.unloading_flag_2) u->current_values.speed = 0;
  MoveUnitTo(unit, x, y, 1);
  if (c.movement_class != move_air) ReselectUnit(carrier, unit);
  if (u->movement_class == move_air) {
    u->descending = 0;
    u->altitude = 1;
  }
  // Comes after the unit has entered the cell, since the trap looks through the list of the cell
  // the unit stands in.
  MineTrap(unit);
  return true;
}

}  // namespace

bool Storable(int32_t carrier, int32_t unit) {
  return kv_guard(tag, "Storable", false, [&] { return storable(carrier, unit); });
}

bool UnStorable(int32_t unit, int32_t x, int32_t y) {
  return kv_guard(tag, "UnStorable", false, [&] { return unstorable(unit, x, y); });
}

bool Load(int32_t unit, int32_t carrier) {
  return kv_guard(tag, "Load", false, [&] { return load(unit, carrier); });
}

bool Unload(int32_t unit, int32_t x, int32_t y) {
  return kv_guard(tag, "Unload", false, [&] { return unload(unit, x, y); });
}
