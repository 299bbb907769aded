/*
 * Puts a unit of a given type straight on a cell for the current player, or deletes the first unit
 * listed there. do_menu1 checks the cell, the player and the type before anything changes.
 * place_unit then prepares the ground and creates the unit last; the old flag-9 units must go
 * before the plate is laid, since plates are flag-9 units themselves and would be deleted again.
 */
#include "core/commands/placement.h"

#include <string_view>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/passability.h"
#include "core/rules/resource_domains.h"
#include "core/rules/scan_fog.h"
#include "core/rules/unit_deletion.h"

namespace {

constexpr const char* tag = "Input";
constexpr int plate_water_class = 3;  // plates go under land and coast types only
constexpr int appear = 1;             // MoveUnitTo: the unit appears with messages

void remove_top_unit(int32_t x, int32_t y) {
  const aunu* cell = CellList(x, y);
  if (cell == nullptr || cell->empty()) return;
  DeleteUnit((*cell)[0].unit_id, true, true, true, false);
}

// One-cell types with one of these flags leave the flag-9 units under them in place; two-cell
// buildings clear all four cells without this test.
bool lies_over(const typunitsdb& t) {
  for (int f : {9, 10, 11, 12})
    if (TestPropUnb(&t, f)) return true;
  return false;
}

// A new building takes the place of the flag-9 units (plates, tracks of
// rubble and the like) on its cells.
void clear_flag9_units(int32_t x, int32_t y, const typunitsdb& t) {
  if (!TestPropUnb(&t, flag_structure)) return;
  if (t.size == 2) {
    for (int32_t dy = 0; dy < 2; ++dy)
      for (int32_t dx = 0; dx < 2; ++dx) DeleteFlag9Units(x + dx, y + dy);
  } else if (!lies_over(t)) {
    DeleteFlag9Units(x, y);
  }
}

void lay_plate(int32_t x, int32_t y, const typunitsdb& t, int32_t player) {
  // Only classes 0 to 2 get a plate; a building of class 3 or above stands without one.
  if (!TestPropUnb(&t, flag_on_plate) || t.movement_class >= plate_water_class) return;
  int32_t plate = CreateUnit(t.size == 2 ? "bigplate" : "smlplate", x, y, player, true);
  typunits* p = UnitRecord(plate);
  // A plate that could not be created has no record, and the placement goes on without it.
  if (p == nullptr) return;
  p->working = 1;
  p->flag4_copy = 1;
  AddToCells(plate);
  Addscan(plate, player);
}

// Units a one-cell building covers stop blocking and are not fired at.
void shield_units_under(int32_t x, int32_t y, const typunitsdb& t) {
  if (!TestPropUnb(&t, flag_structure) || t.size == 2 || TestPropUnb(&t, flag_shielded)) return;
  // Goes through the whole unit table and compares coordinates, so it does not depend on the cell
  // lists.
  for (int32_t id = 0; id < static_cast<int32_t>(game.units.size()); ++id) {
    typunits* u = UnitOnMap(id) ? UnitRecord(id) : nullptr;
    if (u != nullptr && u->x == x && u->y == y && TestProp(u, flag_shielded)) u->flag4_copy = 1;
  }
}

void fill_stores(typunits& u) {
  // Resource numbers start at 1 and the arrays at 0, hence r - 1. Stores without capacity are left
  // alone.
  for (int32_t r = res_materials; r <= res_gold; ++r)
    if (u.res.cap[r - 1] > 0) u.res.stock[r - 1] = u.res.cap[r - 1];
}

void place_unit(int32_t x, int32_t y, int32_t type, bool fill) {
  const typunitsdb& t = *TypeRecord(type);
  const int32_t player = game.current_player;
  clear_flag9_units(x, y, t);
  lay_plate(x, y, t, player);
  shield_units_under(x, y, t);
  int32_t id = CreateUnit(kv_view(t.name), x, y, player, true);
  if (id < 0) return;
  MoveUnitTo(id, x, y, appear);
  refresh_domains();
  if (fill) fill_stores(*UnitRecord(id));
}

}  // namespace

void do_menu1(int32_t x, int32_t y, int32_t type, bool fill) {
  kv_guard_void(tag, "do_menu1", [&] {
    if (x < 0 || !OnMap(x, y) || !PlayerInGame(game.current_player)) return;
    // Type -1 is the removal command, so it is handled before TypeExists tests the type index.
    if (type == -1) {
      remove_top_unit(x, y);
      return;
    }
    if (TypeExists(type) && TestPasUnb(x, y, type, -1)) place_unit(x, y, type, fill);
  });
}
