/*
 * Carries out a map click for the selected unit sel, by the mode that is pending in menus. The
 * act_ functions return whether the click was used up, which is not the same as success: a
 * cancelled mode or a refused placement also gives true. Unit lists are searched in order for a
 * unit that fits the action. A mode is normally cleared once its action is done, and building
 * clicks queue orders first and start the work with SetBuild.
 */
#include "core/commands/map_actions.h"

#include <cstdlib>
#include <string_view>

#include "core/commands/dialogs.h"
#include "core/commands/selection.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/construction.h"
#include "core/rules/loading.h"
#include "core/rules/orders.h"
#include "core/rules/passability.h"
#include "core/rules/resource_domains.h"
#include "core/rules/scan_fog.h"
#include "core/rules/transfer_checks.h"

namespace {

constexpr int32_t disabled_for = 3;  // turns
constexpr int32_t mode_moves = 0;    // MoveUnitTo: a move with messages

// Structures are left out, so an air structure is never sent to fetch a unit; the unit has to come
// to it.
bool air_carrier(const typunits& u) { return UnitIsAir(u) && !UnitIsStructure(u); }

int32_t storage_total(const typunits& u) {
  return u.storage[0] + u.storage[1] + u.storage[2] + u.storage[3];
}

// The finished job of a builder, or null without one.
// The internal name of place_type; empty when it names no type.
std::string_view place_type_name() {
  const typunitsdb* t = TypeRecord(menus.place_type);
  return t != nullptr ? kv_view(t->name) : std::string_view();
}

// s boards carrier v: at once beside it, else s drives there or an air
// carrier comes for it.
bool board(typunits& s, int32_t sel, int32_t v) {
  typunits& c = *UnitRecord(v);
  if (!UnitIsAir(c) && UnitsAdjacent(sel, v)) return Load(sel, v);
  if (air_carrier(c)) {
    SetMoveOrder(v, s.x, s.y, false, order_pick_up, sel, 0);
    return true;
  }
  // The boarding order is written only after the move was accepted, so a unit that cannot get
  // there is not left with one.
  if (!MoveToUnit(sel, v, c.size)) return false;
  s.order_kind = order_board;
  s.order_a = static_cast<uint32_t>(v);
  return true;
}

// Carrier s takes unit v of cell (x, y).
bool take_in(int32_t x, int32_t y, typunits& s, int32_t sel, int32_t v) {
  if (air_carrier(s)) {
    SetMoveOrder(sel, x, y, false, order_pick_up, v, 0);
    return true;
  }
  if (!UnitsAdjacent(v, sel)) {
    if (!MoveToUnit(v, sel, s.size)) return false;
    typunits& w = *UnitRecord(v);
    w.order_kind = order_board;
    w.order_a = static_cast<uint32_t>(sel);
    return true;
  }
  if (!Load(v, sel)) return false;
  // The mode stays on while there is room, so more units can be clicked. With storage 2, 0, 1 and
  // 0 the total is 3, and the mode ends once stored_count reaches 3. The paths that only give an
  // order leave the mode on.
  if (s.stored_count >= storage_total(s)) menus.mode_getin = 0;
  return true;
}

// An aircraft counts as a victim only at altitude 0, that is, on the ground.
bool infiltration_victim(const typunits& s, const typunits& v) {
  return UnitsAdjacent(s.id, v.id) && UnitsEnemy(s.id, v.id) &&
         (v.altitude == 0 || !UnitIsAir(v));
}

bool disable(typunits& s, typunits& v) {
  if (TestProp(&v, code_disabled) || !TestProp(&v, flag_infiltrable)) return false;
  const plrtyp* p = current_player();
  // The null test covers the index into detected. A unit that can hide must have been detected by
  // the current player before it can be disabled.
  const bool detected = p != nullptr && v.detected[game.current_player] > 0;
  if (TestProp(&v, code_can_hide) && !detected) return false;
  hooks.DoCommandProc(cmd_switch_off, v.id, 1, 0, 0);
  hooks.DoCommandProc(cmd_stop, v.id, 1, 0, 0);
  // Takes the victim's scan away from its owner while it is disabled; steal gives it back with
  // Addscan.
  Subscan(v.id, v.owner, false);
  v.disabled_turns = disabled_for;
  --s.current_values.shots;
  AddUnitLogMsg(v.owner, msg_disabled, v.id, s.id, disabled_for, -1);
  return true;
}

// Works only on a unit that is already disabled, so taking one needs disable first, and each of
// the two costs a shot.
bool steal(typunits& s, typunits& v) {
  if (UnitIsStructure(v) || !TestProp(&v, code_disabled)) return false;
  // Logged before the owner changes, so the message goes to the player who loses the unit.
  AddUnitLogMsg(v.owner, msg_stolen, v.id, s.id, -1, -1);
  v.owner = s.owner;
  if (v.disabled_turns != 0) {
    v.disabled_turns = 0;
    // Runs after the owner was changed, so the scan is added for the new owner.
    Addscan(v.id, v.owner);
  }
  v.marks.fill(0);
  --s.current_values.shots;
  return true;
}

// The cells of a line from s's cell to (x, y), outward from s.
std::vector<std::pair<int32_t, int32_t>> line_cells(const typunits& s, int32_t x, int32_t y) {
  std::vector<std::pair<int32_t, int32_t>> cells;
  const int32_t dx = x > s.x ? 1 : (x < s.x ? -1 : 0);
  const int32_t dy = y > s.y ? 1 : (y < s.y ? -1 : 0);
  // The sum is the length of the line only because act_line_build admits straight lines alone.
  // From (5, 5) to (8, 5) it gives n = 3 and the four cells 5 to 8 of row 5, the unit's own cell
  // included.
  const int32_t n = std::abs(x - s.x) + std::abs(y - s.y);
  for (int32_t i = 0; i <= n; ++i) cells.emplace_back(s.x + dx * i, s.y + dy * i);
  return cells;
}

// A refused placement says why on the status line.
void refuse_place(std::string_view key) { StatusMessage(Translate(key), 0, 1); }

// Why add_build_order refused place_type at (x, y) for builder b: the site,
// or else the materials.
void refuse_order(int32_t b, int32_t x, int32_t y) {
  if (!TestPasUnb(x, y, menus.place_type, b))
    refuse_place("msg-site-blocked");
  else
    StatusMessage(Translate("msg-not-enough") + " " + resource_word(res_materials) + ".", 0, 1);
}

}  // namespace

void clear_infiltrate_modes() {
  menus.mode_steal = 0;
  menus.mode_disable = 0;
}

bool act_board(int32_t, int32_t, typunits& s, int32_t sel, const std::vector<int32_t>& list) {
  // A click on the unit's own cell is used up without effect, and the load mode stays on.
  if (listed(list, sel)) return true;
  for (int32_t v : list) {
    if (!UnitExists(v) || !Storable(v, sel)) continue;
    // The first carrier that can store the unit decides: if boarding it fails, later ones in the
    // list are not tried.
    if (!board(s, sel, v)) return false;
    menus.mode_load = 0;
    return true;
  }
  return false;
}

bool act_take_in(int32_t x, int32_t y, typunits& s, int32_t sel,
                 const std::vector<int32_t>& list) {
  for (int32_t v : list)
    if (Storable(sel, v) && take_in(x, y, s, sel, v)) return true;
  return false;
}

bool act_move_here(int32_t x, int32_t y, typunits&, int32_t sel) {
  // Tested before the order is given, so a cell the unit may not stand on leaves its present order
  // alone.
  if (!TestPas(x, y, sel, false, pas_all_units)) return false;
  SetMoveOrder(sel, x, y, false, order_none, 0, 0);
  return true;
}

bool act_transfer(int32_t, int32_t, typunits&, int32_t sel, const std::vector<int32_t>& list) {
  if (listed(list, sel)) {
    menus.mode_transfer = 0;
    return true;
  }
  for (int32_t v : list) {
    if (!are_linked(sel, v, false) || !can_transfer_pair(sel, v)) continue;
    // Both units must be set before the screen opens, because the dialog's preparation reads their
    // stock from these fields.
    menus.gm3_unit_a = sel;
    menus.gm3_unit_b = v;
    hooks.SetScreenProc(dlg_transfer);
    menus.mode_transfer = 0;
    return true;
  }
  return false;
}

bool act_infiltrate(int32_t kind, int32_t, int32_t, int32_t sel,
                    const std::vector<int32_t>& list) {
  typunits* s = UnitOnMap(sel) ? UnitRecord(sel) : nullptr;
  // Without a shot left, or off the map, the unit can do neither action, so both modes end and the
  // click is used up.
  if (s == nullptr || s->current_values.shots <= 0) {
    clear_infiltrate_modes();
    return true;
  }
  for (int32_t id : list) {
    if (!UnitOnMap(id)) continue;
    typunits& v = *UnitRecord(id);
    if (!infiltration_victim(*s, v)) continue;
    if (kind == infiltrate_disable ? disable(*s, v) : steal(*s, v)) {
      clear_infiltrate_modes();
      return true;
    }
  }
  return false;
}

bool act_exit_cell(int32_t x, int32_t y, typunits& s, int32_t sel) {
  if (!s.job_done || !NextToUnit(x, y, sel, false)) return false;
  // What must fit on the cell differs: a mobile builder leaves by itself and is tested as a unit,
  // while a structure stays and the type of its first order is tested.
  if (!UnitIsStructure(s) && !TestPas(x, y, sel, false, pas_all_units)) return false;
  const bldqtyp* e = first_build_order(s);
  if (UnitIsStructure(s) && e != nullptr && !TestPasUnb(x, y, e->type_index, sel)) return false;
  if (!DoBuild(x, y, sel)) return false;
  menus.mode_exit = 0;
  return true;
}

// Gives the top left corner of a 2x2 block that holds both the unit's cell and the clicked one.
// For a unit at (5, 5), a click on (6, 6) gives (5, 5), on (4, 4) gives (4, 4), and on (6, 4)
// gives (5, 4). The click must have passed site_in_reach.
std::pair<int32_t, int32_t> site_corner(const typunits& s, int32_t x, int32_t y) {
  return {x == s.x + 1 ? x - 1 : x, y == s.y + 1 ? y - 1 : y};
}

bool site_in_reach(const typunits& s, int32_t x, int32_t y) {
  return std::abs(x - s.x) <= 1 && std::abs(y - s.y) <= 1;
}

bool act_place_site(int32_t x, int32_t y, typunits& s, int32_t sel) {
  if (!site_in_reach(s, x, y)) {
    refuse_place("msg-site-far");
  } else {
    const auto [cx, cy] = site_corner(s, x, y);
    if (add_build_order(sel, place_type_name(), false, menus.place_speed, cx, cy)) {
      // The present cell is noted before MoveUnitTo, which may change the unit's position.
      s.work_cell_x = s.x;
      s.work_cell_y = s.y;
      MoveUnitTo(sel, cx, cy, mode_moves);
      SetBuild(sel);
      menus.mode_site = 0;
    } else {
      refuse_order(sel, cx, cy);
    }
  }
  // The planned job is dropped after a refusal too, but mode_site is cleared only when the order
  // was added.
  menus.bm_job = 0;
  return true;
}

bool act_line_build(int32_t x, int32_t y, typunits& s, int32_t sel) {
  // Cleared first, so the mode ends whatever becomes of the line.
  menus.mode_line = 0;
  if (x != s.x && y != s.y) {
    refuse_place("msg-line-off");
    return true;
  }
  for (const auto& [cx, cy] : line_cells(s, x, y))
    if (!add_build_order(sel, place_type_name(), false, menus.place_speed, cx, cy)) {
      // The reason is shown only when the builder holds no order at all.
      if (first_build_order(s) == nullptr) refuse_order(sel, cx, cy);
      return true;
    }
  SetBuild(sel);
  return true;
}
