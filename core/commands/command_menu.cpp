/*
 * Builds the order menu of a unit from a table of conditions and carries out the item that is
 * picked. CalcRmnu empties the menu and walks the table in order, adding the items whose condition
 * holds; do_rmnu later finds the picked item's id and act_on carries it out. The two share only
 * the menus record, so the unit is looked up again at the pick and act_on repeats some of the
 * conditions, since the unit may have changed in between. An item sends a numbered command,
 * changes the unit directly, opens a dialog or raises a mode flag that waits for a map cell.
 */
#include "core/commands/command_menu.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/commands/dialogs.h"
#include "core/commands/selection.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/construction.h"
#include "core/rules/passability.h"
#include "core/rules/rubble_clearing.h"
#include "core/rules/transfer_checks.h"
#include "core/rules/unit_power.h"
#include "foundation/text/num_text.h"

namespace {

constexpr const char* tag = "Input";

// Integer division drops the remainder: a unit of cost 18 shows an upgrade price of 18 / 4 = 4.
constexpr int32_t upgrade_price_divisor = 4;
constexpr int16_t unload_speed_needed = 10;  // tenths

// Holds references into the unit and type records, so it may live only as long as the fill_menu
// call that makes it.
struct menu_unit {
  int32_t id;
  const typunits& u;
  const typunitsdb& t;
};

bool flag(const menu_unit& m, int n) { return TestPropUnb(&m.t, n); }
bool structure(const menu_unit& m) { return flag(m, flag_structure); }
bool builder(const menu_unit& m) { return m.t.builder != 0; }
// One positive entry anywhere in storage is enough; zero and negative entries count as empty
// places.
bool stores_units(const menu_unit& m) {
  return std::any_of(m.u.storage.begin(), m.u.storage.end(), [](int16_t c) { return c > 0; });
}
bool may_walk(const menu_unit& m) { return !structure(m) && !m.u.building && !m.u.job_done; }
// Self-working structures are left out here and in the switch-off rule, so they get neither a
// start nor a switch-off item.
bool idle_building(const menu_unit& m) {
  return !m.u.working && !flag(m, flag_self_working) && structure(m);
}
bool upgradable(const menu_unit& m) { return structure(m) && TestProp(&m.u, code_upgradable); }

// The upgrade of every own unit on the map of the same type that has one due
// and is not free, as one price.
int32_t upgrade_all_price(const typunits& u) {
  int32_t sum = 0;
  for (int32_t v = 0; v < static_cast<int32_t>(game.units.size()); ++v) {
    const typunits* w = UnitOnMap(v) ? UnitRecord(v) : nullptr;
    // A cost of 3 or less is skipped because a quarter of it is already 0 in whole numbers; added
    // to the sum, it could still raise the total.
    if (w && w->owner == u.owner && w->type_name == kv_view(u.type_name) &&
        TestProp(w, code_upgradable) && w->maximum_values.cost > 3)
      sum += w->maximum_values.cost;
  }
  // Divided once after summing, so remainders add up: two units of cost 6 give 12 / 4 = 3,
  // although each alone shows 6 / 4 = 1.
  return sum / upgrade_price_divisor;
}

std::string priced(const char* key, int32_t price) {
  return Translate(key) + "(" + int_to_str(price) + ")";
}

// One possible menu row. act_on goes by id and not by key, so rows may share a text and still act
// differently, as the rows with "rig-stop" do. The conditions are tested independently of each
// other, so two rows that must not appear together have to exclude each other in their own
// conditions.
struct menu_rule {
  const char* key;
  uint8_t id;
  int32_t style;
  bool (*holds)(const menu_unit&);
};

// In menu order.
const std::array<menu_rule, 30> rules = {{
    {"rig-steal", item_steal, 1, [](const menu_unit& m) { return flag(m, flag_infiltrator); }},
    {"rig-disable", item_disable, 2, [](const menu_unit& m) { return flag(m, flag_infiltrator); }},
    {"rig-upg", item_upgrades, 1, [](const menu_unit& m) { return flag(m, flag_upgrader); }},
    {"rig-auto", item_survey, 1, [](const menu_unit& m) { return flag(m, flag_surveyor); }},
    {"rig-rep", item_repair, 1, [](const menu_unit& m) { return flag(m, flag_repairs); }},
    {"rig-rel", item_reload, 1, [](const menu_unit& m) { return flag(m, flag_reloads); }},
    {"rig-ref", item_refuel, 1, [](const menu_unit& m) { return m.u.res.cap[res_fuel - 1] > 0; }},
    {"rig-resc", item_research, 1,
     [](const menu_unit& m) { return flag(m, flag_research) && m.u.working; }},
    {"rig-allc", item_allocation, 1,
     [](const menu_unit& m) { return flag(m, flag_mine) && m.u.working; }},
    {"rig-act", item_storage, 1, stores_units},
    {"rig-get", item_get_in, 1, stores_units},
    {"rig-atk", item_attack, 3,
     [](const menu_unit& m) {
       return m.t.weapon_kind != 0 && m.u.current_values.shots > 0 && m.u.current_values.ammo > 0;
     }},
    {"rig-bld", item_build, 1,
     [](const menu_unit& m) {
       // A mobile builder loses this item while it builds. A structure keeps it, because act_on
       // stops a working structure before it opens the build dialog.
       return builder(m) && !m.u.job_done && (!m.u.building || structure(m));
     }},
    {"rig-stop", item_switch_off, 7,
     [](const menu_unit& m) {
       // Two cases share the item: a structure at work that is not self-working, and a mobile unit
       // in the middle of building.
       return (m.u.working && structure(m) && !flag(m, flag_self_working)) ||
              (m.u.building && !structure(m));
     }},
    {"rig-ld", item_load, 5,
     [](const menu_unit& m) {
       // The speed counts only while unloading_flag_8 is set; then 10 tenths pass and 9 do not.
       return may_walk(m) && (!game.rules.unloading_flag_8 ||
                              m.u.current_values.speed >= unload_speed_needed);
     }},
    {"rig-move", item_move, 5, may_walk},
    {"rig-stop", item_stop, 7,
     [](const menu_unit& m) {
       // A unit that stands still short of its destination still has an order to cancel, so the
       // position is compared as well.
       return m.u.moving || m.u.x != m.u.destination_x || m.u.y != m.u.destination_y;
     }},
    {"rig-strt", item_start, 2, [](const menu_unit& m) { return idle_building(m) && !builder(m); }},
    {"rig-strt", item_start, 2,
     [](const menu_unit& m) {
       // The builder test keeps the two start rows apart, so at most one is added. A builder needs
       // something in its queue, any other idle structure does not.
       return idle_building(m) && builder(m) && !m.u.job_done && m.u.queue_length > 0;
     }},
    {"rig-trn", item_transfer, 3, [](const menu_unit& m) { return can_transfer(m.id); }},
    {"rig-cln", item_clear, 1,
     [](const menu_unit& m) {
       // While the unit is clearing, the next row offers switch-off in place of this item.
       return flag(m, flag_bulldozer) && cell_attrib(m.u.x, m.u.y, attrib_rubble) &&
              !m.u.clearing;
     }},
    {"rig-stop", item_switch_off, 7,
     [](const menu_unit& m) { return flag(m, flag_bulldozer) && m.u.clearing; }},
    {"rig-bomb", item_lay_mines, 1,
     [](const menu_unit& m) {
       return flag(m, flag_mine_layer) && m.u.res.stock[res_materials - 1] > 0;
     }},
    {"rig-unbomb", item_clear_mines, 2,
     [](const menu_unit& m) {
       // Laying needs material in stock and clearing needs free room, so a unit with 3 of 10 shows
       // both items.
       return flag(m, flag_mine_layer) &&
              m.u.res.stock[res_materials - 1] < m.u.res.cap[res_materials - 1];
     }},
    {"rig-sentry", item_sentry, 8,
     [](const menu_unit& m) { return structure(m) && m.u.maximum_values.attack != 0; }},
    {"rig-done", item_done, 0, [](const menu_unit& m) { return !structure(m) && m.u.paused; }},
    {"rig-blw", item_self_destruct, 0,
     [](const menu_unit& m) { return structure(m) && !flag(m, flag_road); }},
    {"rig-done", item_done, 0,
     [](const menu_unit& m) { return structure(m) && flag(m, flag_road); }},
    {"rig-upd", item_upgrade, 0, upgradable},
    {"rig-updall", item_upgrade_all, 0, upgradable},
}};

std::string caption_of(const menu_rule& r, const menu_unit& m) {
  if (r.id == item_upgrade)
    return priced(r.key, m.u.maximum_values.cost / upgrade_price_divisor);
  if (r.id == item_upgrade_all) return priced(r.key, upgrade_all_price(m.u));
  return Translate(r.key);
}

// A disabled own unit, or one without a type record, skips the whole table and falls through to
// the single "rig-done" item.
void fill_menu(int32_t id, const typunits& u) {
  const bool own = u.owner == game.current_player;
  const typunitsdb* t = UnitTypeOf(u);
  if (own && t && !TestProp(&u, code_disabled)) {
    const menu_unit m{id, u, *t};
    for (const menu_rule& r : rules)
      if (r.holds(m)) add_rmnu_item(r.id, r.style, caption_of(r, m));
  }
  // This test relies on CalcRmnu having set the count to 0 before the call.
  if (own && menus.rmnu_count == 0) add_rmnu_item(item_done, 0, Translate("rig-done"));
}

void command(int32_t code, int32_t a, int32_t b = 0) { hooks.DoCommandProc(code, a, b, 0, 0); }

void toggle(uint8_t& b) { b = b ? 0 : 1; }

// Sends one upgrade command for each matching unit, so each is judged separately when its command
// runs. The id goes in both arguments, as for the single upgrade.
void upgrade_all_of_type(const typunits& u) {
  for (int32_t v = 0; v < static_cast<int32_t>(game.units.size()); ++v) {
    const typunits* w = UnitOnMap(v) ? UnitRecord(v) : nullptr;
    if (w && w->owner == u.owner && w->type_name == kv_view(u.type_name) &&
        TestProp(w, code_upgradable))
      command(cmd_upgrade, v, v);
  }
}

// Acts for item id on unit u; false when the menu is to stay open.
bool act_on(uint8_t id, int32_t uid, typunits& u) {
  const typunitsdb* t = UnitTypeOf(u);
  const bool is_structure = TestPropUnb(t, flag_structure);
  switch (id) {
    case item_build:
      // Returning false keeps the menu open, here while another dialog is still showing.
      if (menus.dialog_id != dlg_none || !t || !t->builder) return false;
      if (u.working && is_structure) StopUnit(uid, true, false);
      SetScreen(dlg_build);
      return true;
    case item_switch_off: command(cmd_switch_off, uid); return true;
    case item_stop: command(cmd_stop, uid); return true;
    case item_start:
      if (!is_structure) return false;
      // A structure that builds nothing or has an empty queue is simply started; one with queued
      // work goes through SetBuild instead.
      if (t->builds_class == 0 || u.queue_length <= 0)
        StartUnit(uid, true);
      else
        SetBuild(uid);
      return true;
    case item_self_destruct: SetScreen(dlg_selfdestruct); return true;
    case item_storage: SetScreen(dlg_storage); return true;
    case item_research: SetScreen(dlg_research); return true;
    case item_allocation: SetScreen(dlg_allocation); return true;
    case item_upgrades: SetScreen(dlg_upgrades); return true;
    // This item and the other mode items only raise a flag; the order itself still needs a map
    // cell. Other flags are not dropped here, so several may be set at once.
    case item_load: menus.mode_load = 1; return true;
    case item_get_in: menus.mode_getin = 1; return true;
    case item_transfer: menus.mode_transfer = 1; return true;
    case item_refuel: menus.mode_refuel = 1; return true;
    case item_attack: menus.mode_attack = 1; return true;
    case item_repair: menus.mode_repair = 1; return true;
    case item_reload: menus.mode_reload = 1; return true;
    case item_move: menus.mode_move = 1; return true;
    case item_done: command(cmd_release_paused, uid); return true;
    case item_clear: SetDoze(uid); return true;
    case item_lay_mines:
      // Laying and clearing exclude each other, so the opposite flag is dropped first, even when
      // the stock then prevents the toggle. Picking the same item twice switches it on and off
      // again.
      u.clearing_mines = 0;
      if (u.res.stock[res_materials - 1] > 0) toggle(u.laying_mines);
      return true;
    case item_clear_mines:
      u.laying_mines = 0;
      if (u.res.stock[res_materials - 1] < u.res.cap[res_materials - 1]) toggle(u.clearing_mines);
      return true;
    case item_survey:
      if (!TestPropUnb(t, flag_surveyor)) return false;
      toggle(u.auto_survey);
      // A moving unit is halted whether the survey was just switched on or off.
      if (u.moving) StopMoving(uid, true);
      return true;
    case item_sentry: toggle(u.armed); return true;
    // Steal and disable are the two modes that clear each other, because the cursor tests treat
    // them as alternatives.
    case item_steal: menus.mode_disable = 0, menus.mode_steal = 1; return true;
    case item_disable: menus.mode_steal = 0, menus.mode_disable = 1; return true;
    case item_upgrade: command(cmd_upgrade, uid, uid); return true;
    case item_upgrade_all: upgrade_all_of_type(u); return true;
    default: return false;
  }
}

}  // namespace

int32_t supply_mode() {
  return kv_guard(tag, "supply_mode", supply_none, [] {
    // The order of these tests decides when more than one supply flag is set, which act_on allows.
    if (menus.mode_reload) return supply_reload;
    if (menus.mode_repair) return supply_repair;
    if (menus.mode_refuel) return supply_refuel;
    return supply_none;
  });
}

bool add_rmnu_item(uint8_t id, int32_t style, std::string_view caption) {
  return kv_guard(tag, "add_rmnu_item", false, [&] {
    // The count is used as an index just below, so a negative one is refused as well as a full
    // menu.
    if (menus.rmnu_count < 0 || menus.rmnu_count >= rmnu_max) return false;
    rmnutyp& item = menus.rmnu[menus.rmnu_count++];
    item.id = id;
    item.style = style;
    kv_assign(item.caption, caption);
    return true;
  });
}

void CalcRmnu(int32_t unit) {
  kv_guard_void(tag, "CalcRmnu", [&] {
    // Leaving here keeps an earlier menu and its open state untouched.
    if (!UnitOnMap(unit)) return;
    menus.rmnu_open = 1;
    // Opening a menu cancels a pending unload.
    menus.mode_unload = 0;
    menus.rmnu_count = 0;
    fill_menu(unit, *UnitRecord(unit));
  });
}

void do_rmnu(int32_t n) {
  kv_guard_void(tag, "do_rmnu", [&] {
    // The unit comes from the selection at the time of the pick, not from the id given to
    // CalcRmnu, so both must name the same unit.
    const int32_t uid = selected_on_map();
    if (!menus.rmnu_open || !UnitOnMap(uid)) return;
    // Clamping keeps n - 1 inside the array even when the stored count is out of range.
    const int32_t count = std::clamp(menus.rmnu_count, 0, rmnu_max);
    if (n < 1 || n > count) {
      menus.rmnu_open = 0;
      return;
    }
    if (act_on(menus.rmnu[n - 1].id, uid, *UnitRecord(uid))) menus.rmnu_open = 0;
  });
}
