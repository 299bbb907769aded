/*
 * Starts a bulldozer clearing the rubble it stands on. SetDoze looks through the cell's list
 * behind entry 0 and hands the first rubble to the one-cell or the 2x2 path. Both paths test
 * passability before they change anything, then create a rope marker and record the job in the
 * bulldozer. The 2x2 path also lifts the bulldozer out of the cell lists and sets it down on the
 * block's top-left cell.
 */
#include "core/rules/rubble_clearing.h"

#include <cstdint>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/passability.h"
#include "core/rules/scan_fog.h"

namespace {

constexpr const char* tag = "Units";
constexpr int32_t small_rubble_turns = 1;
constexpr int32_t big_rubble_turns = 4;

// Marks the clearing started by unit u on rubble r.
void begin_clearing(typunits& u, int32_t rubble, int32_t marker, int32_t turns, int32_t x,
                    int32_t y, uint8_t footprint) {
  u.marker_id = marker;
  u.clearing = 1;
  u.clearing_turns = turns;
  u.rubble_id = rubble;
  u.work_cell_x = static_cast<int16_t>(x);
  u.work_cell_y = static_cast<int16_t>(y);
  u.footprint_size = footprint;
}

void clear_small(int32_t id, typunits& u, int32_t rubble) {
  if (!TestPas(u.x, u.y, id, true, pas_all_units)) return;
  int32_t marker = CreateUnit("smlrope", u.x, u.y, u.owner, false);
  begin_clearing(u, rubble, marker, small_rubble_turns, u.x, u.y, 1);
  ReselectUnit(id, id);
}

// The top-left cell of the 2x2 rubble from the part of it on (x, y); false
// for a part code that names no quarter.
bool rubble_corner(uint8_t part, int32_t x, int32_t y, int32_t& cx, int32_t& cy) {
  // Indexed by part, with row 0 only a filler: part 3 on (10, 7) shifts by (-1, -1) and gives the
  // corner (9, 6).
  static constexpr int32_t shift[5][2] = {{0, 0}, {0, 0}, {-1, 0}, {-1, -1}, {0, -1}};
  if (part < 1 || part > 4) return false;
  cx = x + shift[part][0];
  cy = y + shift[part][1];
  return true;
}

void clear_big(int32_t id, typunits& u, const unutyp& entry) {
  int32_t x = u.x, y = u.y, cx = 0, cy = 0;
  if (!rubble_corner(entry.part, x, y, cx, cy)) return;
  for (int32_t dy = 0; dy < 2; ++dy)
    for (int32_t dx = 0; dx < 2; ++dx)
      if (!TestPas(cx + dx, cy + dy, id, true, pas_all_units)) return;
  // Mode -2 subtracts the scan and leaves the cell lists without messages. It must come before the
  // footprint and position change, because the scan is subtracted from the unit's current state;
  // mode 2 below adds it back, also silently.
  MoveUnitTo(id, x, y, -2);
  int32_t marker = CreateUnit("bigrope", cx, cy, u.owner, false);
  begin_clearing(u, entry.unit_id, marker, big_rubble_turns, x, y, 2);
  u.pixel_offset_x = sysrec.half_cell;
  u.pixel_offset_y = sysrec.half_cell;
  MoveUnitTo(id, cx, cy, 2);
  ReselectUnit(id, id);
}

void doze_body(int32_t id) {
  typunits* u = UnitOnMap(id) ? UnitRecord(id) : nullptr;
  if (u == nullptr || !TestProp(u, flag_bulldozer)) return;
  const aunu* list = CellList(u->x, u->y);
  if (list == nullptr || list->size() < 2) return;
  for (size_t i = 1; i < list->size(); ++i) {
    // A copy, because clear_big still reads the entry after MoveUnitTo has taken the bulldozer out
    // of this same list.
    const unutyp entry = (*list)[i];
    const typunits* r = UnitRecord(entry.unit_id);
    if (r == nullptr) continue;
    if (r->type_name == small_rubble_type) return clear_small(id, *u, entry.unit_id);
    if (r->type_name == big_rubble_type) return clear_big(id, *u, entry);
  }
}

}  // namespace

void SetDoze(int32_t u) {
  kv_guard_void(tag, "SetDoze", [&] { doze_body(u); });
}
