/*
 * Routes a numeric command with four integer arguments to its handler: do_command searches the
 * table by code and runs the matching entry, which receives all the values as one command_args.
 * Short lambdas forward to other modules, while larger steps such as choose_clan, upgrade_unit and
 * surrender do their work here on the shared game and menus records. Commands without a unit
 * argument, such as the allocation figures, use the first selected unit of the current player,
 * which select_unit sets. No result is returned to the caller.
 */
#include "core/commands/command_dispatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/build_menu.h"
#include "core/commands/build_shortcuts.h"
#include "core/commands/command_menu.h"
#include "core/commands/cursor_kinds.h"
#include "core/commands/dialogs.h"
#include "core/commands/placement.h"
#include "core/commands/purchase.h"
#include "core/commands/selection.h"
#include "core/commands/storage.h"
#include "core/commands/transfer.h"
#include "core/commands/unit_status.h"
#include "core/commands/upgrade_shop.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/stat_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/scan_fog.h"
#include "core/rules/service.h"
#include "core/rules/turns.h"
#include "core/rules/unit_power.h"
#include "foundation/text/num_text.h"

namespace {

constexpr const char* tag = "Input";
// A bit mask tested against the clan's flags, not a number of units.
constexpr int32_t clan_free_units = 2;
constexpr int32_t free_unit_price = 50;

// ---- shared checks -------------------------------------------------------

int32_t selected_unit() {
  const plrtyp* p = current_player();
  // Gives -1 when there is no player or no selection; callers pass the result through UnitOnMap
  // before they use the record.
  return p && !p->selection.empty() ? p->selection[0] : -1;
}

// The upper bound is exclusive, so a list size can be passed as high directly.
bool in_range(int32_t v, int32_t low, int32_t high) { return v >= low && v < high; }

// Placing or removing any unit anywhere is a debugging aid only.
void direct_placement(const command_args& c) {
  if (!game.rules.debug) return;
  // Type -1 is let through beside the existing types, so do_menu1 has to handle it.
  if (c.c == -1 || TypeExists(c.c)) do_menu1(c.a, c.b, c.c, c.d != 0);
}

bool purchase_entry(int32_t entry) {
  const plrtyp* p = current_player();
  // The cap at purchase_max keeps a count that is too large from admitting an index past the end
  // of the list.
  return p && in_range(entry, 0, std::min(p->purchase_count, purchase_max));
}

bool queue_entry_of_selected(int32_t entry) {
  const int32_t u = selected_unit();
  // A negative queue_length makes the range empty, so no entry passes.
  return UnitOnMap(u) && in_range(entry, 0, std::min(UnitRecord(u)->queue_length, build_queue_max));
}

// ---- the dispatcher's own commands ---------------------------------------

void append_free_unit(plrtyp& p, const char* name) {
  // There is no bounds check here: the caller must make sure that purchase_count is below
  // purchase_max.
  buytyp& e = p.purchase_list[p.purchase_count++];
  kv_assign(e.unit_type_name, name);
  e.cargo = 0;
  e.free = 1;
}

// Clans with the free-units bit give an engineer and a constructor for each
// 100 of the start credits.
void add_free_units(plrtyp& p) {
  int32_t q = p.start_credits;
  // With 150 credits the first round adds an engineer and a constructor and leaves 50, which ends
  // the loop because 50 is not above 50. With 60 credits only the engineer is added, as the
  // remaining 10 do not cover a constructor.
  while (q > free_unit_price && p.purchase_count < purchase_max) {
    append_free_unit(p, "engineer");
    // The list may have become full with the engineer just added, so room is checked again before
    // the constructor.
    if (q - free_unit_price < free_unit_price || p.purchase_count > purchase_max - 1) break;
    append_free_unit(p, "constructor");
    q -= 2 * free_unit_price;
  }
}

void choose_clan(const command_args& c) {
  plrtyp* p = current_player();
  if (!p || !in_range(c.a, 0, static_cast<int32_t>(sysrec.clan_table.size()))) return;
  // The clan is stored before the reset, and the free units are added after it, from the start
  // credits as they stand then.
  p->clan = c.a;
  ResetPlayerSetup(game.current_player);
  if (sysrec.clan_table[c.a].flags & clan_free_units) add_free_units(*p);
}

void stop_unit_moving(const command_args& c) {
  if (!UnitOnMap(c.a)) return;
  typunits& u = *UnitRecord(c.a);
  // A unit that stands still also gets its own cell as destination, but it keeps its auto_survey
  // flag, which is cleared only for a unit in motion.
  u.destination_x = u.x;
  u.destination_y = u.y;
  if (!u.moving) return;
  StopMoving(c.a, true);
  u.auto_survey = 0;
}

void switch_unit_off(const command_args& c) {
  if (!UnitOnMap(c.a)) return;
  // A mine passes true as the last argument whatever b says.
  StopUnit(c.a, true, c.b == 1 || TestProp(UnitRecord(c.a), flag_mine));
}

void allocation_figures(const command_args&) {
  int32_t u = selected_unit();
  if (!UnitOnMap(u)) return;
  for (int32_t r = res_materials; r <= res_gold; ++r) {
    // Resource codes start one above the array index, hence r - 1 in each of the menu arrays.
    menus.alloc_resv[r - 1] = get_rescount(u, r, rc_reserved, false);
    menus.alloc_prod[r - 1] = get_rescount(u, r, rc_production, false);
    menus.alloc_stock[r - 1] = get_rescount(u, r, rc_stock, false);
    menus.alloc_cap[r - 1] = get_rescount(u, r, rc_capacity, false);
    menus.alloc_mine[r - 1] = get_rescount(u, r, rc_mine_alloc, false);
  }
}

void select_unit(const command_args& c) {
  plrtyp* p = current_player();
  // An id of -1 is valid and means that nothing is selected; any other id must exist.
  if (!p || (c.a != -1 && !UnitExists(c.a))) return;
  menus.mode_unload = 0;
  // The open command menu lists the old unit's commands: it closes when
  // another unit takes the selection (a factory's product, a carrier).
  if (p->selection.empty() || p->selection.front() != c.a) menus.rmnu_open = 0;
  // Deselecting stores -1 as a single entry instead of emptying the list, so selected_unit still
  // returns -1 and the count stays 1.
  p->selection = {c.a};
  p->selection_count = 1;
  if (c.a != -1 && c.c != 0) unit_status(UnitRecord(c.a));
}

void release_paused_unit(const command_args& c) {
  if (!UnitOnMap(c.a)) return;
  typunits& u = *UnitRecord(c.a);
  // Both flags are required, so a unit that has stopped keeps its step_count.
  if (!u.moving || !u.paused) return;
  u.paused = 0;
  u.step_count = 0;
}

// The owner's current version of the unit's type, or null when his records
// do not cover it.
const typunupd* current_version(const typunits& u) {
  if (!PlayerInGame(u.owner) || !TypeExists(u.type_index)) return nullptr;
  const auto& list = game.players[u.owner].upgrades;
  // The pointer leads into the owner's upgrade list and must not be kept across a change to that
  // list.
  return in_range(u.type_index, 0, static_cast<int32_t>(list.size())) ? &list[u.type_index]
                                                                      : nullptr;
}

// The clan bonus the unit records, or zeros.
parstyp clan_bonus(const typunits& u) {
  // The owner is used as an index unchecked; upgrade_unit gets here only after current_version has
  // confirmed that the player is in the game.
  int32_t clan = game.players[u.owner].clan;
  if (!in_range(clan, 0, static_cast<int32_t>(sysrec.clan_table.size()))) return {};
  const auto& bonuses = sysrec.clan_table[clan].bonuses;
  if (!in_range(u.bonus_index, 0, static_cast<int32_t>(bonuses.size()))) return {};
  return bonuses[u.bonus_index].values;
}

// New maximum values from the type, the clan and the version; the damage
// the unit had stays.
void raise_to_version(typunits& u, const typunupd& v) {
  // The losses must be taken before maximum_values is overwritten. Current fuel counts in tenths
  // of the maximum: with a maximum of 40 and 350 left, 50 are missing, and a new maximum of 50
  // gives 500 - 50 = 450.
  const int32_t dh = u.maximum_values.hits - u.current_values.hits;
  const int32_t df = u.maximum_values.fuel * 10 - u.current_values.fuel;
  const int32_t da = u.maximum_values.ammo - u.current_values.ammo;
  u.version = v.version;
  const typunitsdb& t = *TypeRecord(u.type_index);
  u.maximum_values = Addpars(Addpars(t.base_values, clan_bonus(u)), v.values);
  u.current_values.hits = static_cast<int16_t>(u.maximum_values.hits - dh);
  u.current_values.fuel = static_cast<int16_t>(u.maximum_values.fuel * 10 - df);
  u.current_values.ammo = static_cast<int16_t>(u.maximum_values.ammo - da);
}

void upgrade_unit(const command_args& c) {
  // The unit that pays must be on the map, while the one being upgraded only has to exist.
  if (!UnitOnMap(c.a) || !UnitExists(c.b)) return;
  typunits& u = *UnitRecord(c.b);
  const typunupd* v = current_version(u);
  if (!v || u.version == v->version) return;
  // A quarter of the old cost, rounded down: 30 gives 7, and a cost of 3 or less gives 0, for
  // which the payment below is skipped. It is read before raise_to_version replaces the maximum
  // values.
  const int32_t price = u.maximum_values.cost / 4;
  const std::string mark = " to Mk " + roman_numeral(v->version + 1);
  if (get_rescount(c.a, res_materials, rc_available, false) < price) {
    StatusMessage("Failed (lack of materials) to upgrade " + UnitName(u) + mark, 0, 1);
    return;
  }
  // When the payment fails, the unit keeps its version and values.
  if (price > 0 && !takeres(c.a, res_materials, price, false)) return;
  const int32_t owner = u.owner;
  // The scan is subtracted under the old values and added again under the new ones, so
  // raise_to_version has to stay between the two calls.
  Subscan(c.b, owner, false);
  raise_to_version(u, *v);
  StatusMessage("Upgraded " + UnitName(u) + mark, 0, 1);
  Addscan(c.b, owner);
  menus.gm4_mat = get_rescount(c.a, res_materials, rc_stock, false);
}

void supply_unit(const command_args& c) {
  if (!UnitExists(c.a) || !UnitExists(c.b)) return;
  // The subtraction relies on the reload, repair and refuel codes following cmd_upgrade directly
  // and in that order; renumbering them would select the wrong service.
  const int32_t kind = c.code - cmd_upgrade;  // 1 reload, 2 repair, 3 refuel
  DoService(kind, c.a, c.b);
  if (kind == service_refuel)
    menus.gm4_fuel = get_rescount(c.a, res_fuel, rc_stock, false);
  else
    menus.gm4_mat = get_rescount(c.a, res_materials, rc_stock, false);
}

// The first research centre of the current player, in id order, that works
// on topic (0 for none).
typunits* research_centre_on(int32_t topic) {
  for (int32_t id = 0; id < static_cast<int32_t>(game.units.size()); ++id) {
    if (!UnitOnMap(id)) continue;
    typunits* u = UnitRecord(id);
    // Topics are stored on units counted from 1, since 0 marks a centre without a topic.
    if (u->owner == game.current_player && u->working && TestProp(u, flag_research) &&
        u->research_topic == topic)
      return u;
  }
  return nullptr;
}

void assign_research(const command_args& c) {
  const plrtyp* p = current_player();
  if (!p || !in_range(c.a, 0, research_topics)) return;
  // The recount comes first because idle_centres is read below.
  CalcResearch();
  // A negative b frees one centre and a positive b assigns one. For a = 2, a centre with stored
  // topic 3 goes back to 0, or an idle one is set to 3. If no centre matches, nothing is changed.
  if (c.b < 0) {
    if (typunits* u = research_centre_on(c.a + 1)) u->research_topic = 0;
  } else if (c.b > 0 && p->idle_centres >= 1) {
    if (typunits* u = research_centre_on(0)) u->research_topic = static_cast<int16_t>(c.a + 1);
  }
  if (c.b != 0) CalcResearch();
}

void surrender(const command_args&) {
  plrtyp* p = current_player();
  if (!p) return;
  const int32_t loser = game.current_player;
  // The units are only marked as doomed here; slots without a unit are skipped.
  for (const auto& u : game.units)
    if (u && u->alive && u->owner == loser) u->doomed = 1;
  // Set before the loop below, so that the loser does not count as someone left.
  p->surrendered = 1;
  std::array<int16_t, 12> v;
  v.fill(-1);
  v[0] = p->landing_cell_x;
  v[1] = p->landing_cell_y;
  bool someone_left = false;
  for (int32_t q = 0; q < game.player_count && q < max_players; ++q) {
    std::vector<logmsgtyp>& log = game.players[q].message_log;
    const size_t before = log.size();
    AddLogMsg(q, msg_player_lost, v);
    // AddLogMsg may add nothing, and without the size comparison an older message would have its
    // player overwritten.
    if (log.size() > before) log.back().player = static_cast<int16_t>(loser);  // names the loser
    someone_left = someone_left || !game.players[q].surrendered;
  }
  // The game goes on with an ended turn while at least one player has not surrendered; otherwise
  // it is halted.
  if (someone_left)
    do_end_turn_request();
  else
    hooks.HaltGameProc();
}

// ---- the table -----------------------------------------------------------

// Each entry checks the ids and entries it hands on, then calls its handler.
using args = const command_args&;
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Several codes may share one handler: supply_unit tells its three apart by c.code.
constexpr auto table = std::to_array<command_entry>({
    {cmd_purchase_list, "purchase_list_op", [](args c) { purchase_list_op(c.a); }},
    {cmd_enter_build_menu, "do_evt_enter_build_menu", [](args) { do_evt_enter_build_menu(); }},
    {cmd_transfer_figures, "Calcgm3", [](args) { Calcgm3(); }},
    {cmd_stored_units, "Calcgm4", [](args) { Calcgm4(); }},
    {cmd_unit_menu, "CalcRmnu", [](args c) { if (UnitOnMap(c.a)) CalcRmnu(c.a); }},
    {cmd_menu_entry, "do_rmnu", [](args c) { do_rmnu(c.a); }},
    {cmd_unload_stored, "unload_stored_unit", [](args c) { if (UnitExists(c.a)) unload_stored_unit(c.a); }},
    {cmd_transfer, "do_gm3", [](args) { do_gm3(); }},
    {cmd_end_turn, "do_end_turn_request", [](args) { do_end_turn_request(); }},
    {cmd_cargo, "purchase_set_cargo", [](args c) { purchase_set_cargo(c.a); }},
    {cmd_buy, "purchase_buy", [](args c) { if (TypeExists(c.a)) purchase_buy(c.a, c.b); }},
    {cmd_drop, "purchase_drop", [](args c) { if (purchase_entry(c.a)) purchase_drop(c.a); }},
    {cmd_build_here, "order_build_here",
     [](args c) { if (UnitOnMap(c.a) && TypeExists(c.b)) order_build_here(c.a, c.b, c.c); }},
    {cmd_line_build, "order_line_build",
     [](args c) { if (UnitOnMap(c.a) && TypeExists(c.b)) order_line_build(c.a, c.b, c.c); }},
    {cmd_queue_add, "build_menu_add", [](args) { build_menu_add(); }},
    {cmd_queue_remove, "build_menu_remove", [](args) { build_menu_remove(); }},
    {cmd_build_start, "build_menu_start", [](args c) { if (UnitOnMap(c.a)) build_menu_start(c.a); }},
    {cmd_shop_step, "shop_step", [](args c) { if (in_range(c.b, 0, shop_rows)) shop_step(c.a, c.b); }},
    {cmd_queue_replan, "build_menu_replan", [](args c) { if (queue_entry_of_selected(c.b)) build_menu_replan(c.a, c.b); }},
    {cmd_queue_choose, "build_menu_choose_entry", [](args c) { build_menu_choose_entry(c.a); }},
    {cmd_build_speed, "build_menu_choose_speed", [](args c) { build_menu_choose_speed(c.a, c.b != 0); }},
    {cmd_build_choose, "build_menu_choose_item", [](args c) { build_menu_choose_item(c.a); }},
    {cmd_build_confirm, "build_menu_confirm", [](args) { build_menu_confirm(); }},
    {cmd_build_menu_update, "do_evt_update_och_build_menu", [](args) { do_evt_update_och_build_menu(menus.bm_job); }},
    {cmd_clan, "choose_clan", choose_clan},
    {cmd_screen, "SetScreen", [](args c) { SetScreen(c.a); }},
    {cmd_stop, "stop_unit_moving", stop_unit_moving},
    {cmd_switch_off, "switch_unit_off", switch_unit_off},
    {cmd_choose_bought, "purchase_select", [](args c) { purchase_select(c.a); }},
    {cmd_allocation, "allocation_figures", allocation_figures},
    {cmd_place_unit, "do_menu1", direct_placement},
    {cmd_cursor_cell, "curs_calc", [](args c) { curs_calc(c.a, c.b, c.c != 0); }},
    {cmd_shop_commit, "shop_step", [](args) { shop_step(shop_commit, 0); }},
    {cmd_shop_cancel, "shop_step", [](args) { shop_step(shop_cancel, 0); }},
    {cmd_select, "select_unit", select_unit},
    {cmd_release_paused, "release_paused_unit", release_paused_unit},
    {cmd_upgrade, "upgrade_unit", upgrade_unit},
    {cmd_reload, "supply_unit", supply_unit},
    {cmd_repair, "supply_unit", supply_unit},
    {cmd_refuel, "supply_unit", supply_unit},
    {cmd_research, "assign_research", assign_research},
    {cmd_rescan_saves, "rescan_saved_games", [](args) { hooks.LoadGameProc("", 0); }},
    {cmd_research_recount, "CalcResearch", [](args) { CalcResearch(); }},
    {cmd_surrender, "surrender", surrender},
    {cmd_unload_all, "unload_all", [](args c) { if (UnitOnMap(c.a)) unload_all(c.a); }},
});

const command_entry* find_command(int32_t code) {
  // The first match wins, so a second entry with the same code would never run.
  for (const command_entry& e : table)
    if (e.code == code) return &e;
  return nullptr;
}

}  // namespace

void do_command(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d) {
  kv_guard_void(tag, "do_command", [&] {
    // An unknown code does nothing. The braces fill command_args in order, so its fields must stay
    // code, a, b, c, d.
    if (const command_entry* e = find_command(code)) e->run({code, a, b, c, d});
  });
}

// The span points at the static table and stays valid for the whole run.
std::span<const command_entry> command_table() { return table; }
