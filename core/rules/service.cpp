/*
 * Serves one unit from another in two stages. A mobile supplier that is not beside its receiver
 * only gets a route and an order that names the receiver; otherwise the pair is tested and the
 * receiver's current values are raised. Resources are drawn through takeres one unit at a time, so
 * a value rises only after its unit has been paid for. The supplier's own stock then decides
 * whether the input mode in the shared menus record stays on.
 */
#include "core/rules/service.h"

#include <algorithm>
#include <limits>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/orders.h"
#include "core/rules/passability.h"
#include "core/rules/resource_domains.h"
#include "foundation/text/rounding.h"

namespace {

constexpr const char* tag = "Units";
// Units of the receiver's maximum value that one unit of stock buys, per
// unit of its maximum cost (repair) or speed (refuel).
constexpr double service_step_factor = 4.0;

// Heights that let a serve b.
bool heights_suit(const typunits& a, const typunits& b) {
  // An aircraft at altitude 0 counts as a ground unit here, so a landed one can serve a tank but
  // not an aircraft in flight.
  bool a_flies = UnitIsAir(a) && a.altitude > 0, b_flies = UnitIsAir(b) && b.altitude > 0;
  if (UnitIsAir(a) && UnitIsAir(b) && a_flies && b_flies) return true;
  if (UnitIsAir(a) && !a_flies && !b_flies) return true;
  return !UnitIsAir(a) && !b_flies;
}

// Current fuel is kept in tenths of the maximum's unit: a maximum of 60 means a full tank of 600.
int32_t full_fuel(const typunits& b) { return 10 * b.maximum_values.fuel; }

bool receiver_needs(const typunits& b, int32_t kind) {
  const parstyp& cur = b.current_values;
  const parstyp& max = b.maximum_values;
  switch (kind) {
    case service_reload:
      return max.ammo >= 1 && cur.ammo < max.ammo;
    case service_repair:
      return max.hits >= 1 && cur.hits < max.hits;
    case service_refuel:
      return max.fuel >= 1 && cur.fuel < full_fuel(b);
  }
  return false;
}

// Resource numbers start at 1 and the stock array at 0, so res must be a valid resource number.
int32_t stock_of(const typunits& a, int32_t res) { return a.res.stock[res - 1]; }

int32_t supply_resource(int32_t kind) {
  return kind == service_refuel ? res_fuel : res_materials;
}

bool can_service(int32_t supplier, int32_t receiver, int32_t kind) {
  const typunits* a = UnitRecord(supplier);
  const typunits* b = UnitRecord(receiver);
  if (!a || !b || IsEnemy(a->owner, b->owner) || !heights_suit(*a, *b)) return false;
  // Need and stock do not matter for a mere meeting, so this answer comes before both tests.
  if (kind <= 0) return true;
  if (kind > service_refuel || !receiver_needs(*b, kind)) return false;
  // A network supplier passes with an empty stock of its own, because its domain may still pay;
  // takeres settles that when the service runs.
  return TestProp(a, flag_network) || stock_of(*a, supply_resource(kind)) >= 1;
}

// The sum arrives in 64 bits and is cut to the cap before it is narrowed, so a large step cannot
// wrap an int16_t value.
int16_t capped(int64_t v, int64_t cap) {
  return static_cast<int16_t>(std::min({v, cap, int64_t{std::numeric_limits<int16_t>::max()}}));
}

// The value rises by step per unit of res taken until it reaches cap; a
// step of 0 or less takes nothing.
void fill_in_steps(int32_t supplier, int32_t res, int16_t& value, int32_t cap, int32_t step) {
  // Without this exit the value would never reach cap and the loop would drain the stock for
  // nothing.
  if (step <= 0) return;
  // A cap above the int16_t maximum could never be reached either, so it is lowered to a value
  // that ends the loop.
  cap = std::min<int32_t>(cap, std::numeric_limits<int16_t>::max());
  while (value < cap && takeres(supplier, res, 1, false)) value = capped(value + step, cap);
}

// Round(max / per * 4.0); 0 when per is 0 or less.
int32_t service_step(int32_t max, int32_t per) {
  // With 100 hits and cost 30 the step is 100 / 30 * 4 = 13.33, rounded to 13. From 50 hits the
  // repair then runs 63, 76, 89, 100 and takes four units, the last one cut at the maximum.
  return per > 0 ? round_even32(double(max) / per * service_step_factor) : 0;
}

void serve(int32_t kind, int32_t supplier, typunits& b) {
  parstyp& cur = b.current_values;
  const parstyp& max = b.maximum_values;
  switch (kind) {
    case service_reload:
      // One unit of materials fills the whole magazine, however many rounds are absent.
      if (takeres(supplier, res_materials, 1, false)) cur.ammo = max.ammo;
      if (stock_of(*UnitRecord(supplier), res_materials) < 1) menus.mode_reload = 0;
      return;
    case service_repair:
      fill_in_steps(supplier, res_materials, cur.hits, max.hits, service_step(max.hits, max.cost));
      if (stock_of(*UnitRecord(supplier), res_materials) < 1) menus.mode_repair = 0;
      return;
    case service_refuel:
      if (!game.rules.expensive_fuel) {
        if (takeres(supplier, res_fuel, 1, false)) cur.fuel = capped(full_fuel(b), full_fuel(b));
      } else {
        // The step is rounded first and then turned into tenths. Fuel 60 and speed 12 give 20, so
        // 200 tenths per unit, and an empty tank of 600 takes three units.
        int32_t step = service_step(max.fuel, max.speed) * 10;
        fill_in_steps(supplier, res_fuel, cur.fuel, full_fuel(b), step);
      }
      if (stock_of(*UnitRecord(supplier), res_fuel) < 1) menus.mode_refuel = 0;
      return;
  }
}

int32_t order_for(int32_t kind) {
  switch (kind) {
    case service_reload:
      return order_reload;
    case service_repair:
      return order_repair;
    case service_refuel:
      return order_refuel;
  }
  return order_none;
}

void do_service(int32_t kind, int32_t supplier, int32_t receiver) {
  // The receiver need only exist, since one stored in a carrier is served too, while the supplier
  // must stand on the map.
  if (!UnitOnMap(supplier) || !UnitExists(receiver)) return;
  typunits& a = *UnitRecord(supplier);
  typunits& b = *UnitRecord(receiver);
  if (!b.stored && supplier != receiver && !TestProp(&a, flag_structure) &&
      !UnitsAdjacent(supplier, receiver)) {
    // The order is written only when a route was found, so a failed move leaves no service order
    // from here.
    if (MoveToUnit(supplier, receiver, b.size)) {
      a.order_kind = order_for(kind);
      a.order_a = static_cast<uint32_t>(receiver);
    }
    return;
  }
  // A kind of 0 or less can pass CanService but matches no case in serve, so nothing is taken or
  // changed.
  if ((are_linked(supplier, receiver, false) || b.stored) && CanService(supplier, receiver, kind))
    serve(kind, supplier, b);
}

}  // namespace

bool CanService(int32_t supplier, int32_t receiver, int32_t kind) {
  return kv_guard(tag, "CanService", false, [&] { return can_service(supplier, receiver, kind); });
}

void DoService(int32_t kind, int32_t supplier, int32_t receiver) {
  kv_guard_void(tag, "DoService", [&] { do_service(kind, supplier, receiver); });
}
