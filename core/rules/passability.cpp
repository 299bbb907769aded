/*
 * Answers whether a unit or unit type can stand on a cell, what lies there and whether a weapon
 * can hit a target. The unit and type tests combine two independent parts: obstacles, found by
 * walking the cell lists under the covered cells, and terrain, judged by movement class with
 * platforms and crossings as substitutes for land. A moving unit and a type still to be placed are
 * both reduced to a mover, so they share the obstacle rules. Public functions wrap the internal
 * ones and turn an exception into a fixed answer. Nothing is cached here, so answers follow the
 * current unit table and cell lists.
 */
#include "core/rules/passability.h"

#include <array>
#include <string>
#include <string_view>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/scan_fog.h"
#include "foundation/text/num_text.h"

namespace {

constexpr const char* tag = "Units";

struct cell {
  int32_t x = 0, y = 0;
};

// The cells a footprint of the size covers, top-left first.
std::array<cell, 4> covered(int32_t x, int32_t y) {
  // Four cells are returned whatever the size; callers must stop at cell_count, or a one-cell unit
  // would be judged by its neighbours too.
  return {cell{x, y}, cell{x + 1, y}, cell{x, y + 1}, cell{x + 1, y + 1}};
}

// A size other than 2 counts as a single cell.
int cell_count(int32_t size) { return size == 2 ? 4 : 1; }

// Terrain is read without a bounds test, so callers check footprint_on_map first.
bool on_blocked_terrain(int32_t x, int32_t y, int32_t size) {
  auto cells = covered(x, y);
  for (int i = 0; i < cell_count(size); ++i)
    if (Terrain(cells[i].x, cells[i].y) == terrain_blocked) return true;
  return false;
}

// What moves or is placed: its size, movement class and type name, and the
// unit that is no obstacle to it (-1 none).
struct mover {
  // The name is a view, not a copy, so a mover must not outlive the unit or type record it was
  // made from.
  int32_t size = 1;
  uint8_t movement_class = 0;
  std::string_view name;
  int32_t ignored = -1;
};

// Decides for one pair of mover and occupant; position, storage and the ignored unit are handled
// by blocked_by_units.
bool blocks(const mover& m, const typunits& u) {
  // Comes before the exemptions below, so two units of one type block each other even when their
  // flags would let another type pass.
  if (u.type_name == m.name) return true;
  bool air = UnitIsAir(u);
  switch (m.movement_class) {
    case move_land:
    case move_land_coast:
    case move_amphibious:
      if (air || u.flag4_copy) return false;
      // Flags 10 (platform) and 12 (road) exempt an occupant for land movers but are absent from
      // the water list below, so a road that a land unit may enter still blocks a ship unless
      // another listed flag exempts it.
      for (int f : {17, 9, 11, 10, 12})
        if (TestProp(&u, f)) return false;
      return true;
    case move_water_coast:
    case move_water:
      if (air) return false;
      for (int f : {17, 9, 11})
        if (TestProp(&u, f)) return false;
      return true;
    case move_air:
      return air;
    default:
      return false;
  }
}

// A footprint reaching off the map counts as blocked. A missing cell list means no obstacle, and
// one blocking unit under any covered cell is enough to refuse.
bool blocked_by_units(const mover& m, int32_t x, int32_t y, bool structures_only) {
  if (!footprint_on_map(x, y, m.size)) return true;
  auto cells = covered(x, y);
  for (int i = 0; i < cell_count(m.size); ++i) {
    const aunu* list = CellList(cells[i].x, cells[i].y);
    if (!list) continue;
    for (const unutyp& e : *list) {
      const typunits* u = UnitRecord(e.unit_id);
      // List entries may name units that are gone or stored in a carrier; neither takes up the
      // cell.
      if (!u || u->stored || e.unit_id == m.ignored) continue;
      if (structures_only && !UnitIsStructure(*u)) continue;
      if (blocks(m, *u)) return true;
    }
  }
  return false;
}

// The three other cells of a 2x2 footprint: all of one terrain class.
bool others_all(int32_t x, int32_t y, uint8_t cls) {
  return Terrain(x + 1, y) == cls && Terrain(x, y + 1) == cls && Terrain(x + 1, y + 1) == cls;
}

// The rule for the three other cells of a 2x2 structure or type; with
// site_always, movement class 0 needs the 2x2 site test in every case.
bool others_fit(int32_t x, int32_t y, uint8_t mc, bool site_always) {
  switch (mc) {
    case move_land:
      // Without site_always, three land cells suffice here because cell_fits judges the first cell
      // separately. The site test instead examines all four and accepts a mix, such as two land
      // cells and two platforms.
      return (!site_always && others_all(x, y, terrain_land)) || cell_attrib(x, y, attrib_site_2x2);
    case move_land_coast:
      return others_all(x, y, terrain_land) || others_all(x, y, terrain_coast) ||
             cell_attrib(x, y, attrib_site_2x2);
    case move_water_coast:
      return others_all(x, y, terrain_water) || others_all(x, y, terrain_coast);
    case move_water:
      return others_all(x, y, terrain_water);
    default:
      return true;
  }
}

// The terrain rule of the cell itself; land classes may also stand on what
// the allowed attribute codes name.
bool cell_fits(int32_t x, int32_t y, uint8_t mc, bool platform_ok, bool crossing_ok) {
  uint8_t t = Terrain(x, y);
  // The caller picks which structures can stand in for land. They help only the two land classes;
  // the water classes below look at terrain alone.
  bool carried = (platform_ok && cell_attrib(x, y, attrib_platform)) ||
                 (crossing_ok && cell_attrib(x, y, attrib_crossing));
  switch (mc) {
    case move_land:
      return t == terrain_land || carried;
    case move_land_coast:
      return t == terrain_land || t == terrain_coast || carried;
    case move_water_coast:
      return t == terrain_water || t == terrain_coast;
    case move_water:
      return t == terrain_water;
    default:
      return true;
  }
}

// Steps 2, 4 and 5 of TestPas: the terrain under the unit.
bool unit_terrain_fits(int32_t x, int32_t y, const typunits& u) {
  // The bounds test must come first, since the terrain reads after it take the coordinates as
  // valid.
  if (!footprint_on_map(x, y, u.size)) return false;
  if (!UnitIsAir(u) && on_blocked_terrain(x, y, u.size)) return false;
  // A mobile unit can be carried by a platform or bridge and needs no further test of its other
  // cells. A structure accepts only platforms, and a 2x2 one must also satisfy others_fit.
  if (!UnitIsStructure(u)) return cell_fits(x, y, u.movement_class, false, true);
  if (!cell_fits(x, y, u.movement_class, true, false)) return false;
  return u.size != 2 || others_fit(x, y, u.movement_class, false);
}

bool any_unit_in(const aunu& list, bool (*test)(const typunits&)) {
  for (const unutyp& e : list) {
    const typunits* u = UnitRecord(e.unit_id);
    if (u && !u->stored && test(*u)) return true;
  }
  return false;
}

// Known means detected by the current player, not by the owner of the unit being tested.
// PlayerInGame is checked before that player's number indexes the detected array.
bool known_enemy_mine(const typunits& u) {
  int32_t cur = game.current_player;
  return IsEnemy(u.owner, cur) && TestProp(&u, flag_explosive) && u.armed && PlayerInGame(cur) &&
         u.detected[cur] >= 1;
}

bool land_or_platform(int32_t x, int32_t y) {
  return OnMap(x, y) && (Terrain(x, y) == terrain_land || cell_attrib(x, y, attrib_platform));
}

bool attrib(int32_t x, int32_t y, int32_t what) {
  if (!OnMap(x, y)) return false;
  // Handled before the list lookup because it depends on terrain: four bare land cells must pass
  // although no unit stands on them. Each cell may ask for attrib_platform in turn, which goes no
  // deeper.
  if (what == attrib_site_2x2) {
    for (cell c : covered(x, y))
      if (!land_or_platform(c.x, c.y)) return false;
    return true;
  }
  const aunu* list = CellList(x, y);
  if (!list || list->empty()) return false;
  // Occupied and hostile look at this first entry alone, so list order matters to them; the other
  // codes scan the whole list.
  int32_t first = (*list)[0].unit_id;
  switch (what) {
    case attrib_occupied:
      return UnitOnMap(first);
    case attrib_hostile:
      return UnitOnMap(first) && IsEnemy(game.units[first]->owner, game.current_player);
    case attrib_air:
      return any_unit_in(*list, UnitIsAir);
    case attrib_platform:
      return any_unit_in(*list, [](const typunits& u) {
        return TestProp(&u, flag_platform) && !TestProp(&u, flag_blocks_nobody);
      });
    case attrib_known_mine:
      return any_unit_in(*list, known_enemy_mine);
    case attrib_crossing:
      return any_unit_in(*list,
                         [](const typunits& u) { return TestProp(&u, code_platform_or_bridge); });
    case attrib_road:
      return any_unit_in(*list, [](const typunits& u) { return TestProp(&u, flag_road); });
    case attrib_rubble:
      return any_unit_in(*list, UnitIsRubble);
    default:
      return false;
  }
}

// Building the message can itself throw, and an exception leaving a noexcept function ends the
// program, so a fixed text is the fallback.
void log_attrib_error(int32_t x, int32_t y, int32_t what) noexcept {
  try {
    LogError(tag, "cell_attrib, x=" + int_to_str(x) + ", y=" + int_to_str(y) +
                      ", what=" + int_to_str(what));
  } catch (...) {
    LogError(tag, "cell_attrib");
  }
}

// The mode selects only which obstacles or mines can refuse the cell. The terrain test at the end
// runs in all modes, and an unlisted mode leaves terrain as the only judge.
bool pas(int32_t x, int32_t y, int32_t unit, bool skip_self, int32_t mode) {
  const typunits* u = UnitRecord(unit);
  if (!u || !OnMap(x, y) || !footprint_on_map(x, y, u->size)) return false;
  // Without skip_self a unit finds itself in the list and, being of its own type, blocks its own
  // cell.
  mover m{u->size, u->movement_class, kv_view(u->type_name), skip_self ? unit : -1};
  const aunu* list = CellList(x, y);
  int32_t first = list && !list->empty() ? (*list)[0].unit_id : -1;
  switch (mode) {
    case pas_all_units:
      if (blocked_by_units(m, x, y, false)) return false;
      break;
    // The first unit of the top-left cell decides for the whole footprint: if the owner cannot see
    // it, the obstacle test is skipped and a hidden occupant does not refuse the cell.
    case pas_seen_units:
      if (IsVisible(x, y, u->owner, first) && blocked_by_units(m, x, y, false)) return false;
      break;
    case pas_seen_structures:
      if (IsVisible(x, y, u->owner, first) && blocked_by_units(m, x, y, true)) return false;
      break;
    case pas_known_mines:
      if (!UnitIsAir(*u) && cell_attrib(x, y, attrib_known_mine)) return false;
      break;
  }
  return unit_terrain_fits(x, y, *u);
}

bool rubble_under(int32_t x, int32_t y, int32_t size) {
  auto cells = covered(x, y);
  for (int i = 0; i < cell_count(size); ++i)
    if (cell_attrib(cells[i].x, cells[i].y, attrib_rubble)) return true;
  return false;
}

bool pas_unb(int32_t x, int32_t y, int32_t type, int32_t except_unit) {
  const typunitsdb* t = TypeRecord(type);
  if (!t || !t->valid || !footprint_on_map(x, y, t->size)) return false;
  bool is_structure = TestPropUnb(t, flag_structure);
  // Air types skip blocked terrain, obstacles and rubble altogether, so other aircraft on the cell
  // do not prevent placement.
  if (t->movement_class != move_air) {
    if (on_blocked_terrain(x, y, t->size)) return false;
    mover m{t->size, t->movement_class, kv_view(t->name), except_unit};
    if (blocked_by_units(m, x, y, false)) return false;
    // Rubble is tested separately from the obstacles. It refuses only structures, and not those
    // flagged as blocking nobody.
    if (is_structure && !TestPropUnb(t, flag_blocks_nobody) && rubble_under(x, y, t->size))
      return false;
  }
  if (!cell_fits(x, y, t->movement_class, true, true)) return false;
  // The strict site rule also covers the first cell. A 2x2 move_land type whose first cell is
  // water under a bridge passes cell_fits through the crossing, but fails here unless that cell
  // also has a platform.
  return t->size != 2 || others_fit(x, y, t->movement_class, true);
}

// A one-cell unit refuses only its own cell, while a 2x2 unit refuses offsets 0 and 1 on both
// axes: standing at x = 4 it covers 4 and 5, and x = 6 gives offset 2, which is free.
bool landing_refused_by(const typunits& u, int32_t x, int32_t y) {
  if (u.size == 1)
    return u.x == x && u.y == y && !u.flag4_copy &&
           !(TestProp(&u, flag_road) || TestProp(&u, flag_platform) || TestProp(&u, flag_bridge) ||
             TestProp(&u, flag_landing_pad));
  return u.size == 2 && x - u.x >= 0 && x - u.x <= 1 && y - u.y >= 0 && y - u.y <= 1 &&
         !TestProp(&u, flag_road) && !u.flag4_copy;
}

// Permission is the default: an empty cell, a first unit not on the map or one the current player
// cannot see all allow the landing, so a true answer may still meet a hidden occupant.
bool plane_may_land(int32_t x, int32_t y) {
  const aunu* list = CellList(x, y);
  if (!list || list->empty()) return true;
  int32_t first = (*list)[0].unit_id;
  if (!UnitOnMap(first)) return true;
  if (!IsVisible(x, y, game.current_player, first)) return true;
  return !landing_refused_by(*game.units[first], x, y);
}

// Walks the whole unit table instead of the cell's list, so its cost grows with the number of unit
// slots.
bool plane_may_land_all(int32_t x, int32_t y) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    if (!u || u->stored || TestProp(u, flag_road)) continue;
    bool covers = u->size == 2 && x - u->x >= 0 && x - u->x <= 1 && y - u->y >= 0 && y - u->y <= 1;
    bool stands = u->size == 1 && u->x == x && u->y == y && !TestProp(u, flag_platform) &&
                  !TestProp(u, flag_bridge);
    if (covers || stands) return false;
  }
  return true;
}

bool weapon_reaches(uint8_t kind, const typunits& target) {
  // An aircraft on the ground counts as a ground target: weapon kind 1 reaches it and kind 3 does
  // not, and once it flies the two swap.
  bool flying = UnitIsAir(target) && !TestProp(&target, code_on_ground);
  uint8_t ground = Terrain(target.x, target.y);
  switch (kind) {
    case 1:
      return !flying;
    case 2:
      return (!flying && ground == terrain_water) || ground == terrain_coast;
    case 3:
      return flying;
    case 4:
      return true;
    default:
      return false;
  }
}

// Judges only whether weapon and target match; distance and ammunition play no part. The attacker
// must be on the map, while the target needs only a record.
bool fire_pos(int32_t attacker, int32_t target, bool rubble_allowed) {
  if (!UnitOnMap(attacker)) return false;
  const typunits* t = UnitRecord(target);
  const typunitsdb* a = UnitTypeOf(*game.units[attacker]);
  if (!t || !a || !weapon_reaches(a->weapon_kind, *t)) return false;
  if (!rubble_allowed && UnitIsRubble(*t)) return false;
  if (TestProp(t, flag_untouchable)) return false;
  // A submerged target of class move_water can be hit only by projectile kinds 5 and 8, even if
  // the weapon kind reaches it.
  return !(t->movement_class == move_water && TestProp(t, flag_submerged) &&
           a->projectile_kind != 5 && a->projectile_kind != 8);
}

}  // namespace

bool footprint_on_map(int32_t x, int32_t y, int32_t size) {
  auto cells = covered(x, y);
  for (int i = 0; i < cell_count(size); ++i)
    if (!OnMap(cells[i].x, cells[i].y)) return false;
  return true;
}

bool cell_attrib(int32_t x, int32_t y, int32_t what) {
  try {
    return attrib(x, y, what);
  } catch (...) {
    log_attrib_error(x, y, what);
    return false;
  }
}

bool TestPas(int32_t x, int32_t y, int32_t unit, bool skip_self, int32_t mode) {
  return kv_guard(tag, "TestPas", false, [&] { return pas(x, y, unit, skip_self, mode); });
}

bool TestPasUnb(int32_t x, int32_t y, int32_t type, int32_t except_unit) {
  return kv_guard(tag, "TestPasUnb", false, [&] { return pas_unb(x, y, type, except_unit); });
}

bool TestPasTerrain(int32_t x, int32_t y, int32_t unit) {
  // UnitOnMap has to come first, because the unit table entry is dereferenced without another
  // check.
  return kv_guard(tag, "TestPas", false,
                  [&] { return UnitOnMap(unit) && unit_terrain_fits(x, y, *game.units[unit]); });
}

bool TestPlnPas(int32_t x, int32_t y) {
  return kv_guard(tag, "TestPlnPas", true, [&] { return plane_may_land(x, y); });
}

bool TestPlnPasAll(int32_t x, int32_t y) {
  return kv_guard(tag, "TestPlnPas", true, [&] { return plane_may_land_all(x, y); });
}

bool FirePos(int32_t attacker, int32_t target, bool rubble_allowed) {
  return kv_guard(tag, "FirePos", false,
                  [&] { return fire_pos(attacker, target, rubble_allowed); });
}

bool UnitsAdjacent(int32_t a, int32_t b) {
  return kv_guard(tag, "UnitsAdjacent", false, [&] {
    const typunits* u = UnitRecord(a);
    // Only a's own position is passed, against b's footprint, so swapping the two may change the
    // answer when their sizes differ or one is an aircraft.
    return u && UnitExists(b) && NextToUnit(u->x, u->y, b, UnitIsAir(*u));
  });
}
