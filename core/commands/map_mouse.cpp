/*
 * Turns a press and release on the map into landing, an order, a selection or a cancelled mode.
 * mouse_event checks the game state and both cells, then builds the unit list of the release cell
 * once for the handlers. A left click goes to mouse_event_action, and to mouse_event_select when
 * that did not use it or Ctrl is held; a right click goes to mouse_event_right. The handlers share
 * the mode flags in menus, which decide what a click means, and the current player's selection.
 * Pending modes are tried before plain orders, so a mode whose handler fails lets the click fall
 * through.
 */
#include "core/commands/map_mouse.h"

#include <algorithm>

#include "core/commands/command_menu.h"
#include "core/commands/dialogs.h"
#include "core/commands/map_actions.h"
#include "core/commands/selection.h"
#include "core/model/cell_lists.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/landing.h"
#include "core/rules/loading.h"
#include "core/rules/orders.h"
#include "core/rules/passability.h"
#include "core/rules/scan_fog.h"
#include "core/rules/service.h"
#include "core/rules/targeting.h"

namespace {

constexpr const char* tag = "Input";

bool sees(int32_t x, int32_t y, int32_t unit) {
  return IsVisible(x, y, game.current_player, unit);
}

// Keeps selection_count equal to the size of the list. A group emptied by toggle_in_group holds a
// lone -1, so its count is 1, not 0.
void set_selection(plrtyp& p, std::vector<int32_t> ids) {
  p.selection = std::move(ids);
  p.selection_count = static_cast<int32_t>(p.selection.size());
}

void select_alone(int32_t unit, int32_t status_kind) {
  ResetModes();
  hooks.DoCommandProc(cmd_select, unit, status_kind, 1, 0);
}

// The current player's mobile units listed in the cells of the box, column
// by column.
bool select_box(int32_t x, int32_t y, int32_t px, int32_t py) {
  ResetModes();
  plrtyp& p = *current_player();
  std::vector<int32_t> ids;
  // The drag may run in any direction, so min and max order the corners: a press at (7, 5)
  // released at (4, 6) scans columns 4 to 7 and rows 5 to 6.
  for (int32_t cx = std::min(x, px); cx <= std::max(x, px); ++cx)
    for (int32_t cy = std::min(y, py); cy <= std::max(y, py); ++cy) {
      SortCell(cx, cy);
      const aunu* cell = CellList(cx, cy);
      if (cell == nullptr) continue;
      for (const unutyp& e : *cell) {
        const typunits* u = UnitOnMap(e.unit_id) ? UnitRecord(e.unit_id) : nullptr;
        if (u != nullptr && u->owner == game.current_player && !TestProp(u, flag_structure))
          ids.push_back(e.unit_id);
      }
    }
  // A box without own mobile units drops the selection by selecting unit -1.
  if (ids.empty())
    hooks.DoCommandProc(cmd_select, -1, 0, 0, 0);
  else
    set_selection(p, std::move(ids));
  return true;
}

// Tries the set modes in a fixed order; a handler that returns false passes the click to the next
// one. The supply modes come last and serve the first listed unit that sel can service. The caller
// skips this for a cell without units.
bool pending_mode_acts(int32_t x, int32_t y, typunits& s, int32_t sel,
                       const std::vector<int32_t>& list) {
  const menusrec& m = menus;
  if ((m.curs_disable || m.mode_disable) && act_infiltrate(infiltrate_disable, x, y, sel, list))
    return true;
  if ((m.curs_steal || m.mode_steal) && act_infiltrate(infiltrate_steal, x, y, sel, list))
    return true;
  if (m.mode_load && act_board(x, y, s, sel, list)) return true;
  if (m.mode_move && act_move_here(x, y, s, sel)) return true;
  if (m.mode_getin && act_take_in(x, y, s, sel, list)) return true;
  if (m.mode_transfer && act_transfer(x, y, s, sel, list)) return true;
  const int32_t kind = supply_mode();
  if (kind == 0) return false;
  for (int32_t v : list)
    if (UnitOnMap(v) && CanService(sel, v, kind)) {
      DoService(kind, sel, v);
      return true;
    }
  return false;
}

// These modes aim at ground, so they are tried on empty cells too. With preview set, AttackCell
// gets false as its last argument, which plans the attack without firing.
bool placing_mode_acts(int32_t x, int32_t y, typunits& s, int32_t sel, bool preview) {
  const menusrec& m = menus;
  if (m.mode_exit && act_exit_cell(x, y, s, sel)) return true;
  if (m.mode_site && act_place_site(x, y, s, sel)) return true;
  if (m.mode_line && act_line_build(x, y, s, sel)) return true;
  return m.mode_attack && AttackCell(sel, x, y, !preview);
}

// A unit that can take a move order onto (x, y): a surface unit where it may
// stand and no aircraft is, an aircraft where it may land.
bool may_move_onto(const typunits& g, int32_t x, int32_t y) {
  // group_order passes cells shifted by an offset, which can lie off the map, so OnMap comes
  // before the terrain tests.
  if (!OnMap(x, y) || !TestProp(&g, code_may_move)) return false;
  if (UnitIsAir(g)) return TestPlnPas(x, y);
  return TestPas(x, y, g.id, false, pas_seen_units) && !cell_attrib(x, y, attrib_air);
}

// The order of move and attack depends on the unit. A surface unit moves if it can and attacks
// otherwise; with curs_fire set it only attacks. An aircraft tries the attack first and moves only
// when no listed unit could be attacked. False means that neither worked, and the click is left
// for selection.
bool single_order(int32_t x, int32_t y, typunits& s, int32_t sel, bool preview,
                  const std::vector<int32_t>& list) {
  if (!menus.curs_fire && !UnitIsAir(s) && may_move_onto(s, x, y)) {
    SetMoveOrder(sel, x, y, preview, order_none, 0, 0);
    return true;
  }
  if (!list.empty() && TestProp(&s, code_may_fire))
    for (int32_t v : list) {
      const typunits* t = UnitRecord(v);
      // The offsets tell which cell of a larger target was clicked: a target at (10, 10) clicked
      // at (11, 10) gives 1 and 0.
      if (t != nullptr && sees(x, y, v) && TestProp(t, code_may_attack) &&
          AttackUnit(sel, v, x - t->x, y - t->y, !preview))
        return true;
    }
  if (!UnitIsAir(s) || !may_move_onto(s, x, y)) return false;
  SetMoveOrder(sel, x, y, preview, order_none, 0, 0);
  return true;
}

// Every selected unit keeps its offset from s in the formation.
void group_order(int32_t x, int32_t y, const typunits& s, bool preview) {
  // With s at (10, 10) and a click at (13, 12) the shift is 3 and 2, so a group unit at (9, 11) is
  // sent to (12, 13). A unit that may not move onto its own target cell gets no order, while the
  // others still go.
  const int32_t dx = x - s.x, dy = y - s.y;
  // The loop runs over a copy, so a change to the selection while orders are given cannot disturb
  // it.
  const std::vector<int32_t> group = current_player()->selection;
  for (int32_t g : group) {
    if (!UnitOnMap(g)) continue;
    const typunits& u = *UnitRecord(g);
    const int32_t tx = u.x + dx, ty = u.y + dy;
    if (may_move_onto(u, tx, ty)) SetMoveOrder(g, tx, ty, preview, order_none, 0, 0);
  }
}

// The group moves only when s is own, not disabled and may stand on the clicked cell. Otherwise s
// acts alone, so an attack on an occupied cell is made by s and not by the group. A group order
// uses up the click even if no unit could take it.
bool order_to(int32_t x, int32_t y, typunits& s, int32_t sel, bool preview,
              const std::vector<int32_t>& list) {
  const size_t n = current_player()->selection.size();
  if (n == 1 || TestProp(&s, code_disabled) || !TestProp(&s, code_own) ||
      !TestPas(x, y, sel, false, pas_seen_units))
    return single_order(x, y, s, sel, preview, list);
  group_order(x, y, s, preview);
  return true;
}

// The unit after sel's place in the list that the current player sees,
// wrapping to the first place once; -1 when there is none.
int32_t next_seen(int32_t x, int32_t y, int32_t sel, const std::vector<int32_t>& list) {
  // sel must be in the list, or at + 1 would step past the end; mouse_event_select checks this
  // with listed before it calls click_on_selected. For the list 4, 7, 9 with sel 7 and 9 unseen,
  // the result is 4 if that is seen. A lone seen unit yields itself.
  const auto at = std::find(list.begin(), list.end(), sel);
  for (auto it = at + 1; it != list.end(); ++it)
    if (sees(x, y, *it)) return *it;
  return sees(x, y, list.front()) ? list.front() : -1;
}

// Ctrl-click: v leaves the group when it is in it, else joins it.
void toggle_in_group(plrtyp& p, int32_t v) {
  // An empty group is stored as a lone -1. That mark is taken out before the toggle and put back
  // when the last unit leaves, so clicking 7 in the group {7} gives {-1}.
  std::vector<int32_t> ids = p.selection;
  std::erase(ids, -1);
  if (listed(ids, v))
    std::erase(ids, v);
  else
    ids.push_back(v);
  if (ids.empty()) ids.push_back(-1);
  set_selection(p, std::move(ids));
}

// While rmnu_open is clear, a click on the own selected unit asks for its command menu; once it is
// set, or when the unit is not own, the click moves on to the next seen unit of the cell. A
// preview click on a paused unit drops its order instead. The result is always true, so
// mouse_event_select selects nothing further.
bool click_on_selected(int32_t x, int32_t y, typunits& s, int32_t sel, bool preview,
                       const std::vector<int32_t>& list) {
  if (menus.rmnu_open || !TestProp(&s, code_own)) {
    menus.rmnu_open = 0;
    const int32_t next = next_seen(x, y, sel, list);
    if (next >= 0) select_alone(next, 2);
    menus.mode_exit = 0;
    menus.mode_unload = 0;
  } else if (preview && s.paused) {
    s.moving = 0;
    s.order_kind = order_none;
    s.paused = 0;
  } else {
    hooks.DoCommandProc(cmd_unit_menu, sel, 0, 0, 0);
  }
  return true;
}

void cancel_mode_or_show(int32_t sel, int32_t x, int32_t y, const std::vector<int32_t>& list) {
  menusrec& m = menus;
  // One right click clears one mode: the first one set is reset and the function returns. The
  // information dialog and the selection below are reached only when no mode in these lists is
  // set.
  for (uint8_t* mode : {&m.mode_load, &m.mode_getin, &m.mode_unload, &m.mode_transfer}) {
    if (*mode == 0) continue;
    *mode = 0;
    return;
  }
  if (m.mode_attack) {
    // The attack mode has its own cursor flags, which must go with it: a curs_fire left set would
    // keep surface units from moving in single_order.
    m.mode_attack = m.curs_fire = m.curs_nogo = 0;
    return;
  }
  for (uint8_t* mode : {&m.mode_refuel, &m.mode_reload, &m.mode_repair, &m.mode_site,
                        &m.mode_line, &m.mode_disable, &m.mode_steal, &m.mode_move}) {
    if (*mode == 0) continue;
    *mode = 0;
    if (mode == &m.mode_site || mode == &m.mode_line) {
      m.bm_job = 0;
      ClearStatusLine();  // the placing hint is done with
    }
    return;
  }
  if (list.empty()) return;
  if (listed(list, sel) && sees(x, y, sel)) {
    hooks.SetScreenProc(dlg_unitinfo);
    return;
  }
  for (int32_t v : list)
    if (sees(x, y, v)) {
      select_alone(v, 1);
      return;
    }
}

}  // namespace

void enum_units_in_cell(int32_t x, int32_t y, std::vector<int32_t>& list) {
  list.clear();
  kv_guard_void(tag, "enum_units_in_cell", [&] {
    const aunu* cell = CellList(x, y);
    if (cell == nullptr || cell->empty()) return;
    SortCell(x, y);
    for (const unutyp& e : *cell)
      if (UnitOnMap(e.unit_id) && !TestProp(UnitRecord(e.unit_id), code_ground_cover))
        list.push_back(e.unit_id);
  });
}

bool mouse_event_action(int32_t sel, int32_t x, int32_t y, int32_t px, int32_t py, bool preview,
                        const std::vector<int32_t>& list) {
  return kv_guard(tag, "mouse_event_action", false, [&] {
    if (current_player() == nullptr) return false;
    // A drag with preview set is not a box; it goes on as a click on the release cell.
    if ((px != x || py != y) && !preview) return select_box(x, y, px, py);
    // Unloading works on menus.unload_unit, so it comes before the test for a selected unit. The
    // mode ends only when Unload succeeds, and otherwise the click is tried as an order.
    if (menus.mode_unload && Unload(menus.unload_unit, x, y)) {
      menus.mode_unload = 0;
      return true;
    }
    typunits* s = UnitOnMap(sel) ? UnitRecord(sel) : nullptr;
    if (s == nullptr) return false;
    if (!list.empty() && pending_mode_acts(x, y, *s, sel, list)) return true;
    if (placing_mode_acts(x, y, *s, sel, preview)) return true;
    return order_to(x, y, *s, sel, preview, list);
  });
}

void mouse_event_select(int32_t sel, int32_t x, int32_t y, bool preview, bool group,
                        const std::vector<int32_t>& list) {
  kv_guard_void(tag, "mouse_event_select", [&] {
    if (current_player() == nullptr) return;
    typunits* s = UnitOnMap(sel) ? UnitRecord(sel) : nullptr;
    bool done = s != nullptr && listed(list, sel) && click_on_selected(x, y, *s, sel, preview, list);
    // A preview click never changes the selection by itself; it can only act on the unit already
    // selected.
    if (!done && !preview) {
      menus.rmnu_open = 0;
      for (int32_t v : list) {
        // Own units can be picked even where sees fails; other units must be seen. The first unit
        // that passes is taken.
        if (!UnitIsOwn(v) && !sees(x, y, v)) continue;
        if (group) {
          toggle_in_group(*current_player(), v);
          return;
        }
        select_alone(v, 2);
        done = true;
        break;
      }
    }
    // Reached after a single selection or a click on the selected unit. A group toggle returns
    // earlier and leaves mode_attack as it is.
    if (done) menus.mode_attack = 0;
  });
}

void mouse_event_right(int32_t sel, int32_t x, int32_t y, const std::vector<int32_t>& list) {
  kv_guard_void(tag, "mouse_event_right", [&] { cancel_mode_or_show(sel, x, y, list); });
}

void mouse_event(int32_t x, int32_t y, int32_t px, int32_t py, uint8_t flags) {
  kv_guard_void(tag, "mouse_event", [&] {
    if (game.game_state != gs_play || !OnMap(x, y) || !OnMap(px, py)) return;
    plrtyp* p = current_player();
    if (p == nullptr) return;
    // The flags combine as bits: 5 is left plus shift, a previewed order, and 17 is left plus
    // Ctrl, a group toggle.
    const bool left = flags & mouse_left, right = flags & mouse_right;
    const bool preview = flags & mouse_shift, group = flags & mouse_ctrl;
    if (left) ClearStatusLine();
    const int32_t sel = selected_on_map();
    // Until the player has landed, a left click only chooses the landing place, whatever modifier
    // keys are held.
    if (!p->landed && left) {
      LandPlayer(x, y);
      return;
    }
    std::vector<int32_t> list;
    enum_units_in_cell(x, y, list);
    if (right) {
      mouse_event_right(sel, x, y, list);
      return;
    }
    if (left && !group && mouse_event_action(sel, x, y, px, py, preview, list)) return;
    if (left && !list.empty()) mouse_event_select(sel, x, y, preview, group, list);
  });
}
