/*
 * Advances units by one frame: moves altitudes, lays, sets off and collects mines, marks surveyed
 * cells and picks the next survey target, then ages the tracks. DoTsk calls three tasks per unit
 * id, and each goes through unit_task, which checks again that the unit is on the map, so an
 * earlier task may remove it. Progress lives in the unit's own fields: the flags for descending,
 * laying, clearing and automatic survey are cleared here when their work ends, and the moving flag
 * set by start_walk holds back another survey choice.
 */
#include "core/rules/unit_tasks.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_table.h"
#include "core/rules/passability.h"
#include "core/rules/resource_map.h"
#include "core/rules/scan_fog.h"
#include "core/rules/unit_deletion.h"
#include "foundation/text/random.h"
#include "foundation/text/rounding.h"

namespace {

constexpr const char* tag = "Units";
// Upper limit for falling altitudes, where just the floor of 0 matters; it keeps the result within
// 16 bits.
constexpr int64_t altitude_max = std::numeric_limits<int16_t>::max();
constexpr int32_t mine_flag = 17;
constexpr int32_t surveyor_flag = 24;
constexpr int32_t bridge_rise_rate = 5;

// Rounds an altitude half to even and keeps it within 0..high.
int16_t to_altitude(double a, int64_t high) {
  // Clamped in 64 bits before narrowing. 12.5 becomes 12 and 13.5 becomes 14; a step that would
  // end below the ground gives 0.
  return static_cast<int16_t>(std::clamp<int64_t>(round_even(a), 0, high));
}

// A ship (movement class 4) other than the bridge itself, which may be a
// water unit too, stands in the bridge's cell.
bool ship_under(const typunits& bridge) {
  const aunu* list = CellList(bridge.x, bridge.y);
  if (!list) return false;
  for (const unutyp& e : *list) {
    const typunits* v = UnitRecord(e.unit_id);
    // The bridge is told apart by its address, not by its type, so a second water unit of any type
    // counts. Stored units do not.
    if (v && v != &bridge && !v->stored && v->movement_class == move_water) return true;
  }
  return false;
}

// A bridge is handled first: it sinks while no ship is below and otherwise joins the ordinary
// climb at five times the rate. With a cell size of 64 and a frame of 0.05 s, a plain climb goes
// from 10 to 13 (13.2 rounded), a bridge over a ship from 10 to 26, and a bridge without one from
// 26 to 20 (19.6 rounded).
void altitude_task(typunits& u) {
  const double c = sysrec.cell_size, dt = sysrec.frame_time;
  const bool bridge = u.type_name == "bridge";
  bool lowering = false;
  if (bridge) {
    if (!ship_under(u)) {
      u.altitude = to_altitude(u.altitude - 2 * c * dt, altitude_max);
      // Bars the climb below in the same frame, which would otherwise work against the sinking.
      lowering = true;
    } else if (u.altitude == 0) {
      // The climb starts from altitudes above 0, so a flat bridge needs this first pixel to get
      // going.
      u.altitude = 1;
    }
  }
  if (!u.descending) {
    // A unit at 0 stays on the ground, and one at the cell size has finished climbing; the clamp
    // stops the last step exactly there.
    if (u.altitude > 0 && !lowering && u.altitude < c)
      u.altitude = to_altitude(u.altitude + (bridge ? bridge_rise_rate : 1) * c * dt,
                               static_cast<int64_t>(c));
    return;
  }
  // A doomed unit comes down twice as fast: from 64 pixels at cell size 64 it takes about half a
  // second instead of one.
  u.altitude = to_altitude(u.altitude - (u.doomed ? 2 : 1) * c * dt, altitude_max);
  if (u.altitude < 1) {
    u.altitude = 0;
    u.descending = 0;
    u.exposed = 1;
  }
}

// The first (or with last, the last) mine in the cell's list; -1 when none.
int32_t mine_in_cell(int32_t x, int32_t y, bool last) {
  int32_t found = -1;
  if (const aunu* list = CellList(x, y))
    for (const unutyp& e : *list) {
      const typunits* v = UnitRecord(e.unit_id);
      if (!v || !TestProp(v, mine_flag)) continue;
      found = e.unit_id;
      if (!last) break;
    }
  return found;
}

// Used for laying and for picking up, so a layer collects the same kind of mine that it lays.
std::string_view mine_type_for(const typunits& layer) {
  return layer.movement_class < move_water_coast ? "landmine" : "seamine";
}

int16_t& materials_stock(typunits& u) { return u.res.stock[res_materials - 1]; }

// Any mine already in the cell prevents a new one. A hostile one that is not yet doomed is set off
// at no cost in materials and its owner is told; for an own or already doomed one nothing happens
// and the laying flag stays set.
void lay_mine(int32_t id, typunits& layer) {
  int32_t found = mine_in_cell(layer.x, layer.y, false);
  if (found >= 0) {
    typunits& mine = *game.units[found];
    if (mine.doomed || !IsEnemy(mine.owner, layer.owner)) return;
    mine.armed = 1;
    mine.doomed = 1;
    AddUnitLogMsg(mine.owner, msg_unit_destroyed, found, id, -1, -1);
    return;
  }
  int16_t& stock = materials_stock(layer);
  if (stock < 1) {
    layer.laying_mines = 0;
    return;
  }
  int32_t mine = CreateUnit(mine_type_for(layer), layer.x, layer.y, layer.owner, true);
  if (mine < 0) {  // the unit set has no such mine: none can ever be laid
    layer.laying_mines = 0;
    return;
  }
  game.units[mine]->working = 1;
  AddToCells(mine);
  Addscan(mine, layer.owner);
  // Paid last, so a mine that could not be created costs nothing. Stock 3 becomes 2 and laying
  // goes on; stock 1 becomes 0 and the flag ends in this same frame.
  if (--stock == 0) layer.laying_mines = 0;
}

// Looks at the last mine in the cell and no other. If that one has another owner or is of the
// other kind, nothing is taken and the clearing flag stays set. With capacity 10, stock 9 becomes
// 10 and clearing ends at once.
void pick_up_mine(typunits& layer) {
  int16_t& stock = materials_stock(layer);
  const int16_t cap = layer.res.cap[res_materials - 1];
  if (stock >= cap) {
    layer.clearing_mines = 0;
    return;
  }
  int32_t found = mine_in_cell(layer.x, layer.y, true);
  const typunits* mine = UnitRecord(found);
  if (!mine || mine->owner != layer.owner || mine->type_name != mine_type_for(layer)) return;
  DeleteUnit(found, false, true, true, false);
  if (++stock == cap) layer.clearing_mines = 0;
}

// The number of surveyed cells on the map in the 3x3 block round (x, y).
int32_t surveyed_around(const std::vector<uint8_t>& survey, int32_t x, int32_t y) {
  int32_t n = 0;
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy) {
      // Cells off the map do not count, so a corner cell reaches at most 4 and an edge cell at
      // most 6.
      if (!OnMap(x + dx, y + dy)) continue;
      size_t i = static_cast<size_t>(x + dx) + static_cast<size_t>(y + dy) * game.map_width;
      // The map is stored row by row. A survey map that is empty or too short counts as not
      // surveyed.
      if (i < survey.size() && survey[i]) ++n;
    }
  return n;
}

// A random real in [0, 1).
double random_fraction() { return random_u32() / 4294967296.0; }

// Chooses the next cell of an automatic survey among the cells two cells
// away; the ones beyond the top and bottom rows of the map still draw their
// random numbers, as the choice has always done.
void choose_survey_cell(int32_t id, typunits& u) {
  // Prefers the cell with the most surveyed neighbours, which keeps the survey along the border of
  // known ground.
  const std::vector<uint8_t>& survey = game.players[u.owner].survey_map;
  int32_t best = 0, tx = 0, ty = 0;
  for (int32_t dx = -2; dx <= 2; ++dx)
    for (int32_t dy = -2; dy <= 2; ++dy) {
      int32_t cx = u.x + dx, cy = u.y + dy;
      // Leaves the ring of 16 cells: the full rows at dy -2 and 2, and three cells in each side
      // column.
      if (std::abs(dy) != 2 && !(std::abs(dx) == 2 && OnMap(cx, cy))) continue;
      int32_t n = surveyed_around(survey, cx, cy);
      // A tie is settled by a coin toss, including ties at 0. The toss, the limit draw and the
      // passability test run in this order and just when the one before succeeds, so reordering
      // them would change the sequence of random numbers.
      if (!(n > best || (n == best && random_fraction() < 0.5))) continue;
      // The limit runs from 2 to 9, as random_below(8) gives 0 to 7. A count of 1 always passes, 5
      // passes half the time and 9, a fully surveyed block, never does.
      if (n < random_below(8) + 2 && TestPas(cx, cy, id, false, pas_all_units)) {
        tx = cx;
        ty = cy;
        best = n;
      }
    }
  // A best count of 0 means that no acceptable cell touched surveyed ground, so the automatic
  // survey ends.
  if ((tx == u.x && ty == u.y) || best == 0) {
    u.auto_survey = 0;
    return;
  }
  if (TestPas(tx, ty, id, false, pas_all_units)) start_walk(u, tx, ty);
}

void survey_task(int32_t id, typunits& u) {
  if (!TestProp(&u, surveyor_flag) || u.owner != game.current_player || !PlayerInGame(u.owner))
    return;
  // Marking comes before choosing, so the fresh block counts: on the map, the cell two to the
  // right shares three cells with it and a corner cell of the ring shares one.
  survey_around(u.owner, u.x, u.y);
  if (u.auto_survey && !u.moving && u.maximum_values.speed > 0) choose_survey_cell(id, u);
}

// Runs a task under its guard for a unit on the map.
template <class F>
void unit_task(const char* name, int32_t unit, F&& task) {
  kv_guard_void(tag, name, [&] {
    if (UnitOnMap(unit)) task(*game.units[unit]);
  });
}

}  // namespace

// Drops the old path together with its counters, so that no step index from the former route
// survives. It does not test whether the target can be entered; that is the caller's part.
void start_walk(typunits& u, int32_t x, int32_t y) {
  u.destination_x = static_cast<int16_t>(x);
  u.destination_y = static_cast<int16_t>(y);
  u.moving = 1;
  u.braking = 0;
  u.pixel_speed = 0;
  u.paused = 0;
  u.path.clear();
  u.step_count = 0;
  u.step_index = 0;
}

void AltitudeTask(int32_t unit) { unit_task("AltitudeTask", unit, altitude_task); }

void MineTask(int32_t unit) {
  unit_task("MineTask", unit, [unit](typunits& u) {
    // A doomed unit neither lays nor clears, even if its flags are still set.
    if (u.doomed) return;
    if (u.laying_mines) lay_mine(unit, u);
    if (u.clearing_mines) pick_up_mine(u);
  });
}

void SurveyTask(int32_t unit) {
  unit_task("SurveyTask", unit, [unit](typunits& u) { survey_task(unit, u); });
}

void DoTsk() {
  kv_guard_void(tag, "DoTsk", [] {
    // The bound is read anew on each round, so slots added during the loop are reached too.
    for (int32_t id = 0; id < game.unit_slot_count; ++id) {
      AltitudeTask(id);
      MineTask(id);
      SurveyTask(id);
    }
    const float dt = static_cast<float>(sysrec.frame_time);
    // Life is not held at 0 here and goes on falling below it.
    for (trktyp& t : game.tracks) t.life = t.life - dt;
  });
}
