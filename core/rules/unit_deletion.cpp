/*
 * A deletion runs in two layers: DeleteUnit checks the id, tracks nesting and decides on the
 * rebalancing, while delete_unit takes one record apart and calls back into DeleteUnit for cargo
 * and for units on the footprint. The record stays in its slot, already marked dead, until those
 * nested deletions have ended, and only then is the slot emptied. Pointers or references to the
 * record are invalid after that, so position and size travel back in a footprint copy.
 */
#include "core/rules/unit_deletion.h"

#include <algorithm>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/scan_fog.h"

namespace {

// Nesting depth of DeleteUnit calls.
int deletion_depth = 0;

void clear_state(typunits& u) {
  u.graphics_index = -1;
  u.alive = 0;
  for (uint8_t* b : {&u.auto_survey, &u.moving, &u.forced_exit, &u.in_transit, &u.paused, &u.stored,
                     &u.building, &u.job_done, &u.working, &u.doomed, &u.armed})
    *b = 0;
  u.domain = -1;
}

// Runs after clear_state, which leaves type_name and owner intact for it; an owner outside the
// lost table is not counted.
void count_lost(const typunits& u) {
  for (typunitsdb& t : sysrec.unit_type_table)
    if (t.name == u.type_name && u.owner >= 0 && static_cast<size_t>(u.owner) < t.lost.size())
      ++t.lost[u.owner];
}

void delete_cargo_and_scaffold_refs(int32_t id) {
  for (int32_t v = 0; v < game.unit_slot_count; ++v) {
    // Looked up anew on each pass, because a nested deletion can empty slots further on.
    typunits* u = UnitRecord(v);
    if (!u || v == id) continue;
    if (u->stored && u->carrier == id) {
      DeleteUnit(v, false, false, true, false);
      continue;
    }
    if (u->stored) continue;
    bldqtyp& q = u->build_queue[0];
    for (int32_t* s : {&q.plate_id, &q.rope_id, &q.cone_id})
      if (*s == id) *s = -1;
  }
}

// u stands on one of the cells of the footprint at (x, y).
bool stands_on(const typunits& u, int32_t x, int32_t y, int32_t size) {
  if (size == 1) return u.x == x && u.y == y;
  // A size 2 footprint at (4, 7) covers x 4 to 5 and y 7 to 8, so (5, 8) matches and (6, 7) does
  // not; sizes other than 1 and 2 match nothing.
  return size == 2 && u.x - x >= 0 && u.x - x <= 1 && u.y - y >= 0 && u.y - y <= 1;
}

void delete_standing(int32_t x, int32_t y, int32_t size, bool unscan, bool force) {
  for (int32_t v = 0; v < game.unit_slot_count; ++v) {
    const typunits* u = UnitRecord(v);
    if (!u || u->stored) continue;
    if (!force && (u->movement_class == move_air || TestProp(u, flag_explosive))) continue;
    if (!stands_on(*u, x, y, size)) continue;
    if (UnitIsRubble(*u)) continue;
    DeleteUnit(v, false, unscan, true, false);
  }
}

struct footprint {
  int32_t x = 0, y = 0, size = 0;
};

// Everything of a deletion but the rebalancing; the footprint it left.
footprint delete_unit(int32_t id, bool cascade, bool unscan, bool force, bool quiet) {
  typunits& u = *game.units[id];
  bool research_centre = TestProp(&u, flag_research);
  if (!quiet) hooks.StopUnitProc(id, false, true);
  if (unscan) Subscan(id, u.owner, true);
  footprint f{u.x, u.y, u.size};
  RemoveFromCells(f.x, f.y, id);
  clear_state(u);
  if (research_centre) hooks.CalcResearchProc();
  count_lost(u);
  DropFromSelections(id);
  // Must come before the slot is emptied: the next creation may reuse the id, and a leftover
  // reference would then point at a stranger.
  delete_cargo_and_scaffold_refs(id);
  if (cascade) delete_standing(f.x, f.y, f.size, unscan, force);
  game.units[id].reset();
  hooks.RefreshDomainsProc();
  return f;
}

}  // namespace

void DeleteUnit(int32_t id, bool cascade, bool unscan, bool force, bool quiet) {
  kv_guard_void("Units", "DeleteUnit", [&] {
    if (!UnitExists(id)) return;
    ++deletion_depth;
    footprint f;
    try {
      f = delete_unit(id, cascade, unscan, force, quiet);
    } catch (...) {
      // Without this step a failed deletion would leave the depth above 0 and suppress every later
      // rebalancing.
      --deletion_depth;
      throw;
    }
    --deletion_depth;
    // Cargo deleted with its carrier ends at depth 1 and skips this; the carrier itself ends at 0
    // and rebalances once.
    if (!quiet && deletion_depth == 0) hooks.ResBalanceAroundProc(f.x, f.y, f.size, -1);
  });
}

void DeleteFlag9Units(int32_t x, int32_t y) {
  kv_guard_void("Units", "DeleteFlag9Units", [&] {
    for (int32_t v = 0; v < game.unit_slot_count; ++v) {
      const typunits* u = UnitRecord(v);
      if (u && !u->stored && u->x == x && u->y == y && TestProp(u, flag_blocks_nobody))
        DeleteUnit(v, false, true, true, true);
    }
  });
}

void DropFromSelections(int32_t id) {
  kv_guard_void("Units", "DropFromSelections", [&] {
    for (int32_t p = 0; PlayerInGame(p); ++p) {
      plrtyp& pl = game.players[p];
      if (!pl.selection.empty() && pl.selection[0] == id)
        pl.selection = {-1};
      else
        std::replace(pl.selection.begin(), pl.selection.end(), id, -1);
      // The count includes the -1 entries: dropping 3 from {7, 3, 9} gives {7, -1, 9} and 3,
      // dropping 7 gives {-1} and 1.
      pl.selection_count = static_cast<int32_t>(pl.selection.size());
    }
  });
}
