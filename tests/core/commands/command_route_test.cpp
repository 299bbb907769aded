// Walks the command table: every code, sent once through do_command on a
// small game prepared for it, changes the records, so the entry reached a
// handler that did its work.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "core/commands/command_dispatch.h"
#include "core/commands/dialogs.h"
#include "core/commands/upgrade_shop.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "dialog_game.h"

namespace {

// Prints one array as text for comparison. The unary plus turns byte-wide elements into numbers,
// which a stream would otherwise write as raw characters. The comma after each value keeps
// neighbours apart: {1, 12} gives "1,12,|" and {11, 2} gives "11,2,|".
template <class T, size_t N>
void put(std::ostream& o, const std::array<T, N>& a) {
  for (const T& v : a) o << +v << ',';
  o << '|';
}

// What a command of the table can change, as one text.
std::string records_summary() {
  // Two of these texts are compared as a whole, so a field left out here makes a command that
  // changes nothing else look idle. A new command whose effect lies in another field needs that
  // field added.
  std::ostringstream o;
  o << game.game_state << game.turn << game.current_player << '|' << menus.status_line.text << '|'
    << +menus.rmnu_open << menus.rmnu_count << +menus.dialog_id << '|';
  put(o, menus.gm3_amount), put(o, menus.gm3_stock_a), put(o, menus.gm3_cap_b);
  o << menus.gm4_count << menus.gm4_mat << menus.gm4_mat_cap << menus.gm4_fuel << '|';
  const zm3dat& z = menus.zm3;
  o << z.type_sel << z.buy_sel << z.cargo << z.cargo_limit << +z.buy_mode << +z.upgrade_mode
    << z.types.size() << '|';
  put(o, z.row_value), put(o, z.row_price);
  o << menus.bm_first << menus.bm_sel << menus.bq_first << menus.bq_sel << menus.bm_row
    << menus.bq_row << menus.bm_speed << +menus.bm_reverse << menus.bm_job << menus.place_type
    << menus.place_speed << menus.bm_count << '|';
  // The loop is bounded by the count and by the array size, so a count larger than the array
  // cannot make the summary read past its end. The purchase and build queue loops below do the
  // same.
  for (int32_t i = 0; i < menus.bm_count && i < bm_items_max; ++i) put(o, menus.bm_items[i].materials);
  put(o, menus.alloc_stock), put(o, menus.alloc_cap);
  o << +menus.mode_move << +menus.mode_load << +menus.mode_unload << +menus.mode_transfer
    << +menus.curs_fire << +menus.curs_nogo << +menus.curs_select << +menus.curs_move
    << +menus.mode_site << +menus.mode_line << menus.unload_unit << '|';
  for (int32_t p = 0; p < game.player_count; ++p) {
    const plrtyp& pl = game.players[p];
    o << pl.clan << ',' << pl.purchase_count << ',' << pl.credits << ',' << +pl.surrendered << ','
      << pl.idle_centres << ',' << pl.message_log.size() << ',' << pl.shop_copy.size() << ',';
    for (int32_t i = 0; i < pl.purchase_count && i < purchase_max; ++i) o << pl.purchase_list[i].cargo << ' ';
    for (int32_t id : pl.selection) o << id << ' ';
    for (const typunupd& v : pl.upgrades) o << v.version << ' ';
    o << '|';
  }
  // Units are written in slot order. An empty slot leaves its own mark, so a unit that appears in
  // or vanishes from a slot changes the text.
  for (const auto& u : game.units) {
    if (!u) {
      o << "-;";
      continue;
    }
    // The flags show orders such as stop, switch off and release. Stored and carrier show
    // unloading, and the stock and hits show supply, repair and transfer.
    o << +u->alive << +u->moving << +u->paused << +u->working << +u->doomed << +u->building << ','
      << u->x << ',' << u->y << ',' << +u->stored << u->carrier << ',' << u->version << ',' << u->research_topic
      << ',' << u->destination_x << ',' << u->queue_length << ',' << u->res.stock[0] << ','
      << u->current_values.hits << ';';
    for (int32_t i = 0; i < u->queue_length && i < build_queue_max; ++i)
      o << u->build_queue[i].order_speed << ' ';
  }
  // The call trace counts as a change too, which covers commands whose work is a call out of the
  // records. The table test expects code 122 to leave "load  0" here.
  for (const std::string& c : CommandGame::calls) o << c << ';';
  return o.str();
}

// The units that the cases send orders to. The truck at (5, 6) stands right beside the depot at
// (6, 6), so supply and transfer between the two have neighbours to work with, and the buggy
// starts inside the transport.
struct CommandRoute : DialogGame {
  int32_t truck = -1, depot = -1, lab = -1, builder = -1, workshop = -1, carrier = -1, cargo = -1;
  void SetUp() override {
    // The base set-up must come first, because it registers the unit types that place looks up by
    // name.
    DialogGame::SetUp();
    // Two entries make clan 1 a valid choice for cmd_clan. With a single clan the command would be
    // out of range and change nothing.
    sysrec.clan_table.resize(2);
    // Direct placement is refused without the debug rule, so the cmd_place_unit case depends on
    // this.
    game.rules.debug = 1;
    truck = place("truck", 5, 6);
    depot = place("depot", 6, 6);
    lab = place("lab", 7, 6);
    builder = place("constructor", 10, 3);
    workshop = place("workshop", 12, 6);
    carrier = place("transport", 14, 3);
    cargo = place("buggy", 15, 3);
    // The commands on stored units need something aboard. Without this the stored units list, the
    // single unload and the unload of all would have nothing to show.
    store(cargo, carrier);
    // Partly filled stocks, so a transfer or supply has something to move. The truck holds 20 of
    // the 50 given in its type, which leaves room for 30 more.
    unit(truck).res.stock[0] = 20;
    unit(builder).res.stock[0] = 40;
    unit(depot).res.stock[0] = 9;
    unit(depot).res.stock[1] = 4;
  }
};

// The preparation a code needs before it can show its work; the arguments
// then sent with it.
struct route_case {
  // Whatever this changes is already in the text taken before the command is sent, so it never
  // counts as the command's own effect.
  std::function<void(CommandRoute&)> prepare;
  std::function<void(CommandRoute&)> send;
};

// Each table entry gets a fresh game, its own preparation and one command, and the summaries
// before and after must differ. The test shows that a handler acted, not that its result is right;
// exact results belong to other tests.
TEST_F(CommandRoute, EveryCodeOfTheTableReachesAHandlerThatActs) {
  using T = CommandRoute;
  const auto nothing = [](T&) {};
  // The selection must be made first: the build menu command carries no unit argument and works on
  // the selected unit.
  const auto builder_menu = [](T& t) {
    t.select(t.builder);
    command(cmd_enter_build_menu);
  };
  const auto workshop_item = [](T& t) {
    t.select(t.workshop);
    command(cmd_enter_build_menu);
    command(cmd_build_choose, 0);
  };
  // Goes one step beyond workshop_item by putting the chosen item in the queue, so that remove,
  // start and replan find an entry to work on.
  const auto workshop_menu = [&](T& t) {
    workshop_item(t);
    command(cmd_queue_add);
  };
  // Prepares a shop with a raise already asked for, so commit has something to keep and cancel
  // something to take back. The show flags are set before the screen opens, and the row kind after
  // it, so that opening the shop cannot overwrite that choice.
  const auto open_shop = [](T&) {
    zm3dat& z = menus.zm3;
    z.show_air = z.show_buildings = z.show_sea = z.show_land = 1;
    command(cmd_screen, dlg_upgrades);
    z.row_kind[0] = 0;  // attack
    command(cmd_shop_step, shop_raise, 0);
  };
  // Keyed by code, so the order here need not follow the table. A code listed twice would silently
  // keep its first case.
  const std::map<int32_t, route_case> cases = {
      {cmd_purchase_list, {nothing, [](T&) { command(cmd_purchase_list, 98); }}},
      {cmd_enter_build_menu, {[](T& t) { t.select(t.builder); }, [](T&) { command(cmd_enter_build_menu); }}},
      {cmd_transfer_figures,
       {[](T& t) { menus.gm3_unit_a = t.truck, menus.gm3_unit_b = t.depot, menus.gm3_reset = 1; },
        [](T&) { command(cmd_transfer_figures); }}},
      {cmd_stored_units, {[](T& t) { t.select(t.carrier); }, [](T&) { command(cmd_stored_units); }}},
      {cmd_unit_menu, {nothing, [](T& t) { command(cmd_unit_menu, t.truck); }}},
      {cmd_menu_entry,
       {[](T& t) { t.select(t.truck), command(cmd_unit_menu, t.truck); }, [](T&) { command(cmd_menu_entry, 0); }}},
      {cmd_unload_stored, {[](T& t) { t.select(t.carrier); }, [](T& t) { command(cmd_unload_stored, t.cargo); }}},
      {cmd_transfer, {[](T& t) {
                        // Both sides are named before the dialog opens, since neither the screen
                        // command nor the transfer itself is given any unit.
                        menus.gm3_unit_a = t.depot, menus.gm3_unit_b = t.truck;
                        command(cmd_screen, dlg_transfer);
                      },
                      [](T&) { command(cmd_transfer); }}},
      {cmd_end_turn, {nothing, [](T&) { command(cmd_end_turn); }}},
      {cmd_cargo, {[](T& t) { command(cmd_buy, t.type_index("truck")), command(cmd_choose_bought, 0); },
                   [](T&) { command(cmd_cargo, 5); }}},
      {cmd_buy, {nothing, [](T& t) { command(cmd_buy, t.type_index("truck"), 1); }}},
      {cmd_drop, {[](T& t) { command(cmd_buy, t.type_index("truck")); }, [](T&) { command(cmd_drop, 0); }}},
      {cmd_build_here, {nothing, [](T& t) { command(cmd_build_here, t.builder, t.type_index("hut"), 1); }}},
      {cmd_line_build, {nothing, [](T& t) { command(cmd_line_build, t.builder, t.type_index("hut"), 1); }}},
      {cmd_queue_add, {workshop_item, [](T&) { command(cmd_queue_add); }}},
      {cmd_queue_remove, {workshop_menu, [](T&) { command(cmd_queue_remove); }}},
      {cmd_build_start, {workshop_menu, [](T& t) { command(cmd_build_start, t.workshop); }}},
      {cmd_shop_step, {nothing, [](T&) { command(cmd_shop_step, 0, 0); }}},
      {cmd_queue_replan, {workshop_menu, [](T&) { command(cmd_queue_replan, 2, 0); }}},
      {cmd_queue_choose,
       {[&](T& t) { workshop_menu(t), command(cmd_queue_add); }, [](T&) { command(cmd_queue_choose, 0); }}},
      {cmd_build_speed, {workshop_item, [](T&) { command(cmd_build_speed, 2, 0); }}},
      {cmd_build_choose, {builder_menu, [](T&) { command(cmd_build_choose, 1); }}},
      {cmd_build_confirm, {workshop_item, [](T&) { command(cmd_build_confirm); }}},
      {cmd_build_menu_update,
       {[&](T& t) { builder_menu(t), menus.bm_job = 5; }, [](T&) { command(cmd_build_menu_update); }}},
      {cmd_clan, {nothing, [](T&) { command(cmd_clan, 1); }}},
      {cmd_screen, {nothing, [](T&) { command(cmd_screen, dlg_diplomacy); }}},
      {cmd_stop, {[](T& t) { t.unit(t.truck).moving = 1; }, [](T& t) { command(cmd_stop, t.truck); }}},
      {cmd_switch_off, {nothing, [](T& t) { command(cmd_switch_off, t.lab); }}},
      {cmd_choose_bought,
       {[](T& t) { command(cmd_buy, t.type_index("truck")), command(cmd_buy, t.type_index("truck")); },
        [](T&) { command(cmd_choose_bought, 0); }}},
      {cmd_allocation, {[](T& t) { t.select(t.depot); }, [](T&) { command(cmd_allocation); }}},
      {cmd_place_unit, {nothing, [](T& t) { command(cmd_place_unit, 20, 8, t.type_index("truck"), 0); }}},
      {cmd_cursor_cell, {[](T& t) { t.select(t.truck); }, [](T&) { command(cmd_cursor_cell, 5, 5, 0); }}},
      {cmd_shop_commit, {open_shop, [](T&) { command(cmd_shop_commit); }}},
      {cmd_shop_cancel, {open_shop, [](T&) { command(cmd_shop_cancel); }}},
      {cmd_select, {nothing, [](T& t) { command(cmd_select, t.truck); }}},
      {cmd_release_paused, {[](T& t) { t.unit(t.truck).moving = t.unit(t.truck).paused = 1; },
                            [](T& t) { command(cmd_release_paused, t.truck); }}},
      {cmd_upgrade, {[](T& t) { t.player(0).upgrades[t.unit(t.truck).type_index].version = 1; },
                     [](T& t) { command(cmd_upgrade, t.truck, t.truck); }}},
      {cmd_reload, {nothing, [](T& t) { command(cmd_reload, t.depot, t.truck); }}},
      {cmd_repair, {nothing, [](T& t) { command(cmd_repair, t.depot, t.truck); }}},
      {cmd_refuel, {nothing, [](T& t) { command(cmd_refuel, t.depot, t.truck); }}},
      {cmd_research, {nothing, [](T&) { command(cmd_research, 2, 1); }}},
      {cmd_rescan_saves, {nothing, [](T&) { command(cmd_rescan_saves); }}},
      {cmd_research_recount, {nothing, [](T&) { command(cmd_research_recount); }}},
      {cmd_surrender, {nothing, [](T&) { command(cmd_surrender); }}},
      {cmd_unload_all, {nothing, [](T& t) { command(cmd_unload_all, t.carrier); }}},
  };
  for (const command_entry& e : command_table()) {
    const auto it = cases.find(e.code);
    // A new table entry without a case stops the test here, before the missing iterator is used.
    ASSERT_NE(it, cases.end()) << "no case for code " << e.code;
    // The framework has already run SetUp once and will run TearDown after the body. Tearing down
    // first keeps the calls paired on each pass and clears what the previous command left behind.
    TearDown();
    SetUp();
    it->second.prepare(*this);
    // Taken after the preparation. For cmd_stop the text already holds moving as 1, and the
    // command has to turn it into 0.
    const std::string before = records_summary();
    it->second.send(*this);
    EXPECT_NE(records_summary(), before) << "code " << e.code << " (" << e.handler << ") changed nothing";
  }
}

}  // namespace
