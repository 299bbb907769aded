/*
 * Switches units on and off by testing what their domain can supply, reserving their needs and
 * giving them back. A start measures the five resources before it reserves any, and settles power
 * first because that step can still fail. A stop takes one of four routes, chosen by the building
 * and clearing flags, and the two routes for mobile workers take the unit off cells and scan
 * before its position changes. Resource numbers run from 1 while the need and resv arrays start at
 * 0, hence the r - 1 throughout.
 */
#include "core/rules/unit_power.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/build_cost.h"
#include "core/rules/construction.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/scan_fog.h"
#include "core/rules/unit_deletion.h"

namespace {

constexpr const char* tag = "Units";

using res_flags = std::array<bool, resource_count + 1>;  // [1..5]

// The translation of head, a blank, the words of the flagged resources joined
// by ", ", and ".".
std::string resource_list_text(const char* head, const res_flags& flagged) {
  std::string text = Translate(head) + " ";
  bool first = true;
  for (int32_t r = 1; r <= resource_count; ++r) {
    if (!flagged[r]) continue;
    if (!first) text += ", ";
    text += resource_word(r);
    first = false;
  }
  return text + ".";
}

// No other unit shares u's resource domain: a building not yet joined to the
// network.
bool joined_to_nothing(const typunits& u) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* v = OnMapRecord(id);
    if (v != nullptr && v != &u && v->domain == u.domain) return false;
  }
  return true;
}

// The power step of a start: true when the unit's power need is reserved.
bool reserve_power(int32_t id, typunits& u, bool power_ok, bool trial) {
  // With enough power at hand the need is simply reserved. Otherwise a structure asks twice with
  // idle producers allowed: first as a trial, which must leave 0 uncovered, then for real. Without
  // the trial flag the test uses the trial blocks as they stand.
  int32_t need = u.res.need[res_power - 1];
  if (power_ok) {
    takeres_reserve(id, res_power, need, false, -1, false);
    return true;
  }
  if (!UnitIsStructure(u)) return false;
  if (trial) copy_trial_blocks(u.domain);
  if (takeres_reserve(id, res_power, need, true, -1, true) != 0) return false;
  takeres_reserve(id, res_power, need, true, -1, false);
  return true;
}

bool start_body(int32_t id, bool trial) {
  typunits* u = OnMapRecord(id);
  if (u == nullptr || u->disabled_turns != 0) return false;
  if (UnitIsStructure(*u) && u->building && u->queue_length > 0 && !plan_build_step(id)) return false;
  // Raised before the measuring and reserving, so those calls see the unit as running; a failed
  // start takes it back below.
  u->working = 1;
  res_flags ok{};
  for (int32_t r = 1; r <= resource_count; ++r)
    ok[r] = get_rescount(id, r, rc_available, false) >= u->res.need[r - 1];
  // Power is left out because a shortage of it is not final: a structure needing 3 with 1
  // available still goes on to reserve_power, while a mobile unit fails there.
  bool result = ok[1] && ok[2] && ok[3] && ok[5];
  if (result) result = reserve_power(id, *u, ok[4], trial);
  if (result) {
    // Reserved only after power succeeded, so a refusal leaves none of these four to undo.
    for (int32_t r : {1, 2, 3, 5}) takeres_reserve(id, r, u->res.need[r - 1], false, -1, false);
    autolevel_res(id);
  }
  u->working = result ? 1 : 0;
  // Runs after a refused start too, since the working flag has changed either way; topic 0 becomes
  // 1 even then.
  if (TestProp(u, flag_research)) {
    if (u->research_topic == 0) u->research_topic = 1;
    CalcResearch();
  }
  if (!result) {
    res_flags missing{};
    for (int32_t r = 1; r <= resource_count; ++r) missing[r] = !ok[r];
    StatusMessage(resource_list_text("msg-not-enough", missing), 0, 1);
    const bool alone = UnitIsStructure(*u) && joined_to_nothing(*u);
    StatusMessage(Translate(alone ? "msg-lack-alone" : "msg-lack-start"), 0, 1);
  }
  return result;
}

bool stop_body(int32_t id, bool autolevel, bool force) {
  typunits* u = OnMapRecord(id);
  if (u == nullptr) return false;
  // Building is tested before clearing. The checks inside the chosen routine are already met here,
  // so the result is true without asking it.
  if (u->building) {
    if (UnitIsStructure(*u))
      stop_construction_building(id, autolevel);
    else
      stop_construction_unit(id);
    return true;
  }
  if (u->clearing) {
    stop_clearing(id);
    return true;
  }
  return stop_production(id, autolevel, force);
}

bool stop_factory(int32_t id, bool autolevel) {
  typunits* u = OnMapRecord(id);
  if (u == nullptr || !UnitIsStructure(*u)) return false;
  // The needs are given back before the materials need is zeroed, or the amount to release would
  // be lost. The building flag and the queue stay, so a later start can take the job up again.
  for (int32_t r = 1; r <= resource_count; ++r)
    if (u->res.need[r - 1] > 0) return_debt(id, r, u->res.need[r - 1]);
  if (autolevel) autolevel_res(id);
  u->res.need[res_materials - 1] = 0;
  u->working = 0;
  return true;
}

// Takes a unit off the cells with its scan, and puts it back afterwards.
void lift(int32_t id, typunits& u) {
  // Both calls work from the unit's current position, so lift must precede any change of x or y
  // and set_down must follow it.
  Subscan(id, u.owner, false);
  RemoveFromCells(u.x, u.y, id);
}
void set_down(int32_t id, typunits& u) {
  AddToCells(id);
  Addscan(id, u.owner);
  SortCell(u.x, u.y);
}

bool stop_constructor(int32_t id) {
  typunits* u = OnMapRecord(id);
  if (u == nullptr || UnitIsStructure(*u)) return false;
  lift(id, *u);
  if (u->building) {
    // The scaffold is dropped while the queue entry is still whole; its type name and the queue
    // length are cleared afterwards.
    if (u->queue_length > 0) {
      drop_site_scaffold(*u);
      kv_assign(u->build_queue[0].type_name, "");
    }
    // A builder on a 2 by 2 site goes back to its single work cell; on a smaller site it already
    // stands where it belongs.
    if (u->footprint_size == 2) {
      u->x = u->work_cell_x;
      u->y = u->work_cell_y;
    }
    u->footprint_size = 0;
    u->building = 0;
    u->queue_length = 0;
    u->build_value = 0;
    // No job, no materials per turn: a finished job and a loaded game agree.
    u->res.need[res_materials - 1] = 0;
  }
  u->pixel_offset_x = 0;
  u->pixel_offset_y = 0;
  u->job_done = 0;
  set_down(id, *u);
  return true;
}

bool stop_bulldozer(int32_t id) {
  typunits* u = OnMapRecord(id);
  if (u == nullptr || !u->clearing) return false;
  lift(id, *u);
  u->clearing = 0;
  // A negative id means there is no marker. The deletion does not cascade, so other units on the
  // marker's cell stay.
  if (u->marker_id >= 0) DeleteUnit(u->marker_id, false, false, true, false);
  u->footprint_size = 1;
  u->x = u->work_cell_x;
  u->y = u->work_cell_y;
  u->pixel_offset_x = 0;
  u->pixel_offset_y = 0;
  u->rubble_id = -1;
  set_down(id, *u);
  return true;
}

void release_needs(int32_t id, const typunits& u) {
  for (int32_t r = 1; r <= resource_count; ++r) return_debt(id, r, u.res.need[r - 1]);
}

// Moves what others had reserved from u to other producers; consumers still
// short are stopped.
void hand_over_reservations(int32_t id, typunits& u) {
  for (int32_t r = 1; r <= resource_count; ++r) {
    // Running producers are asked first, then idle ones may be started, with id excluded so the
    // unit being stopped is not switched on again. If 6 were reserved and running producers take
    // 4, the idle ones are asked for 2; what is still left after that goes to res_stop_lacking.
    int32_t left = takeres_reserve(id, r, u.res.resv[r - 1], false, -1, false);
    left = takeres_reserve(id, r, left, true, id, false);
    res_stop_lacking(id, r, left);
    u.res.resv[r - 1] = 0;
  }
}

bool stop_producer(int32_t id, bool autolevel, bool force) {
  typunits* u = OnMapRecord(id);
  if (u == nullptr) return false;
  bool gives = false;
  for (int16_t v : u->res.resv) gives = gives || v > 0;
  // Switched off before the measuring, so that availability is asked for with this unit not
  // running.
  u->working = 0;
  bool result = true;
  if (!gives) {
    release_needs(id, *u);
  } else {
    res_flags lacking{};
    bool any = false;
    for (int32_t r = 1; r <= resource_count; ++r) {
      // What is available must cover all that others draw from this unit: with 5 reserved, 5
      // elsewhere is enough and 3 is lacking.
      lacking[r] = get_rescount(id, r, rc_available, false) < u->res.resv[r - 1];
      any = any || lacking[r];
    }
    if (!any || force) {
      u->working = 0;
      release_needs(id, *u);
      hand_over_reservations(id, *u);
    } else {
      // No reservation has been touched yet, so restoring the flag is enough to undo the attempt.
      result = false;
      u->working = 1;
      StatusMessage(resource_list_text("msg-provides", lacking), 0, 1);
    }
  }
  // A unit that is not a structure counts as working whatever it does, as
  // its creation and a loaded game make it; switched off it stays so.
  if (!UnitIsStructure(*u)) u->working = 1;
  if (TestProp(u, flag_research)) CalcResearch();
  if (autolevel) autolevel_res(id);
  return result;
}

build_estimate estimate(int32_t builder, int32_t type, int32_t speed, int32_t held_back,
                        bool reverse, int32_t override_cost) {
  build_estimate out;
  typunits* u = OnMapRecord(builder);
  if (u == nullptr) return out;
  build_cost_rec bc = build_cost(builder, type);
  int32_t have = bc.have - held_back;
  // A structure plans with the fixed factory budget, which makes held_back irrelevant for it.
  if (UnitIsStructure(*u)) have = factory_budget;
  int32_t cost = override_cost != -1 ? override_cost : bc.cost;
  out.cost = cost;
  int32_t rate = u->maximum_values.prod;
  // Also protects the division below; the cost is already filled in, with 0 turns.
  if (rate < 1) return out;
  speed_plan plan = speed_mix(speed, cost, have, rate, reverse, false);
  if (plan.cost != 0) out.cost = plan.cost;
  // No plan for this speed: the turns are the cost over the rate, rounded up, so 10 at rate 4
  // gives 3 and 8 gives 2. The entry stays not affordable.
  if (plan.turns == 0) {
    out.turns = cost / rate + (cost % rate != 0 ? 1 : 0);
    return out;
  }
  out.turns = plan.turns;
  out.affordable = have >= plan.cost;
  return out;
}

}  // namespace

bool StartUnit(int32_t u, bool trial) {
  return kv_guard(tag, "StartUnit", false, [&] { return start_body(u, trial); });
}

bool StopUnit(int32_t u, bool autolevel, bool force) {
  return kv_guard(tag, "StopUnit", false, [&] { return stop_body(u, autolevel, force); });
}

// The four stop routines can be called directly as well as through StopUnit, so each one looks the
// unit up and repeats its own checks.
bool stop_construction_building(int32_t u, bool autolevel) {
  return kv_guard(tag, "stop_construction_building", false,
                  [&] { return stop_factory(u, autolevel); });
}

bool stop_construction_unit(int32_t u) {
  return kv_guard(tag, "stop_construction_unit", false, [&] { return stop_constructor(u); });
}

bool stop_clearing(int32_t u) {
  return kv_guard(tag, "stop_clearing", false, [&] { return stop_bulldozer(u); });
}

bool stop_production(int32_t u, bool autolevel, bool force) {
  return kv_guard(tag, "stop_production", false,
                  [&] { return stop_producer(u, autolevel, force); });
}

build_estimate build_menu_entry(int32_t builder, int32_t type, int32_t speed, int32_t held_back,
                                bool reverse, int32_t override_cost) {
  // The fallback is a default estimate: not affordable, 0 turns, cost 0.
  return kv_guard(tag, "build_menu_entry", build_estimate{}, [&] {
    return estimate(builder, type, speed, held_back, reverse, override_cost);
  });
}
