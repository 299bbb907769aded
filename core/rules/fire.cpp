/*
 * Carries shots from aiming to damage. DoFire scans the unit table by id: units without a shot may
 * draw reaction fire through DoAFire, and the first unit with one has its shot advanced by
 * advance_shot, which ends the scan. The aiming flag, target cell and phase in the unit record
 * hold the shot between calls, so DoAFire merely fills them in and later DoFire calls do the rest.
 * In the last phase impact spreads the attack over the area with AreaDamage, and HitCell picks one
 * victim per cell.
 */
#include "core/rules/fire.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/passability.h"
#include "core/rules/scan_fog.h"
#include "core/rules/targeting.h"
#include "foundation/text/rounding.h"

namespace {

constexpr const char* tag = "Units";

// A 16-bit unit value from a wider result, saturated at lo and the top.
int16_t to_value(int64_t v, int64_t lo) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, lo, std::numeric_limits<int16_t>::max()));
}

// A target column of -1 means no target, as end_shot leaves it; a type without shots is skipped,
// so it cannot hold up the scan.
bool has_shot(const typunits& u) {
  return u.aiming && u.target_x != -1 && u.maximum_values.shots != 0;
}

// Every player who sees the exposed unit may answer; one with no shooter
// ends the exposure.
void consider_reaction(int32_t id) {
  typunits& u = *UnitRecord(id);
  if (!u.exposed || !TestProp(&u, code_unhurt_by_fire)) return;
  for (int32_t p = 0; PlayerInGame(p); ++p) {
    if (p == u.owner || !IsVisible(u.x, u.y, p, id)) continue;
    // The loop goes on after an answer, so several players can open fire on the same unit in one
    // call.
    if (DoAFire(id, p))
      u.fired_upon = 1;
    else
      u.exposed = 0;
  }
}

// Both rules must be on and the unit must have a tank; then 4 tenths of fuel are too few and 5 are
// enough.
bool out_of_fuel(const typunits& u) {
  return game.rules.firing_uses_fuel && game.rules.fuel && u.maximum_values.fuel > 0 &&
         u.current_values.fuel < fire_fuel_need;
}

void end_shot(typunits& u) {
  u.aiming = 0;
  u.target_x = -1;
  u.target_y = -1;
}

// The area around the target (clipped to the map), then the target cell.
void impact(int32_t id) {
  const typunits& u = *UnitRecord(id);
  int32_t a = u.maximum_values.attack, r = u.maximum_values.area;
  // The loops below clip the offsets to the map: with radius 2 and target column 1, dx starts at
  // -1.
  int32_t tx = u.target_x, ty = u.target_y;
  if (r > 0)
    for (int32_t dx = std::max(-r, -tx); dx <= std::min(r, game.map_width - 1 - tx); ++dx)
      for (int32_t dy = std::max(-r, -ty); dy <= std::min(r, game.map_height - 1 - ty); ++dy)
        if (dx != 0 || dy != 0) HitCell(tx + dx, ty + dy, id, AreaDamage(dx, dy, r, a), false);
  // The target cell is left out of the loops and hit with main set, so a shot is paid for once
  // however many cells its area covers.
  HitCell(tx, ty, id, a, true);
}

// A shot dropped for lack of fuel leaves the units at its target as a shot
// that hit would: no longer marked as fired upon, so they take orders again.
void release_target(const typunits& u) {
  if (const aunu* list = CellList(u.target_x, u.target_y))
    for (const unutyp& e : *list)
      if (typunits* t = UnitRecord(e.unit_id)) t->fired_upon = 0;
}

void advance_shot(int32_t id) {
  typunits& u = *UnitRecord(id);
  // Tested before each phase, so a shot that has already been revealed can still be dropped.
  if (out_of_fuel(u)) {
    u.current_values.shots = 0;
    // Reads the target cell, so it must run before end_shot clears it.
    release_target(u);
    end_shot(u);
    return;
  }
  switch (u.fire_phase) {
    case 0:
      u.fire_phase = 1;
      u.fire_timer = 0;
      u.detected.fill(2);
      return;
    case 1: {
      const typunitsdb* t = UnitTypeOf(u);
      // The fire time counts from the first frame that shows the shot, so
      // that a frame longer than the fire time still shows it once.
      if (u.firing) u.fire_timer += sysrec.frame_time;
      u.firing = 1;
      // With a fire time of 0.5 and frames of 0.2 seconds the timer reads 0, 0.2, 0.4 and 0.6, so
      // the fourth call ends the phase and the impact follows in the next one.
      if (u.fire_timer >= (t ? t->fire_time : 0.0)) {
        u.firing = 0;
        u.fire_phase = 2;
      }
      return;
    }
    case 2:
      impact(id);
      end_shot(*UnitRecord(id));
      UnitRecord(id)->fire_phase = 0;
      return;
    default:  // a phase no shot reaches: start the shot again
      u.fire_phase = 0;
  }
}

void damage_unit(int32_t attacker, int32_t target, int32_t damage) {
  typunits& a = *UnitRecord(attacker);
  typunits& t = *UnitRecord(target);
  // Halving comes before armor: 20 damage halved to 10 against armor 7 costs 3 hits, while taking
  // the armor off first would leave 6.
  int32_t d = HalfDamage(attacker, target, damage);
  const typunitsdb* at = UnitTypeOf(a);
  if (at && at->turret_switch) a.turret_direction = Direction(t.x, a.x, t.y, a.y);
  int64_t loss = d > t.maximum_values.armor ? int64_t{d} - t.maximum_values.armor : 1;
  // Hits may drop below zero here, so destruction is tested as less than 1, not as equal to 0.
  t.current_values.hits = to_value(t.current_values.hits - loss, std::numeric_limits<int16_t>::min());
  bool destroyed = t.current_values.hits < 1;
  uint8_t kind = destroyed ? msg_unit_destroyed : msg_attacked;
  AddUnitLogMsg(t.owner, kind, target, attacker, -1, -1);
  // The current player gets no message for his own hits, and a hit on the attacker's own side is
  // logged once.
  if (a.owner != game.current_player && a.owner != t.owner)
    AddUnitLogMsg(a.owner, kind, target, attacker, -1, -1);
  if (destroyed) t.doomed = 1;
  if (a.owner >= 0 && a.owner < max_players) t.detected[a.owner] = 2;
  t.hit = 1;
  t.fired_upon = 0;
}

void spend_shot(typunits& a) {
  if (sysrec.realtime_debug) return;
  parstyp& cur = a.current_values;
  const parstyp& max = a.maximum_values;
  cur.ammo = to_value(cur.ammo - 1, 0);
  cur.shots = to_value(cur.shots - 1, 0);
  const typunitsdb* t = UnitTypeOf(a);
  bool independent = t && t->independent_fire_switch;
  // Maximum speed counts whole points and current speed tenths, hence the factor 10: speed 8 with
  // 2 shots costs 40 tenths a shot. SpendMoves derives shots from speed by the same ratio, which
  // keeps the two in step.
  int64_t slow = independent || max.shots <= 0 ? 0 : int64_t{10} * max.speed / max.shots;
  cur.speed = to_value(cur.speed - slow, 0);
}

}  // namespace

void DoFire() {
  kv_guard_void(tag, "DoFire", [] {
    for (int32_t id = 0; id < game.unit_slot_count; ++id) {
      if (!UnitOnMap(id)) continue;
      if (!has_shot(*UnitRecord(id))) {
        // A reaction started here can set a unit with a higher id aiming, which this same scan may
        // then reach; a shooter with a lower id waits for the next call.
        consider_reaction(id);
        continue;
      }
      advance_shot(id);
      // Leaving here makes shots play one after another; units with higher ids are not looked at
      // until this shot is over.
      return;
    }
  });
}

bool DoAFire(int32_t u, int32_t p) {
  return kv_guard(tag, "DoAFire", false, [&] {
    const typunits* target = UnitOnMap(u) ? UnitRecord(u) : nullptr;
    if (!target || p == -1 || p == game.current_player || target->in_transit ||
        !IsEnemy(p, target->owner) || TestProp(target, code_not_attacked))
      return false;
    for (int32_t v = 0; v < game.unit_slot_count; ++v) {
      typunits* w = UnitOnMap(v) ? UnitRecord(v) : nullptr;
      if (!w || w->owner != p || !TestProp(w, code_ready_to_fire) || !TestProp(w, code_guards))
        continue;
      int64_t dx = target->x - w->x, dy = target->y - w->y, r = w->maximum_values.range;
      // Squares are compared in 64 bits and the edge counts as in range: an offset of 3 and 4
      // gives 25, which range 5 just reaches.
      if (dx * dx + dy * dy > r * r || !FirePos(v, u, false)) continue;
      FaceCell(v, target->x, target->y);
      w->aiming = 1;
      w->target_x = target->x;
      w->target_y = target->y;
      w->fire_phase = 0;
      // Firing exposes the shooter as well, so it can draw reaction fire in turn.
      w->exposed = 1;
      return true;
    }
    return false;
  });
}

void HitCell(int32_t x, int32_t y, int32_t attacker, int32_t damage, bool main) {
  kv_guard_void(tag, "HitCell", [&] {
    if (!OnMap(x, y) || damage == 0 || !UnitOnMap(attacker)) return;
    int32_t target = -1;
    if (const aunu* list = CellList(x, y))
      for (const unutyp& e : *list)
        if (CanAttackUnit(attacker, e.unit_id)) {
          target = e.unit_id;
          break;
        }
    if (target != -1) damage_unit(attacker, target, damage);
    // The main cell costs the attacker its shot even when nothing there could be attacked.
    if (main) spend_shot(*UnitRecord(attacker));
    CreateUnit("utilhit", x, y, UnitRecord(attacker)->owner, false);
  });
}

int32_t AreaDamage(int32_t dx, int32_t dy, int32_t r, int32_t a) {
  return kv_guard(tag, "AreaDamage", 0, [&] {
    int32_t adx = std::abs(dx), ady = std::abs(dy);
    // Radius 2 uses fixed quarters, cut to whole numbers. Attack 20 gives 20 at the centre, 15
    // beside it, 10 on the diagonal, 5 two cells straight out and 0 elsewhere.
    if (r == 2) {
      if (adx + ady > 2) return 0;
      if (adx == 2 || ady == 2) return a / 4;
      if (adx == 1 && ady == 1) return 2 * a / 4;
      if (adx + ady == 1) return 3 * a / 4;
      return a;
    }
    double d = std::sqrt(double(dx) * dx + double(dy) * dy);
    if (d > r) return 0;
    // The loss grows with distance but stops at 0.85: for radius 3 and attack 20, one cell away
    // gives 13 and three cells away gives 3 instead of 0.
    double share = r > 0 ? std::min(d / r, area_falloff_cap) : 0.0;
    return round_even32(a * (1.0 - share));
  });
}

int32_t HalfDamage(int32_t attacker, int32_t target, int32_t damage) {
  return kv_guard(tag, "HalfDamage", damage, [&] {
    const typunits* a = UnitRecord(attacker);
    const typunits* t = UnitRecord(target);
    const typunitsdb* at = a ? UnitTypeOf(*a) : nullptr;
    if (t && at && t->movement_class == move_water && TestProp(t, flag_submerged) &&
        at->projectile_kind == 8)
      return damage / 2;
    return damage;
  });
}
