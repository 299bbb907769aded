/*
 * Runs five checks one after another, each adding its lines of text to one shared list. The cell
 * lists and the scan counters are tested by recomputation: the live data is copied, the game's own
 * routine rebuilds it in place, and a swap puts the copy back before the two are compared. During
 * that time the global game record holds the rebuilt data, so nothing else may use it while a
 * check runs. The remaining checks only read the records and compare fields with their limits or
 * with each other.
 */
#include "core/rules/state_check.h"

#include <algorithm>
#include <utility>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_flags.h"
#include "core/rules/scan_fog.h"

namespace {

using faults = std::vector<std::string>;

std::string unit_text(int32_t id) { return "unit " + std::to_string(id); }

std::string cell_text(size_t x, size_t y) {
  return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Plates and scaffolding (structures that block nobody) lie outside the
// lists while they stand under or around a building.
bool outside_lists(int32_t id) {
  // An id without a record is not treated as outside, so a stale entry in a list still shows up as
  // a fault.
  const typunits* u = UnitRecord(id);
  return u && TestProp(u, flag_structure) && TestProp(u, flag_blocks_nobody);
}

// A cell's entries in a fixed order, so that lists of equal content compare
// equal whatever order they were entered in.
std::string entries_text(const std::vector<std::pair<int32_t, int32_t>>& e) {
  // Each entry is written as id/part with a space in front, as in " 12/0 30/1", so the text can
  // follow a word directly.
  std::string t;
  for (const auto& [id, part] : e) t += " " + std::to_string(id) + "/" + std::to_string(part);
  return t.empty() ? " none" : t;
}

// Both sides of the comparison pass through this filter. Repeated entries are kept, so a unit
// entered twice in a cell differs from the rebuilt list.
std::vector<std::pair<int32_t, int32_t>> entries_of(const aunu& list) {
  std::vector<std::pair<int32_t, int32_t>> e;
  for (const unutyp& u : list)
    if (!outside_lists(u.unit_id)) e.emplace_back(u.unit_id, u.part);
  std::sort(e.begin(), e.end());
  return e;
}

// The lists as they stand against lists rebuilt from the unit table; the
// lists are put back afterwards.
void check_cells(faults& out) {
  unus kept = game.cell_unit_lists;
  RebuildCellLists();
  // After the swap the game has its original lists again and kept holds the rebuilt ones, hence
  // the new name below.
  std::swap(kept, game.cell_unit_lists);
  const unus& rebuilt = kept;
  // The loop below indexes both grids with the rebuilt sizes, so the column count, and then each
  // column's height, must agree before any cell is read.
  if (rebuilt.size() != game.cell_unit_lists.size()) {
    out.push_back("cell lists: " + std::to_string(game.cell_unit_lists.size()) + " columns, map has " +
                  std::to_string(rebuilt.size()));
    return;
  }
  for (size_t x = 0; x < rebuilt.size(); ++x) {
    if (rebuilt[x].size() != game.cell_unit_lists[x].size()) {
      out.push_back("cell lists: column " + std::to_string(x) + " has the wrong height");
      continue;
    }
    for (size_t y = 0; y < rebuilt[x].size(); ++y)
      if (const auto has = entries_of(game.cell_unit_lists[x][y]), should = entries_of(rebuilt[x][y]);
          has != should)
        out.push_back(cell_text(x, y) + ": lists" + entries_text(has) + ", the units on the map give" +
                      entries_text(should));
  }
}

void check_selections(faults& out) {
  // The second bound keeps the index inside the player table even when player_count itself is
  // wrong.
  for (int32_t p = 0; p < game.player_count && p < max_players; ++p)
    for (int32_t id : game.players[p].selection)
      if (id != -1 && !UnitExists(id))
        out.push_back("player " + std::to_string(p) + ": selection names " + unit_text(id));
}

// Counts the cargo in one pass and compares in a second, because a carrier may have a lower id
// than its cargo and its total is known only after every unit was seen.
void check_cargo(faults& out) {
  std::vector<int32_t> stored(game.units.size(), 0);
  for (int32_t id = 0; id < static_cast<int32_t>(game.units.size()); ++id) {
    if (!UnitExists(id) || !game.units[id]->stored) continue;
    const int32_t c = game.units[id]->carrier;
    // A unit that names itself as carrier is reported with the same text and counts towards
    // nobody.
    if (c == id || !UnitExists(c))
      out.push_back(unit_text(id) + ": stored in " + unit_text(c) + ", which does not exist");
    else
      ++stored[c];
  }
  // Carriers with no cargo are compared too: a stored count of 2 with one unit inside gives
  // "stored count 2, holds 1", and a leftover count on an empty carrier is found as well.
  for (int32_t id = 0; id < static_cast<int32_t>(game.units.size()); ++id)
    if (UnitExists(id) && game.units[id]->stored_count != stored[id])
      out.push_back(unit_text(id) + ": stored count " + std::to_string(game.units[id]->stored_count) +
                    ", holds " + std::to_string(stored[id]));
}

// Both limits are allowed values.
void check_range(faults& out, const std::string& what, int32_t value, int32_t low, int32_t high) {
  if (value < low || value > high)
    out.push_back(what + " " + std::to_string(value) + " outside " + std::to_string(low) + ".." +
                  std::to_string(high));
}

void check_values(faults& out) {
  for (int32_t id = 0; id < static_cast<int32_t>(game.units.size()); ++id) {
    if (!UnitExists(id)) continue;
    const typunits& u = *game.units[id];
    const std::string name = unit_text(id) + ": ";
    check_range(out, name + "hits", u.current_values.hits, 0, u.maximum_values.hits);
    check_range(out, name + "ammo", u.current_values.ammo, 0, u.maximum_values.ammo);
    // Current fuel is in tenths and the maximum is not, hence the factor of 10.
    check_range(out, name + "fuel", u.current_values.fuel, 0, u.maximum_values.fuel * 10);
    check_range(out, name + "queue length", u.queue_length, 0, build_queue_max);
    // The label uses the resource number, which starts at 1. A negative capacity is read as 0, so
    // an empty stock still passes.
    for (size_t r = 0; r < u.res.stock.size(); ++r)
      check_range(out, name + "stock " + std::to_string(r + 1), u.res.stock[r], 0,
                  std::max<int32_t>(u.res.cap[r], 0));
  }
  for (int32_t p = 0; p < game.player_count && p < max_players; ++p) {
    const plrtyp& pl = game.players[p];
    const std::string name = "player " + std::to_string(p) + ": ";
    // The upper limit is the type's own maximum, so in effect this tests only for negative
    // credits.
    check_range(out, name + "credits", pl.credits, 0, INT32_MAX);
    check_range(out, name + "purchase count", pl.purchase_count, 0, purchase_max);
  }
}

// The counters as they stand against a full recount; they are put back.
void check_scan(faults& out) {
  for (int32_t p = 0; p < game.player_count && p < max_players; ++p) {
    auto& counters = game.players[p].scan_counters;
    auto kept = counters;
    // The box is inclusive, so its far corner is width - 1 and height - 1.
    CalcscanFull(0, 0, game.map_width - 1, game.map_height - 1, p);
    // From here counters refers to the live values again and kept holds the recount.
    std::swap(kept, counters);
    for (size_t k = 0; k < counters.size(); ++k) {
      // Only the common length is compared, which keeps both reads in range; a difference in
      // length gets its own line after the loop.
      const size_t n = std::min(counters[k].size(), kept[k].size());
      for (size_t i = 0; i < n; ++i)
        if (counters[k][i] != kept[k][i]) {
          // The width is at least 1 so that the division below cannot be by zero. On a map 100
          // wide, index 205 is cell (5, 2).
          const int32_t w = std::max(game.map_width, 1);
          out.push_back("player " + std::to_string(p) + ": scan counter " + std::to_string(k) + " of " +
                        cell_text(i % w, i / w) + " is " + std::to_string(counters[k][i]) +
                        ", a recount gives " + std::to_string(kept[k][i]));
          // One misplaced scan shifts many cells at once, so only the first difference of each
          // counter list is reported.
          break;
        }
      if (counters[k].size() != kept[k].size())
        out.push_back("player " + std::to_string(p) + ": scan counters " + std::to_string(k) +
                      " do not cover the map");
    }
  }
}

}  // namespace

std::vector<std::string> game_state_faults() {
  faults out;
  kv_guard_void("Units", "game_state_faults", [&] {
    check_cells(out);
    check_selections(out);
    check_cargo(out);
    check_values(out);
    check_scan(out);
  });
  return out;
}
