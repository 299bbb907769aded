/*
 * Resolves close contact between units on the map: a ground unit sharing a cell with an armed
 * enemy mine sets it off, a cell can be checked for units about to end their path on it, and a
 * unit can shift to a free neighbouring cell. The three entry points are independent and work
 * directly on the unit records and cell lists.
 */
#include "core/rules/encounters.h"

#include <array>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/move_spending.h"
#include "core/rules/passability.h"
#include "core/rules/scan_fog.h"
#include "foundation/text/random.h"

namespace {

constexpr uint8_t detected_now = 2;
constexpr int32_t last_steps = 4;

bool armed_enemy_mine(int32_t unit, int32_t other) {
  const typunits* m = UnitRecord(other);
  return m && TestProp(m, flag_explosive) && UnitsEnemy(unit, other) && m->armed;
}

// The mine is only marked doomed here, and the unit is halted rather than damaged. The owner range
// check keeps the write inside the detected array.
void spring(int32_t unit, int32_t mine) {
  typunits& m = *game.units[mine];
  m.doomed = 1;
  int32_t owner = game.units[unit]->owner;
  if (owner >= 0 && owner < max_players) m.detected[owner] = detected_now;
  StopMoving(unit, true);
  AddUnitLogMsg(m.owner, msg_unit_destroyed, mine, -1, -1, -1);
}

// True only near the end of the path: with 10 steps, from step_index 6 on; a path of 4 steps or
// fewer counts from its start.
bool heads_for(const typunits& u, int32_t x, int32_t y) {
  return u.moving && !u.paused && u.step_index >= u.step_count - last_steps &&
         u.destination_x == x && u.destination_y == y;
}

struct cell {
  int32_t x, y;
};

// The free neighbours of the unit, dx outer and dy inner, each -1..1.
int32_t free_neighbours(int32_t unit, const typunits& u, std::array<cell, 8>& out) {
  int32_t n = 0;
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy) {
      // Skipping the unit's own cell leaves at most 8 results, which is what the array holds.
      if (dx == 0 && dy == 0) continue;
      int32_t x = u.x + dx, y = u.y + dy;
      if (TestPas(x, y, unit, false, pas_all_units)) out[n++] = {x, y};
    }
  return n;
}

// The old cell must be left before x and y change, because RemoveFromCells is given the position
// from the record.
void step_aside(int32_t unit, typunits& u, cell c) {
  u.body_direction = Direction(c.x, u.x, c.y, u.y);
  Subscan(unit, u.owner, false);
  RemoveFromCells(u.x, u.y, unit);
  u.x = static_cast<int16_t>(c.x);
  u.y = static_cast<int16_t>(c.y);
  Addscan(unit, u.owner);
  AddToCells(unit);
}

}  // namespace

bool MineTrap(int32_t unit) {
  return kv_guard("Units", "MineTrap", false, [&] {
    if (!UnitOnMap(unit)) return false;
    const typunits& u = *game.units[unit];
    const aunu* list = CellList(u.x, u.y);
    if (u.movement_class == move_air || !list || list->size() < 2) return false;
    for (size_t i = 1; i < list->size(); ++i) {
      int32_t other = (*list)[i].unit_id;
      if (!armed_enemy_mine(unit, other)) continue;
      spring(unit, other);
      return true;
    }
    return false;
  });
}

bool about_to_block_pass(int32_t x, int32_t y, int32_t unit) {
  return kv_guard("Units", "about_to_block_pass", false, [&] {
    if (!UnitExists(unit)) return false;
    for (int32_t id = 0; id < game.unit_slot_count; ++id)
      if (id != unit && UnitOnMap(id) && heads_for(*game.units[id], x, y)) return true;
    return false;
  });
}

bool Evade(int32_t unit) {
  return kv_guard("Units", "Evade", false, [&] {
    if (!UnitOnMap(unit)) return false;
    typunits& u = *game.units[unit];
    if (u.maximum_values.speed == 0 || u.current_values.speed == 0) return false;
    std::array<cell, 8> cells{};
    int32_t n = free_neighbours(unit, u, cells);
    if (n == 0) return false;
    cell c = cells[random_below(n)];
    float diagonal = (c.x != u.x && c.y != u.y) ? 1.0f : 0.0f;
    // A straight step costs 10 and a diagonal one 14.2. With 12 left, a diagonal draw fails
    // without trying another cell, and nothing has changed yet.
    float cost = (1.0f + 0.42f * diagonal) * 10.0f;
    if (cost > u.current_values.speed) return false;
    step_aside(unit, u, c);
    SpendMoves(unit, cost);
    return true;
  });
}
