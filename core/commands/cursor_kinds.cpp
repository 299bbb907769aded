/*
 * Decides which cursor the map shows over a cell for the selected unit. curs_calc clears the
 * cursor flags and asks the cell tests in a fixed order: unload, exit, pending modes,
 * infiltration, fire, move, select; the first that holds ends the search. The tests are not pure:
 * those for modes and infiltration write flags in menus themselves, so both the clearing and the
 * order matter.
 */
#include "core/commands/cursor_kinds.h"

#include <vector>

#include "core/commands/command_menu.h"
#include "core/commands/map_actions.h"
#include "core/commands/selection.h"
#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/dialog_ids.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/landing.h"
#include "core/rules/loading.h"
#include "core/rules/passability.h"
#include "core/rules/resource_domains.h"
#include "core/rules/scan_fog.h"
#include "core/rules/service.h"
#include "core/rules/targeting.h"
#include "core/rules/transfer_checks.h"

namespace {

constexpr const char* tag = "Input";
constexpr uint8_t weapon_anti_air = 3;

// The units of the cell that are on the map, in cell order.
std::vector<int32_t> units_on_map(int32_t x, int32_t y) {
  std::vector<int32_t> ids;
  if (const aunu* cell = CellList(x, y))
    for (const unutyp& e : *cell)
      if (UnitOnMap(e.unit_id)) ids.push_back(e.unit_id);
  return ids;
}

// The first unit of the cell's list when it is on the map, else -1.
int32_t first_unit(int32_t x, int32_t y) {
  const aunu* cell = CellList(x, y);
  if (cell == nullptr || cell->empty()) return -1;
  return UnitOnMap((*cell)[0].unit_id) ? (*cell)[0].unit_id : -1;
}

// Whether u's owner sees the cell's first unit (or the cell when it has none).
bool first_seen(const typunits& u, int32_t x, int32_t y) {
  return IsVisible(x, y, u.owner, first_unit(x, y));
}

// The attack, steal, disable, unload and exit modes are left out. Attack has to be, since
// cell_fire_ok gives up when this holds and reads mode_attack afterwards.
bool modes_pending() {
  const menusrec& m = menus;
  return m.mode_move || m.mode_getin || m.mode_load || m.mode_transfer || m.mode_site ||
         m.mode_refuel || m.mode_repair || m.mode_reload;
}

// A mobile unit that is switched off by an infiltrator.
bool disabled_vehicle(const typunits& v) {
  return !UnitIsStructure(v) && TestProp(&v, code_disabled);
}

bool any_unit_of(int32_t x, int32_t y, bool (*test)(int32_t u, int32_t v), int32_t u) {
  for (int32_t v : units_on_map(x, y))
    if (test(u, v)) return true;
  return false;
}

bool can_take(int32_t u, int32_t v) { return Storable(u, v); }
// The same question as can_take with the roles swapped: here the cell's unit comes first and the
// selected one second.
bool can_board(int32_t u, int32_t v) { return Storable(v, u); }
bool can_trade(int32_t u, int32_t v) { return are_linked(u, v, false) && can_transfer_pair(u, v); }
bool can_supply(int32_t u, int32_t v) {
  return CanService(u, v, supply_mode()) && are_linked(u, v, false);
}

// The site a click would queue fits: the corner the click asks for is the
// one tested, so the cursor agrees with the click.
bool site_fits(const typunits& u, int32_t x, int32_t y) {
  // The type is checked before TestPasUnb is asked about it.
  if (!site_in_reach(u, x, y) || !TypeExists(menus.place_type)) return false;
  const auto [cx, cy] = site_corner(u, x, y);
  return TestPasUnb(cx, cy, menus.place_type, u.id);
}

// The cursor bytes for an enemy v next to an infiltrator.
void mark_infiltration(const typunits& v) {
  menusrec& m = menus;
  const bool infiltrable = TestProp(&v, flag_infiltrable);
  // An enemy that is not yet disabled offers the disable cursor, unless stealing is pending or an
  // earlier unit of the cell already offered it.
  if (!m.curs_steal && !m.mode_steal && infiltrable && !TestProp(&v, code_disabled))
    m.curs_disable = 1;
  // Stealing wins over disabling. This also ends a pending disable mode, not just its cursor.
  if (m.curs_steal || m.mode_steal || (disabled_vehicle(v) && infiltrable && !m.mode_disable))
    m.curs_disable = m.mode_disable = 0;
  // A vehicle that is already disabled can be stolen. While the disable mode is pending neither
  // cursor is set for it, and cell_infiltrate_ok then shows no-go.
  if (disabled_vehicle(v) && !m.mode_disable) {
    m.curs_disable = m.mode_disable = 0;
    m.curs_steal = 1;
  }
}

bool infiltration_target(const typunits& u, const typunits& v) {
  if (!FirePos(u.id, v.id, false) || !UnitsEnemy(u.id, v.id)) return false;
  if (TestProp(&v, flag_small_object)) return false;
  // A mobile infiltrator needs no range test, because the caller has already made sure that it
  // stands next to the cell.
  return !UnitIsStructure(u) || InWeaponRange(u, v.x, v.y);
}

// Whether u may fire at the target v of a hostile cell (x, y): an
// infiltrator only at a disabled unit beside it, a hidden unit and a shielded
// target only in the attack mode.
bool fire_allowed(const typunits& u, const typunits& v, int32_t x, int32_t y) {
  const menusrec& m = menus;
  bool allowed = true;
  // Beside an infiltrable target that still works, firing is refused without the attack mode; once
  // the target is disabled, it is allowed.
  if (TestProp(&u, flag_infiltrator) && !m.mode_attack && !m.curs_steal && !m.mode_steal &&
      NextToUnit(x, y, u.id, false) && TestProp(&v, flag_infiltrable))
    allowed = TestProp(&v, code_disabled);
  if (TestProp(&u, code_hidden) || TestProp(&v, code_ground_cover)) allowed = allowed && m.mode_attack;
  return allowed;
}

bool fire_target(const typunits& u, const typunits& v) {
  return FirePos(u.id, v.id, false) && UnitsEnemy(u.id, v.id) &&
         (!UnitIsStructure(u) || InWeaponRange(u, v.x, v.y));
}

// f of the fire test: may u fire at what lies on the cell.
bool fire_reaches(const typunits& u, int32_t x, int32_t y, bool seen) {
  bool f = false;
  if (menus.mode_attack) {
    // The attack mode accepts a cell in range even when it is empty or unseen, but not the unit's
    // own cell. A seen first unit must also pass both forms of FirePos.
    f = InWeaponRange(u, x, y) && !(x == u.x && y == u.y);
    const int32_t w = first_unit(x, y);
    if (f && seen && w >= 0) f = FirePos(u.id, w, true) && FirePos(u.id, w, false);
  }
  // On a cell that is unseen or not marked hostile, the attack mode's answer stands; without that
  // mode it is false.
  if (!cell_attrib(x, y, attrib_hostile) || !UnitIsOwn(u.id) || !seen) return f;
  for (int32_t id : units_on_map(x, y)) {
    const typunits& v = *UnitRecord(id);
    if (!fire_target(u, v)) continue;
    // This replaces the attack mode's answer. The first permitted target ends the loop; units that
    // fail fire_target leave f as it was.
    f = fire_allowed(u, v, x, y);
    if (f) break;
  }
  return f;
}

}  // namespace

bool cell_unload_ok(const typunits* u, int32_t x, int32_t y) {
  if (u == nullptr || !menus.mode_unload) return false;
  // From here on the stored unit is tested, not u, which only has to exist.
  const int32_t s = menus.unload_unit;
  const typunits* stored = UnitRecord(s);
  return stored != nullptr && TestPas(x, y, s, false, pas_all_units) && stored->stored &&
         UnStorable(s, x, y);
}

bool cell_exit_ok(const typunits* u, int32_t x, int32_t y) {
  if (u == nullptr || !menus.mode_exit || !NextToUnit(x, y, u->id, false)) return false;
  if (!UnitIsStructure(*u)) return TestPas(x, y, u->id, false, pas_all_units);
  // The length is checked before the first queue entry is read. A structure is tested with the
  // type at the head of its queue, a mobile unit with itself.
  if (u->queue_length < 1 || u->queue_length > build_queue_max) return false;
  return TestPasUnb(x, y, u->build_queue[0].type_index, -1);
}

bool cell_mode_ok(const typunits* u, int32_t x, int32_t y) {
  if (u == nullptr) return false;
  const menusrec& m = menus;
  const int32_t id = u->id;
  if (m.mode_getin && any_unit_of(x, y, can_take, id)) return true;
  if (m.mode_load && any_unit_of(x, y, can_board, id)) return true;
  if (m.mode_transfer && any_unit_of(x, y, can_trade, id)) return true;
  if (supply_mode() != 0 && any_unit_of(x, y, can_supply, id)) return true;
  if (!m.mode_site) return false;
  // An unfit site still returns true, so curs_calc stops with no-go and offers no fire or move
  // cursor while a site is being placed.
  if (!site_fits(*u, x, y)) menus.curs_nogo = 1;
  return true;
}

bool cell_infiltrate_ok(const typunits* u, int32_t x, int32_t y) {
  menusrec& m = menus;
  if (u == nullptr || u->current_values.shots == 0 || !TestProp(u, flag_infiltrator) ||
      m.mode_attack || !UnitIsOwn(u->id))
    return false;
  if (!NextToUnit(x, y, u->id, false)) {
    // The false result lets curs_calc go on, and a fire or move cursor found later clears this
    // no-go again.
    if (m.mode_steal || m.mode_disable) m.curs_nogo = 1;
    return false;
  }
  bool result = false;
  if (first_unit(x, y) >= 0 && first_seen(*u, x, y)) {
    for (int32_t id : units_on_map(x, y)) {
      const typunits& v = *UnitRecord(id);
      if (!infiltration_target(*u, v)) continue;
      result = true;
      mark_infiltration(v);
    }
  }
  // No unit of the cell suited the pending mode, for example the steal mode over an enemy that
  // still works.
  if ((m.mode_steal && !m.curs_steal) || (m.mode_disable && !m.curs_disable)) {
    m.curs_nogo = 1;
    return false;
  }
  return result;
}

bool cell_fire_ok(const typunits* u, int32_t x, int32_t y) {
  if (u == nullptr || modes_pending() || TestProp(u, code_disabled)) return false;
  if (u->current_values.shots == 0 || u->current_values.ammo == 0) return false;
  const bool f = fire_reaches(*u, x, y, first_seen(*u, x, y));
  const bool air_below = cell_attrib(x, y, attrib_air);
  // In these cases moving there is no alternative or an attack was asked for, so the fire test
  // alone decides.
  if (menus.mode_attack || !TestPas(x, y, u->id, false, pas_all_units) ||
      ((UnitIsAir(*u) || air_below) && !TestPlnPas(x, y)) || UnitIsStructure(*u))
    return f;
  const typunitsdb* t = UnitTypeOf(*u);
  // The unit could also move onto the cell, so moving is preferred, except for an anti-air weapon
  // over a cell with aircraft.
  return f && air_below && t != nullptr && t->weapon_kind == weapon_anti_air;
}

bool cell_move_ok(const typunits* u, int32_t x, int32_t y) {
  if (u == nullptr || UnitIsStructure(*u) || !UnitIsOwn(u->id) || u->building) return false;
  const bool seen = first_seen(*u, x, y);
  const bool terrain = UnitIsAir(*u) ? TestPlnPasAll(x, y) : TestPasTerrain(x, y, u->id);
  // Outside the move mode, unsuitable terrain refuses at once. An air unit over an unseen cell
  // goes on to the full test below.
  if (!menus.mode_move && !terrain && (seen || !UnitIsAir(*u))) return false;
  // On an unseen cell suitable terrain is enough, so the cursor does not betray a unit standing
  // there out of sight.
  return TestPas(x, y, u->id, false, pas_all_units) || (!seen && terrain);
}

bool cell_select_ok(const typunits* u, int32_t x, int32_t y) {
  if (modes_pending()) return false;
  // With nothing selected, any cell may be clicked to select.
  if (u == nullptr) return true;
  const int32_t w = first_unit(x, y);
  if (w < 0 || !first_seen(*u, x, y)) return false;
  const typunits& first = *UnitRecord(w);
  if (TestProp(&first, code_ground_cover)) return false;
  // While an own unit is selected, an enemy unit is not offered for selection.
  return !(IsEnemy(first.owner, game.current_player) && UnitIsOwn(u->id));
}

void curs_calc(int32_t x, int32_t y, bool shift) {
  kv_guard_void(tag, "curs_calc", [&] {
    menusrec& m = menus;
    // Outside play or under a dialog, the flags keep the values of the last call.
    if (game.game_state != gs_play || m.dialog_id != dlg_none) return;
    if (!OnMap(x, y)) {
      m.curs_nogo = 1;
      return;
    }
    const plrtyp* p = current_player();
    if (p == nullptr) return;
    // Before the landing, only the 3x3 block around the cell is judged; no unit is consulted.
    if (!p->landed) {
      int32_t reason = 0;
      m.curs_nogo = !TestLanding(x - 1, y - 1, x + 1, y + 1, -1, reason, false);
      return;
    }
    const typunits* u = UnitRecord(selected_on_map());
    // cell_infiltrate_ok reads the steal and disable flags back within this call, so values left
    // from another cell would mislead it.
    m.curs_disable = m.curs_steal = m.curs_fire = m.curs_nogo = m.curs_select = m.curs_move = 0;
    m.curs_shift = shift;
    if (cell_unload_ok(u, x, y) || cell_exit_ok(u, x, y) || cell_mode_ok(u, x, y) ||
        cell_infiltrate_ok(u, x, y))
      return;
    if (cell_fire_ok(u, x, y)) {
      m.curs_fire = 1;
      // Removes a no-go that the infiltration test may have raised on its way to false; the select
      // branch leaves it standing.
      m.curs_nogo = 0;
    } else if (cell_move_ok(u, x, y)) {
      m.curs_move = 1;
      m.curs_nogo = 0;
    } else if (cell_select_ok(u, x, y)) {
      m.curs_select = 1;
    } else {
      m.curs_nogo = 1;
    }
  });
}
