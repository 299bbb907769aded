/*
 * Keeps per-player counts of how many units scan a cell, plus a fog grid that says whether a cell
 * was seen and what stood there when it went dark. Addscan raises the counts and marks hidden
 * units as detected; Subscan lowers them and stores the memory of cells that reach zero. The two
 * must be paired with the unit's position, range and flags unchanged between them, which
 * MoveUnitTo does around a change of coordinates. CalcscanFull rebuilds counts from the unit table
 * instead, and IsVisible combines coverage with detection.
 */
#include "core/rules/scan_fog.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"

namespace {

constexpr const char* tag = "Draws";

// The player's counter k of a cell, or null off the map or past the list.
int16_t* counter(int32_t p, int k, int32_t x, int32_t y) {
  if (!PlayerInGame(p) || !OnMap(x, y)) return nullptr;
  auto& list = game.players[p].scan_counters[k];
  // The counters are one flat list, row after row, while the fog grid is indexed [x][y].
  size_t cell = static_cast<size_t>(x) + static_cast<size_t>(y) * game.map_width;
  return cell < list.size() ? &list[cell] : nullptr;
}

int16_t count_of(int32_t p, int k, int32_t x, int32_t y) {
  // A cell without a counter reads as 0, so callers treat it as not scanned.
  const int16_t* c = counter(p, k, x, y);
  return c ? *c : 0;
}

razvedtyp* fog_cell(int32_t p, int32_t x, int32_t y) {
  if (!PlayerInGame(p) || !OnMap(x, y)) return nullptr;
  auto& grid = game.players[p].reconnaissance;
  if (static_cast<size_t>(x) >= grid.size() || static_cast<size_t>(y) >= grid[x].size())
    return nullptr;
  return &grid[x][y];
}

void mark_scanned(int32_t p, int32_t x, int32_t y) {
  if (razvedtyp* r = fog_cell(p, x, y)) {
    r->seen = 1;
    // A scanned cell shows its live units, so the remembered ones are dropped; remember_cell fills
    // the memory again when coverage ends.
    r->memory.clear();
  }
}

void raise(int32_t p, int k, int32_t x, int32_t y) {
  if (int16_t* c = counter(p, k, x, y)) ++*c;
}

void lower(int32_t p, int k, int32_t x, int32_t y) {
  // Stops at 0, so subtracting a scan that was not counted cannot leave a negative count that
  // would swallow a later raise.
  if (int16_t* c = counter(p, k, x, y)) *c = static_cast<int16_t>(std::max(*c - 1, 0));
}

bool scans_at_all(const typunits& u) {
  // Addscan and Subscan both ask this, so a unit has to be subtracted before it becomes disabled;
  // afterwards Subscan returns early and its counts stay behind.
  return u.maximum_values.scan != 0 && !TestProp(&u, flag_untouchable) &&
         !TestProp(&u, code_disabled);
}

// Works in 64 bits so that the squares do not overflow. With r = 2 the offset (1, 1) is inside (2
// <= 4) and (2, 1) is outside (5 > 4).
bool within(int64_t dx, int64_t dy, int64_t r) { return dx * dx + dy * dy <= r * r; }

// The cells a unit scans: its top-left cell, radius and shape.
struct scan_shape {
  int32_t ux = 0, uy = 0, r = 0;
  bool two_by_two = false;
  bool central = false;
};

scan_shape shape_of(const typunits& u) {
  // A one-cell unit with a big site scans as a 2x2 block too.
  int s = u.size + (TestProp(&u, code_big_site) ? 1 : 0);
  return {u.x, u.y, u.maximum_values.scan, s == 2, game.rules.central_scan != 0};
}

bool in_scan(const scan_shape& s, int32_t cx, int32_t cy) {
  int64_t dx = int64_t{cx} - s.ux, dy = int64_t{cy} - s.uy;
  if (!s.two_by_two) return within(dx, dy, s.r);
  // Without central scan a 2x2 unit covers the union of four circles, one around each of its
  // cells; with it, one circle around the middle of the block. For a unit at (10, 10) with radius
  // 3, cell (14, 10) is in the union (3 cells from the right column) but outside the central
  // circle (12.5 > 9).
  if (!s.central)
    return within(dx, dy, s.r) || within(dx - 1, dy - 1, s.r) || within(dx - 1, dy, s.r) ||
           within(dx, dy - 1, s.r);
  float fx = static_cast<float>(cx) - (static_cast<float>(s.ux) + 0.5f);
  float fy = static_cast<float>(cy) - (static_cast<float>(s.uy) + 0.5f);
  float fr = static_cast<float>(s.r);
  return fx * fx + fy * fy <= fr * fr;
}

// Calls f(x, y) for every cell on the map inside both the unit's scan and
// the box, column by column.
template <class F>
void for_scan_cells(const typunits& u, int32_t x1, int32_t y1, int32_t x2, int32_t y2, F&& f) {
  scan_shape s = shape_of(u);
  // A 2x2 block reaches one cell further right and down than left and up: at x = 10 with radius 3
  // the columns run from 7 to 14. The absolute value matches in_scan, which squares the radius.
  int64_t reach = std::abs(int64_t{s.r}), far = reach + (s.two_by_two ? 1 : 0);
  int64_t lo_x = std::max<int64_t>({0, x1, s.ux - reach});
  int64_t hi_x = std::min<int64_t>({game.map_width - 1, x2, s.ux + far});
  int64_t lo_y = std::max<int64_t>({0, y1, s.uy - reach});
  int64_t hi_y = std::min<int64_t>({game.map_height - 1, y2, s.uy + far});
  for (int64_t x = lo_x; x <= hi_x; ++x)
    for (int64_t y = lo_y; y <= hi_y; ++y)
      if (in_scan(s, static_cast<int32_t>(x), static_cast<int32_t>(y)))
        f(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

template <class F>
void for_scan_cells(const typunits& u, F&& f) {
  for_scan_cells(u, 0, 0, game.map_width - 1, game.map_height - 1, std::forward<F>(f));
}

void add_counts(const typunits& u, int32_t p, int32_t x, int32_t y) {
  raise(p, scan_all, x, y);
  if (TestProp(&u, flag_underwater_detector)) raise(p, scan_underwater, x, y);
  if (TestProp(&u, flag_stealth_detector)) raise(p, scan_stealth, x, y);
}

// Marks, for p, the units of the cell that the scanning unit s reveals.
void detect_in_cell(const typunits& s, int32_t p, int32_t x, int32_t y) {
  // The counts read here are the player's totals, so add_counts must have run for this cell first;
  // otherwise the scanning unit's own detector would be missed.
  const aunu* list = CellList(x, y);
  if (!list) return;
  bool stealth = count_of(p, scan_stealth, x, y) > 0;
  bool underwater = count_of(p, scan_underwater, x, y) > 0;
  for (const unutyp& e : *list) {
    typunits* v = UnitRecord(e.unit_id);
    if (!v || v->stored || v->owner == s.owner) continue;
    // Mines need this very scanner within one cell, diagonals included, measured between the two
    // units' top-left cells; stealthy and submerged units only need detector coverage of the cell.
    bool near = std::abs(v->x - s.x) <= 1 && std::abs(v->y - s.y) <= 1;
    if ((TestProp(v, flag_stealthy) && stealth) || (TestProp(v, flag_submerged) && underwater) ||
        (TestProp(v, flag_explosive) && TestProp(&s, flag_mine_detector) && near &&
         TestProp(v, code_armed_or_no_mine)))
      v->detected[p] = 2;
  }
}

// A hiding unit entering the detector coverage of any player is detected.
void detected_where_it_stands(typunits& u) {
  for (int32_t i = 0; PlayerInGame(i); ++i) {
    if (!game.players[i].present) continue;
    if ((TestProp(&u, flag_stealthy) && count_of(i, scan_stealth, u.x, u.y) > 0) ||
        (TestProp(&u, flag_submerged) && count_of(i, scan_underwater, u.x, u.y) > 0))
      u.detected[i] = 2;
  }
}

void report_going_dark(int32_t p, int32_t x, int32_t y) {
  const aunu* list = CellList(x, y);
  if (!list) return;
  for (const unutyp& e : *list) {
    const typunits* v = UnitRecord(e.unit_id);
    // Parts above 1 are skipped so that a unit covering several cells is reported once.
    if (!v || v->stored || v->owner == p || e.part > 1 || v->flag4_copy) continue;
    if (IsVisible(x, y, p, e.unit_id)) AddUnitLogMsg(p, msg_lost_from_sight, e.unit_id, -1, -1, -1);
  }
}

void remember_cell(int32_t p, int32_t x, int32_t y) {
  const aunu* list = CellList(x, y);
  razvedtyp* r = fog_cell(p, x, y);
  if (!list || list->empty() || !r) return;
  r->seen = 1;
  r->memory.clear();
  for (const unutyp& e : *list) {
    const typunits* v = UnitRecord(e.unit_id);
    if (!v) continue;
    // Every unit of the cell is stored, but only the first part of another player's structure is
    // flagged as shown, and explosive ones are not.
    bool shown =
        TestProp(v, flag_structure) && v->owner != p && e.part <= 1 && !TestProp(v, flag_explosive);
    r->memory.push_back(
        razvunittyp{static_cast<uint8_t>(shown), v->type_index, v->layer, v->owner});
  }
}

bool sees(int32_t x, int32_t y, int32_t p, int32_t unit) {
  int32_t sum = 0;
  for (int32_t q = 0; PlayerInGame(q); ++q) {
    // Coverage of players who are not enemies lights the cell too, but DetectsUnit below looks
    // only at the player's own detectors and detection marks. A stealthy unit found by an ally
    // alone therefore stays hidden.
    if (IsEnemy(q, p)) continue;
    for (int k : {scan_all, scan_underwater, scan_stealth}) sum += count_of(q, k, x, y);
  }
  return sum > 0 && DetectsUnit(x, y, p, unit);
}

}  // namespace

// Each call adds one to the counts, so calling it twice without a Subscan between counts the unit
// twice.
void Addscan(int32_t unit, int32_t player) {
  kv_guard_void(tag, "Addscan", [&] {
    typunits* u = UnitRecord(unit);
    if (!u || u->stored || !PlayerInGame(player) || !scans_at_all(*u)) return;
    for_scan_cells(*u, [&](int32_t x, int32_t y) {
      add_counts(*u, player, x, y);
      mark_scanned(player, x, y);
      detect_in_cell(*u, player, x, y);
      if (x == u->x && y == u->y) detected_where_it_stands(*u);
    });
  });
}

void Subscan(int32_t unit, int32_t player, bool report) {
  kv_guard_void(tag, "Subscan", [&] {
    typunits* u = UnitRecord(unit);
    if (!u || u->stored || !PlayerInGame(player) || !scans_at_all(*u)) return;
    for_scan_cells(*u, [&](int32_t x, int32_t y) {
      int16_t old = count_of(player, scan_all, x, y);
      // A count of 1 means this unit is the last to scan the cell. The report has to come before
      // the counts drop, since IsVisible reads them.
      if (report && old == 1) report_going_dark(player, x, y);
      lower(player, scan_all, x, y);
      if (TestProp(u, flag_underwater_detector)) lower(player, scan_underwater, x, y);
      if (TestProp(u, flag_stealth_detector)) lower(player, scan_stealth, x, y);
      // Only a cell that goes from lit to dark is remembered: 1 to 0 stores a snapshot, 2 to 1 and
      // 0 to 0 do not.
      if (count_of(player, scan_all, x, y) == 0 && old != 0) remember_cell(player, x, y);
    });
  });
}

// Zeroes the counts in the box and adds the player's own units again, clipped to the same box so
// that counts outside it are not raised twice. It marks cells as seen but detects no units, sends
// no messages and stores no memory for cells that end up dark.
void CalcscanFull(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t player) {
  kv_guard_void(tag, "CalcscanFull", [&] {
    if (!PlayerInGame(player)) return;
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, game.map_width - 1), y2 = std::min(y2, game.map_height - 1);
    for (int32_t x = x1; x <= x2; ++x)
      for (int32_t y = y1; y <= y2; ++y)
        for (int k : {scan_all, scan_underwater, scan_stealth})
          if (int16_t* c = counter(player, k, x, y)) *c = 0;
    for (int32_t id = 0; id < game.unit_slot_count; ++id) {
      const typunits* u = UnitRecord(id);
      if (!u || u->stored || u->owner != player || !scans_at_all(*u)) continue;
      for_scan_cells(*u, x1, y1, x2, y2, [&](int32_t x, int32_t y) {
        add_counts(*u, player, x, y);
        mark_scanned(player, x, y);
      });
    }
  });
}

void upsscan(int32_t unit, int32_t player) {
  kv_guard_void(tag, "upsscan", [&] {
    if (!UnitOnMap(unit)) {
      CalcscanFull(0, 0, game.map_width - 1, game.map_height - 1, player);
      return;
    }
    const typunits& u = *game.units[unit];
    // Wide enough for what the unit scans now and what it scanned from up to speed cells away;
    // speed 6 and scan 4 give 11 cells to each side. A unit off the map has no centre for a box,
    // so the whole map is redone above.
    int32_t h = u.maximum_values.speed + u.maximum_values.scan + 1;
    CalcscanFull(u.x - h, u.y - h, u.x + h, u.y + h, player);
  });
}

// A unit number without a record passes DetectsUnit, so the answer then depends on the cell's
// coverage alone.
bool IsVisible(int32_t x, int32_t y, int32_t player, int32_t unit) {
  return kv_guard(tag, "IsVisible", false,
                  [&] { return PlayerInGame(player) && OnMap(x, y) && sees(x, y, player, unit); });
}

bool DetectsUnit(int32_t x, int32_t y, int32_t player, int32_t unit) {
  return kv_guard(tag, "DetectsUnit", false, [&] {
    const typunits* u = UnitRecord(unit);
    if (!u || u->owner == player) return true;
    if (!PlayerInGame(player)) return false;
    bool remembered = u->detected[player] != 0;
    // Each kind of hiding must be overcome separately. A unit both submerged and stealthy, in
    // water under an underwater detector only, stays hidden unless it is already marked detected;
    // being submerged hides nothing off water, and an explosive unit always needs the mark.
    bool result = true;
    if (TestProp(u, flag_submerged) && Terrain(x, y) == terrain_water)
      result = count_of(player, scan_underwater, x, y) > 0 || remembered;
    if (TestProp(u, flag_stealthy) && count_of(player, scan_stealth, x, y) < 1)
      result = result && remembered;
    if (TestProp(u, flag_explosive)) result = result && remembered;
    return result;
  });
}

// Answers from present coverage only, ignoring earlier detection marks; explosive units get no
// test of their own here.
bool DetectsUnitNow(int32_t x, int32_t y, int32_t player, int32_t unit) {
  return kv_guard(tag, "DetectsUnitNow", false, [&] {
    const typunits* u = UnitRecord(unit);
    if (!u || u->owner == player) return true;
    bool result = true;
    if (TestProp(u, flag_submerged) && Terrain(x, y) == terrain_water)
      result = count_of(player, scan_underwater, x, y) > 0;
    if (TestProp(u, flag_stealthy)) result = result && count_of(player, scan_stealth, x, y) > 0;
    return result;
  });
}

// Mode 0 moves the unit, a negative mode only takes it off and a positive one only puts it down.
// Modes -1 and 1 tell the other players, -2 and 2 do so silently. The coordinates are set in every
// mode.
void MoveUnitTo(int32_t unit, int32_t x, int32_t y, int32_t mode) {
  kv_guard_void(tag, "MoveUnitTo", [&] {
    typunits* u = UnitRecord(unit);
    if (!u) return;
    std::vector<bool> saw(max_players, false);
    // Taken before anything changes, as the messages compare this with the visibility afterwards.
    for (int32_t p = 0; PlayerInGame(p); ++p) saw[p] = IsVisible(u->x, u->y, p, unit);
    auto tell_others = [&](auto&& kind_for) {
      for (int32_t p = 0; PlayerInGame(p); ++p)
        if (p != u->owner)
          if (uint8_t kind = kind_for(saw[p], IsVisible(u->x, u->y, p, unit)))
            AddUnitLogMsg(p, kind, unit, -1, -1, -1);
    };
    if (mode <= 0) {
      // Has to run while the coordinates are still the old ones, because the cells to subtract are
      // worked out from them.
      Subscan(unit, u->owner, false);
      RemoveFromCells(u->x, u->y, unit);
      if (mode == -1)
        tell_others([](bool before, bool) { return before ? msg_lost_from_sight : 0; });
    }
    u->x = static_cast<int16_t>(x);
    u->y = static_cast<int16_t>(y);
    if (mode >= 0) {
      AddToCells(unit);
      Addscan(unit, u->owner);
      if (mode == 1) tell_others([](bool, bool now) { return now ? msg_now_seen : 0; });
      if (mode == 0)
        tell_others([](bool before, bool now) -> uint8_t {
          if (before == now) return 0;
          return now ? msg_now_seen : msg_lost_from_sight;
        });
    }
  });
}

void InitRazveds() {
  kv_guard_void(tag, "InitRazveds", [] {
    for (int32_t p = 0; PlayerInGame(p); ++p) {
      razveds& grid = game.players[p].reconnaissance;
      AllocRazveds(grid, game.map_width, game.map_height);
      // Takes the seen flag from the present counts, so the scans must be counted before this call
      // or every cell starts unseen.
      for (int32_t x = 0; x < game.map_width; ++x)
        for (int32_t y = 0; y < game.map_height; ++y) grid[x][y].seen = IsVisible(x, y, p, -1);
    }
  });
}

// Drops all earlier knowledge in the grid; a negative width or height gives an empty one.
void AllocRazveds(razveds& grid, int32_t w, int32_t h) {
  kv_guard_void(tag, "AllocRazveds", [&] {
    grid.clear();
    grid.assign(std::max(w, 0), std::vector<razvedtyp>(std::max(h, 0)));
  });
}
