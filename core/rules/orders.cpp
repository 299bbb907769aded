/*
 * Stores move orders in unit records and carries out the order a unit brings to the end of its
 * path. SetMoveOrder halts the unit and writes the destination and order; MoveUnitPath adds an
 * immediate path search, and MoveToUnit turns a target unit into its cell first. DoOrder later
 * marks the order pending, lets reaction fire be decided, then dispatches on the order kind to
 * loading, firing or service. The state between these calls lives in the unit record, which is
 * looked up afresh after calls that may remove the unit.
 */
#include "core/rules/orders.h"

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_table.h"
#include "core/rules/fire.h"
#include "core/rules/loading.h"
#include "core/rules/path_search.h"
#include "core/rules/service.h"
#include "core/rules/targeting.h"

namespace {

constexpr const char* tag = "Units";

// The unit to pick up still stands on the carrier's cell.
bool waiting_on_cell(const typunits& carrier, int32_t other) {
  const typunits* v = UnitRecord(other);
  return v && !v->stored && v->x == carrier.x && v->y == carrier.y;
}

// A constructor on its site or a bulldozer at its rubble stays there: a
// route would take it off the cells its work covers and leave the site's
// scaffolding behind.
bool bound_to_site(const typunits& u) { return TestProp(&u, code_mobile_at_work) || u.clearing; }

// The unit must exist, as its record is used unchecked. The operands are stored unsigned and cast
// back, so -1 survives the round trip. An order kind without a case, such as order_none, does
// nothing.
void run_order(int32_t unit) {
  const typunits& u = *UnitRecord(unit);
  int32_t a = static_cast<int32_t>(u.order_a), b = static_cast<int32_t>(u.order_b);
  switch (u.order_kind) {
    case order_pick_up:
      // Load takes the passenger first and the carrier second, so here the ordering unit comes
      // second and when boarding it comes first.
      if (waiting_on_cell(u, a)) Load(a, unit);
      break;
    case order_board:
      Load(unit, a);
      break;
    case order_attack_unit:
      AttackUnit(unit, a, 0, 0, true);
      break;
    case order_attack_cell:
      AttackCell(unit, a, b, true);
      break;
    case order_refuel:
      DoService(service_refuel, unit, a);
      break;
    case order_reload:
      DoService(service_reload, unit, a);
      break;
    case order_repair:
      DoService(service_repair, unit, a);
      break;
  }
}

void do_order(int32_t unit) {
  if (!UnitOnMap(unit)) return;
  sysrec.minimap_redraw = 1;
  // Set before DoFire, so that the early return for a unit under fire leaves the order marked for
  // another attempt.
  UnitRecord(unit)->order_pending = 1;
  DoFire();
  typunits* u = UnitRecord(unit);
  if (!u || u->fired_upon) return;
  run_order(unit);
  // The order itself may have removed the unit, so the old pointer is not used again.
  if (!(u = UnitRecord(unit))) return;
  u->order_kind = order_none;
  u->order_pending = 0;
  if (u->queue_length > 0 && !hooks.SetBuildProc(unit)) u->queue_length = 0;
}

}  // namespace

void SetMoveOrder(int32_t unit, int32_t x, int32_t y, bool preview, int32_t kind, int32_t a,
                  int32_t b) {
  kv_guard_void(tag, "SetMoveOrder", [&] {
    if (!UnitOnMap(unit)) return;
    StopMoving(unit, true);
    typunits& u = *UnitRecord(unit);
    u.destination_x = static_cast<int16_t>(x);
    u.destination_y = static_cast<int16_t>(y);
    if (preview) u.body_direction = Direction(x, u.x, y, u.y);
    u.order_kind = kind;
    u.order_a = static_cast<uint32_t>(a);
    u.order_b = static_cast<uint32_t>(b);
    u.paused = preview;
    // Compared after the narrowing to 16 bits. A unit at (5, 5) ordered to (5, 5) does not count
    // as moving.
    u.moving = u.destination_x != u.x || u.destination_y != u.y;
    u.braking = 0;
    u.pixel_speed = 0;
    u.exposed = 1;
    u.auto_survey = 0;
    menus.rmnu_open = 0;
    menus.mode_move = 0;
    menus.mode_attack = 0;
  });
}

bool MoveUnitPath(int32_t unit, int32_t x, int32_t y, int32_t near) {
  return kv_guard(tag, "MoveUnitPath", false, [&] {
    // Tested before SetMoveOrder, which would already have stopped the unit and overwritten its
    // order.
    if (!UnitOnMap(unit) || bound_to_site(*UnitRecord(unit))) return false;
    SetMoveOrder(unit, x, y, false, order_none, 0, 0);
    typunits& u = *UnitRecord(unit);
    // The destination fields are passed by reference, so the search can replace them with the goal
    // cell it reached. The path and step count are written only on success.
    if (CalcPath(u.x, u.y, u.destination_x, u.destination_y, near, u.movement_class, unit, u.path,
                 u.step_count))
      return true;
    StopMoving(unit, true);
    return false;
  });
}

bool MoveToUnit(int32_t unit, int32_t other, int32_t near) {
  return kv_guard(tag, "MoveToUnit", false, [&] {
    if (!UnitOnMap(unit) || !UnitOnMap(other)) return false;
    const typunits& o = *UnitRecord(other);
    return MoveUnitPath(unit, o.x, o.y, near);
  });
}

void DoOrder(int32_t unit) { kv_guard_void(tag, "DoOrder", [&] { do_order(unit); }); }
