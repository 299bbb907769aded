/*
 * Drives units along their paths, one cell at a time. CalcMoves runs pending orders and finds a
 * path for moving units that have no steps; SetMoves then takes each unit that is not between
 * cells and, by its MoveState, begins a step, pauses it or ends the journey. BeginStep marks the
 * unit as in transit, and SetMoves leaves it alone until that mark is gone. ReplanWaitingRoutes
 * searches again for units paused on their way. The path, step count and step index in the unit
 * record must agree, or the unit is stopped.
 */
#include "core/rules/movement.h"

#include <string>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/encounters.h"
#include "core/rules/move_spending.h"
#include "core/rules/passability.h"
#include "core/rules/path_search.h"
#include "core/rules/scan_fog.h"
#include "core/rules/tracks.h"

namespace {

constexpr uint8_t detected_now = 2;

void set_detected(typunits& u, int32_t player, uint8_t value) {
  if (player >= 0 && player < max_players) u.detected[player] = value;
}

bool detected_by_anyone(const typunits& u) {
  for (uint8_t d : u.detected)
    if (d > 0) return true;
  return false;
}

// A unit that cannot hide, or has been detected, may draw fire.
void expose_if_seen(typunits& u) {
  if (!TestProp(&u, code_can_hide) || detected_by_anyone(u)) u.exposed = 1;
}

// The body takes the new heading; the turret keeps its angle to the body.
void turn_to(typunits& u, uint8_t direction) {
  // The remainder can be negative in C++. Body 6, turret 0 and new heading 1 give -5, which
  // becomes 3: the turret stays two steps ahead of the body.
  int32_t turret = (direction - u.body_direction + u.turret_direction) % 8;
  u.turret_direction = static_cast<uint8_t>(turret < 0 ? turret + 8 : turret);
  u.body_direction = direction;
}

bool path_fits(const typunits& u) {
  return u.step_count >= 1 && static_cast<size_t>(u.step_count) == u.path.size();
}

// The step after the one the unit stands on, or null.
prec* next_step(typunits& u) {
  // Null on the last step as well, so callers need no separate test for arrival.
  if (!path_fits(u) || u.step_index < 0 || u.step_index + 1 >= u.step_count) return nullptr;
  return &u.path[u.step_index + 1];
}

int32_t pricing_class(const typunits& u) {
  return TestProp(&u, flag_surveyor) ? moveclass_surveyor : u.movement_class;
}

void stop_walking(int32_t id, typunits& u) {
  StopMoving(id, true);
  u.auto_survey = 0;
}

void calc_move(int32_t id) {
  if (!UnitOnMap(id)) return;
  if (game.units[id]->order_pending) {
    // An order may change the map's units, and search with its own grids.
    keep_path_grid(false);
    hooks.DoOrderProc(id);
    keep_path_grid(true);
  }
  // Tested again because the order just carried out may have taken the unit off the map.
  if (!UnitOnMap(id)) return;
  typunits& u = *game.units[id];
  // Moving with no steps is the sign that a path is wanted; a unit with steps keeps its path.
  if (!u.moving || u.step_count != 0) return;
  bool found = TestPas(u.destination_x, u.destination_y, id, false, pas_seen_units) &&
               CalcPath(u.x, u.y, u.destination_x, u.destination_y, near_target, pricing_class(u),
                        id, u.path, u.step_count);
  if (!found) stop_walking(id, u);
  u.step_index = 0;
}

// Unlike calc_move this does not stop the unit when its destination is closed: it stays moving
// with an empty path, and the next CalcMoves tries again or stops it.
void replan_route(int32_t id) {
  if (!UnitOnMap(id)) return;
  typunits& u = *game.units[id];
  if (!u.moving || !u.paused || u.in_transit || u.forced_exit) return;
  u.path.clear();
  u.step_count = 0;
  u.step_index = 0;
  if (TestPas(u.destination_x, u.destination_y, id, false, pas_seen_units))
    CalcPath(u.x, u.y, u.destination_x, u.destination_y, near_target, pricing_class(u), id, u.path,
             u.step_count);
}

void set_move(int32_t id) {
  if (!UnitOnMap(id)) return;
  const typunits& u = *game.units[id];
  if (!u.moving || u.in_transit || u.paused || u.step_count <= 0) return;
  // Mines are tried before the state is asked, so a unit that sets one off takes no further step
  // in this pass.
  if (MineTrap(id)) return;
  switch (MoveState(id)) {
    case move_enter:
      BeginStep(id);
      break;
    case move_wait:
      PausePath(id);
      break;
    case move_arrived:
      FinishPath(id);
      break;
  }
}

int32_t state_of(const typunits& u) {
  if (!path_fits(u) || u.step_index < 0 || u.step_index >= u.step_count) return move_undefined;
  // Arrival is settled before any cost, so a unit with no speed left can still finish.
  if (u.step_index == u.step_count - 1) return move_arrived;
  float cost = u.path[u.step_index + 1].cost;
  // Equal is enough, but 14 tenths do not pay for a diagonal step of 14.2.
  if (u.current_values.speed < cost) return move_wait;
  if (game.rules.fuel && u.maximum_values.fuel > 0 && u.current_values.fuel < cost)
    return move_wait;
  return move_enter;
}

// The first unit of the cell being entered: a hidden one that the mover's
// owner has not detected steps aside when it can (true: the mover tries
// again next frame); otherwise it is revealed and stopped.
bool occupant_steps_aside(typunits& u) {
  const aunu* list = CellList(u.next_cell_x, u.next_cell_y);
  if (!list || list->empty()) return false;
  int32_t b = list->front().unit_id;
  typunits* occupant = UnitRecord(b);
  if (!occupant) return false;
  bool undetected = u.owner < 0 || u.owner >= max_players || occupant->detected[u.owner] == 0;
  // Evade really moves the occupant, so it stands last, behind the tests that decide whether it
  // may be tried. An owner outside the player range counts as not having detected it.
  if (undetected && TestProp(occupant, code_can_hide) && Evade(b)) {
    u.in_transit = 0;
    return true;
  }
  set_detected(*occupant, u.owner, detected_now);
  occupant->exposed = 0;
  StopMoving(b, true);
  return false;
}

// The next cell is taken: a building unit just stops; another one stops and,
// unless another unit is about to arrive there, searches a new path.
void step_refused(int32_t unit, typunits& u, bool reserved) {
  if (u.building) {
    StopMoving(unit, false);
    return;
  }
  // The mover keeps its path here, so the same step is tried again.
  if (occupant_steps_aside(u)) return;
  StopMoving(unit, false);
  // Stays moving so that CalcMoves looks for a way round. With the cell reserved by another unit's
  // arrival, the mover stays stopped instead.
  if (!reserved) u.moving = 1;
}

void take_off(typunits& u) {
  if (u.altitude == 0) u.altitude = 1;
  u.descending = 0;
  u.exposed = 1;
}

void tell_watchers(int32_t unit, const typunits& u) {
  for (int32_t p = 0; p < game.player_count && p < max_players; ++p)
    if (p != u.owner && IsVisible(u.x, u.y, p, unit))
      AddUnitLogMsg(p, msg_seen_moved, unit, -1, -1, -1);
}

// Clears entries of players who do not detect the unit now and raises none. The owner's entry goes
// to 0 too, or his own unit would count as detected.
void forget_detection(int32_t unit, typunits& u) {
  for (int32_t p = 0; p < game.player_count && p < max_players; ++p)
    if (!DetectsUnitNow(u.x, u.y, p, unit)) u.detected[p] = 0;
  set_detected(u, u.owner, 0);
}

// An aircraft over a friendly landing pad starts to land.
void land_on_pad(int32_t unit) {
  if (!UnitOnMap(unit)) return;
  typunits& u = *game.units[unit];
  const aunu* list = CellList(u.x, u.y);
  if (u.movement_class != move_air || !list || list->size() < 2) return;
  // The second entry of the cell is taken as the pad, so a cell with a single entry has nothing to
  // land on.
  int32_t pad = (*list)[1].unit_id;
  if (TestProp(UnitRecord(pad), flag_landing_pad) && !UnitsEnemy(unit, pad)) u.descending = 1;
}

}  // namespace

// The searches of a pass over the unit table share their grid's common
// part: nothing but an order changes the map or its units meanwhile.
void CalcMoves() {
  keep_path_grid(true);
  kv_guard_void("Units", "CalcMoves", [] {
    for (int32_t id = 0; id < game.unit_slot_count; ++id) calc_move(id);
  });
  keep_path_grid(false);
}

void ReplanWaitingRoutes() {
  keep_path_grid(true);
  kv_guard_void("Units", "ReplanWaitingRoutes", [] {
    for (int32_t id = 0; id < game.unit_slot_count; ++id) replan_route(id);
  });
  keep_path_grid(false);
}

void SetMoves() {
  kv_guard_void("Units", "SetMoves", [] {
    for (int32_t id = 0; id < game.unit_slot_count; ++id) set_move(id);
  });
}

// Not a mere query: an undefined state is logged and the unit is stopped.
int32_t MoveState(int32_t unit) {
  return kv_guard("Units", "MoveState", move_undefined, [&] {
    typunits* u = UnitRecord(unit);
    if (!u) return move_undefined;
    int32_t state = state_of(*u);
    if (state != move_undefined) return state;
    LogErrorText("Units", "SetMoves", "The state is undefined: " + std::to_string(state));
    stop_walking(unit, *u);
    return state;
  });
}

void BeginStep(int32_t unit) {
  kv_guard_void("Units", "BeginStep", [&] {
    typunits* u = UnitRecord(unit);
    const prec* next = u ? next_step(*u) : nullptr;
    if (!next) return;
    // The heading for leaving a cell is stored with that cell, not with the next one.
    const prec& here = u->path[u->step_index];
    turn_to(*u, here.direction);
    u->next_cell_x = next->x;
    u->next_cell_y = next->y;
    bool reserved = about_to_block_pass(next->x, next->y, unit);
    bool free = TestPas(next->x, next->y, unit, false, pas_all_units);
    // A forced exit goes through even when the cell is taken or reserved. The unit has already
    // turned and its next cell is set, which step_refused relies on to find the occupant.
    if ((!free || reserved) && !u->forced_exit) {
      step_refused(unit, *u, reserved);
      return;
    }
    AddTrack(here.x, here.y, unit, u->body_direction, false);
    u->in_transit = 1;
    if (u->movement_class == move_air) take_off(*u);
    // Advanced when the step begins, so during the transit the index already names the cell being
    // entered.
    ++u->step_index;
    SpendMoves(unit, next->cost);
  });
}

void PausePath(int32_t unit) {
  kv_guard_void("Units", "PausePath", [&] {
    typunits* u = UnitRecord(unit);
    if (!u) return;
    sysrec.minimap_redraw = 1;
    expose_if_seen(*u);
    u->fired_upon = 0;
    prec* next = next_step(*u);
    // A cost up to this limit is a real price, so the unit waits for more points. A higher one is
    // a planning surcharge: if the cell is still closed the unit stops, otherwise the base cost
    // returns and the next SetMoves judges the step afresh.
    if (!next || next->cost <= priced_up_step) {
      u->paused = 1;
    } else if (!TestPas(next->x, next->y, unit, false, pas_all_units)) {
      StopMoving(unit, true);
    } else {
      next->cost = next->base_cost;
    }
  });
}

void FinishPath(int32_t unit) {
  kv_guard_void("Units", "FinishPath", [&] {
    typunits* u = UnitRecord(unit);
    if (!u) return;
    // The last heading is read before the unit is stopped, while the path is still known to fit.
    if (path_fits(*u)) turn_to(*u, u->path[u->step_count - 1].direction);
    StopMoving(unit, true);
    // Old sightings go before the exposure test, so a hidden unit that nobody detects any more
    // does not draw fire on arrival.
    forget_detection(unit, *u);
    expose_if_seen(*u);
    tell_watchers(unit, *u);
    // Comes after the unit's own bookkeeping because the order may remove it; land_on_pad
    // therefore looks the unit up again.
    hooks.DoOrderProc(unit);
    land_on_pad(unit);
  });
}
