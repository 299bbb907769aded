#include "core/rules/rubble.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "foundation/text/random.h"

namespace {

// Pictures of each rubble size, picked by the body direction.
constexpr int32_t small_pictures = 5;
constexpr int32_t big_pictures = 2;

// The first rubble on the map that covers (x, y) from there or, 2x2, from
// the cell left, up or up-left of it; -1 when none.
int32_t rubble_covering(int32_t x, int32_t y) {
  for (int32_t v = 0; v < game.unit_slot_count; ++v) {
    const typunits* r = UnitOnMap(v) ? UnitRecord(v) : nullptr;
    if (!r || !UnitIsRubble(*r)) continue;
    int32_t dx = x - r->x, dy = y - r->y;
    if ((dx == 0 && dy == 0) || (r->size == 2 && dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1))
      return v;
  }
  return -1;
}

void add_materials(typunits& r, int32_t m) {
  r.rubble_materials = static_cast<int16_t>(
      std::min<int32_t>(r.rubble_materials + m, std::numeric_limits<int16_t>::max()));
}

void mark_rubble(typunits& r, int16_t owner) {
  r.working = 1;
  r.owner = owner;
  r.flag4_copy = 1;
  r.body_direction = static_cast<uint8_t>(random_below(r.size == 2 ? big_pictures : small_pictures));
}

// New rubble entered into the cell lists; -1 when the type is missing.
int32_t new_rubble(std::string_view type, const typunits& u, int32_t m) {
  int32_t r = CreateUnit(type, u.x, u.y, u.owner, true);
  if (r == -1) return -1;
  typunits& rec = *UnitRecord(r);
  mark_rubble(rec, u.owner);
  add_materials(rec, m);
  AddToCells(r);
  return r;
}

bool all_land(int32_t x, int32_t y) {
  return Terrain(x, y) == terrain_land && Terrain(x + 1, y) == terrain_land &&
         Terrain(x, y + 1) == terrain_land && Terrain(x + 1, y + 1) == terrain_land;
}

}  // namespace

void LeaveRubble(int32_t unit, int32_t size) {
  kv_guard_void("Units", "LeaveRubble", [&] {
    const typunits* u = UnitRecord(unit);
    if (!u || u->stored || !TestProp(u, code_leaves_rubble)) return;
    int32_t m = std::max(rubble_materials_min,
                         u->res.stock[res_materials - 1] + u->maximum_values.cost / 2);
    if (size == 1 && Terrain(u->x, u->y) == terrain_land) {
      int32_t r = rubble_covering(u->x, u->y);
      if (r == -1) {
        new_rubble(small_rubble_type, *u, m);
        return;
      }
      typunits& rec = *UnitRecord(r);
      add_materials(rec, m);
      mark_rubble(rec, u->owner);
    } else if (size == 2 && all_land(u->x, u->y)) {
      new_rubble(big_rubble_type, *u, m);
    }
  });
}
