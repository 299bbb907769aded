/*
 * Plays out the end of doomed units, one tick at a time. DoBlast hands every doomed slot to blast,
 * which adds the frame time to the unit's timer, runs halfway once half the blast time is reached
 * and deletes the unit at the full time. Halfway can doom further units, and the doomed flag in
 * the unit table carries the chain on: a victim with a higher id starts its blast in the same
 * pass, one with a lower id in the next tick.
 */
#include "core/rules/explosions.h"

#include <algorithm>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/rubble.h"
#include "core/rules/unit_deletion.h"

namespace {

int32_t blast_size(const typunits& u) { return u.size + (TestProp(&u, code_big_site) ? 1 : 0); }

// w's top-left cell lies in the footprint of a unit of that effective size
// at (x, y): the one cell, or the 2x2 block.
bool in_footprint(const typunits& w, int32_t x, int32_t y, int32_t size) {
  // Sizes above 2 still cover 2x2: a size 2 builder on a big site has effective size 3 and blasts
  // for 3.3 seconds, yet reaches no further cell.
  int32_t extent = std::clamp(size, 1, 2);
  return w.x >= x && w.x < x + extent && w.y >= y && w.y < y + extent;
}

// The units of the footprint other than the doomed one, by id.
template <class F>
void for_footprint(int32_t id, int32_t size, F&& act) {
  const typunits& d = *UnitRecord(id);
  // The position is copied first because act may delete units while the loop runs.
  int32_t x = d.x, y = d.y;
  for (int32_t w = 0; w < game.unit_slot_count; ++w) {
    typunits* u = UnitOnMap(w) ? UnitRecord(w) : nullptr;
    if (u && w != id && in_footprint(*u, x, y, size)) act(w, *u);
  }
}

// A falling structure or vehicle deletes what stands under it; a landing
// pad also dooms the aircraft parked on it.
void crush(int32_t id, int32_t size) {
  const typunits& d = *UnitRecord(id);
  if (TestProp(&d, code_leaves_no_rubble)) return;
  bool pad = TestProp(&d, flag_landing_pad);
  for_footprint(id, size, [&](int32_t w, typunits& u) {
    bool air = u.movement_class == move_air;
    if (!air && TestProp(&u, code_leaves_no_rubble)) return;
    if (!air) {
      DeleteUnit(w, false, !u.flag4_copy, true, false);
    } else if (pad && u.altitude == 0) {
      u.doomed = 1;
      AddUnitLogMsg(u.owner, msg_unit_destroyed, w, -1, -1, -1);
    }
  });
}

void mine_blast(int32_t id, int32_t size) {
  const typunits& mine = *UnitRecord(id);
  if (!TestProp(&mine, flag_explosive)) return;
  int32_t attack = mine.maximum_values.attack;
  for_footprint(id, size, [&](int32_t w, typunits& u) {
    if (TestProp(&u, code_leaves_no_rubble) && !TestProp(&u, flag_small_object)) return;
    // Attack 20 against armor 6 takes 14 hits; armor of 20 or more still lets 1 through.
    int32_t loss = std::max(1, attack - u.maximum_values.armor);
    int32_t hits = std::max(0, u.current_values.hits - loss);
    u.current_values.hits = static_cast<int16_t>(hits);
    if (hits >= 1) return;
    u.doomed = 1;
    AddUnitLogMsg(u.owner, msg_unit_destroyed, w, id, -1, -1);
  });
}

// Called for stored units too, so cargo that itself carries units dooms them in its own halfway
// step. Cargo takes the carrier's cell but stays stored, which keeps it from crushing or leaving
// rubble there.
void doom_cargo(int32_t id) {
  const typunits& c = *UnitRecord(id);
  for (int32_t v = 0; v < game.unit_slot_count; ++v) {
    typunits* u = UnitRecord(v);
    if (!u || v == id || u->carrier != id) continue;
    u->doomed = 1;
    u->x = c.x;
    u->y = c.y;
    AddUnitLogMsg(u->owner, msg_unit_destroyed, v, id, -1, -1);
  }
}

void halfway(int32_t id, int32_t size) {
  DropFromSelections(id);
  typunits& u = *UnitRecord(id);
  u.working = 0;
  u.body_direction = blast_done_direction;
  u.turret_direction = blast_done_direction;
  if (!u.stored) {
    crush(id, size);
    mine_blast(id, size);
    LeaveRubble(id, size);
  }
  doom_cargo(id);
}

void blast(int32_t id) {
  typunits& u = *UnitRecord(id);
  typunitsdb* t = UnitTypeOf(u);
  int32_t size = blast_size(u);
  if (u.movement_class == move_air) u.descending = 1;
  if (u.blast_timer == 0 && t) t->blast_time = size * blast_seconds_per_cell;
  u.blast_timer += sysrec.frame_time;
  u.detected.fill(2);
  double total = t ? t->blast_time : 0.0;
  // Tested before the full time, so one long frame still runs the halfway effects ahead of the
  // deletion. Without a type record the total is 0 and both happen in the first call.
  if (u.blast_timer >= total / 2 && u.body_direction != blast_done_direction) halfway(id, size);
  if (u.blast_timer < total) return;
  u.doomed = 0;
  u.blast_timer = 0;
  bool small = TestProp(&u, code_leaves_no_rubble) || u.stored;
  DeleteUnit(id, !small, true, small, false);
}

}  // namespace

void DoBlast() {
  kv_guard_void("Units", "DoBlast", [] {
    for (int32_t id = 0; id < game.unit_slot_count; ++id) {
      const typunits* u = UnitRecord(id);
      if (u && u->doomed) blast(id);
    }
  });
}
