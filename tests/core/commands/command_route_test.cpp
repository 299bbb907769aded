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
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "dialog_game.h"

namespace {

template <class T, size_t N>
void put(std::ostream& o, const std::array<T, N>& a) {
  for (const T& v : a) o << +v << ',';
  o << '|';
}

// What a command of the table can change, as one text.
std::string records_summary() {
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
  for (const auto& u : game.units) {
    if (!u) {
      o << "-;";
      continue;
    }
    o << +u->alive << +u->moving << +u->paused << +u->working << +u->doomed << +u->building << ','
      << u->x << ',' << u->y << ',' << +u->stored << u->carrier << ',' << u->version << ',' << u->research_topic
      << ',' << u->destination_x << ',' << u->queue_length << ',' << u->res.stock[0] << ','
      << u->current_values.hits << ';';
    for (int32_t i = 0; i < u->queue_length && i < build_queue_max; ++i)
      o << u->build_queue[i].order_speed << ' ';
  }
  for (const std::string& c : CommandGame::calls) o << c << ';';
  return o.str();
}

struct CommandRoute : DialogGame {
  int32_t truck = -1, depot = -1, lab = -1, builder = -1, workshop = -1, carrier = -1, cargo = -1;
  void SetUp() override {
    DialogGame::SetUp();
    sysrec.clan_table.resize(2);
    game.rules.debug = 1;
    truck = place("truck", 5, 6);
    depot = place("depot", 6, 6);
    lab = place("lab", 7, 6);
    builder = place("constructor", 10, 3);
    workshop = place("workshop", 12, 6);
    carrier = place("transport", 14, 3);
    cargo = place("buggy", 15, 3);
    store(cargo, carrier);
    unit(truck).res.stock[0] = 20;
    unit(builder).res.stock[0] = 40;
    unit(depot).res.stock[0] = 9;
    unit(depot).res.stock[1] = 4;
  }
};

// The preparation a code needs before it can show its work; the arguments
// then sent with it.
struct route_case {
  std::function<void(CommandRoute&)> prepare;
  std::function<void(CommandRoute&)> send;
};

TEST_F(CommandRoute, EveryCodeOfTheTableReachesAHandlerThatActs) {
  using T = CommandRoute;
  const auto nothing = [](T&) {};
  const auto builder_menu = [](T& t) {
    t.select(t.builder);
    command(2);
  };
  const auto workshop_menu = [](T& t) {
    t.select(t.workshop);
    command(2);
    command(22, 0);
    command(15);
  };
  const auto open_shop = [](T&) {
    zm3dat& z = menus.zm3;
    z.show_air = z.show_buildings = z.show_sea = z.show_land = 1;
    command(102, dlg_upgrades);
    z.row_kind[0] = 0;  // attack
    command(18, shop_raise, 0);
  };
  const std::map<int32_t, route_case> cases = {
      {1, {nothing, [](T&) { command(1, 98); }}},
      {2, {[](T& t) { t.select(t.builder); }, [](T&) { command(2); }}},
      {3, {[](T& t) { menus.gm3_unit_a = t.truck, menus.gm3_unit_b = t.depot, menus.gm3_reset = 1; },
           [](T&) { command(3); }}},
      {4, {[](T& t) { t.select(t.carrier); }, [](T&) { command(4); }}},
      {5, {nothing, [](T& t) { command(5, t.truck); }}},
      {6, {[](T& t) { t.select(t.truck), command(5, t.truck); }, [](T&) { command(6, 0); }}},
      {7, {[](T& t) { t.select(t.carrier); }, [](T& t) { command(7, t.cargo); }}},
      {8, {[](T& t) {
             menus.gm3_unit_a = t.depot, menus.gm3_unit_b = t.truck;
             command(102, dlg_transfer);
           },
           [](T&) { command(8); }}},
      {9, {nothing, [](T&) { command(9); }}},
      {10, {[](T& t) { command(11, t.type_index("truck")), command(105, 0); }, [](T&) { command(10, 5); }}},
      {11, {nothing, [](T& t) { command(11, t.type_index("truck"), 1); }}},
      {12, {[](T& t) { command(11, t.type_index("truck")); }, [](T&) { command(12, 0); }}},
      {13, {nothing, [](T& t) { command(13, t.builder, t.type_index("hut"), 1); }}},
      {14, {nothing, [](T& t) { command(14, t.builder, t.type_index("hut"), 1); }}},
      {15, {[](T& t) { t.select(t.workshop), command(2), command(22, 0); }, [](T&) { command(15); }}},
      {16, {workshop_menu, [](T&) { command(16); }}},
      {17, {workshop_menu, [](T& t) { command(17, t.workshop); }}},
      {18, {nothing, [](T&) { command(18, 0, 0); }}},
      {19, {workshop_menu, [](T&) { command(19, 2, 0); }}},
      {20, {[&](T& t) { workshop_menu(t), command(15); }, [](T&) { command(20, 0); }}},
      {21, {[](T& t) { t.select(t.workshop), command(2), command(22, 0); }, [](T&) { command(21, 2, 0); }}},
      {22, {builder_menu, [](T&) { command(22, 1); }}},
      {23, {[](T& t) { t.select(t.workshop), command(2), command(22, 0); }, [](T&) { command(23); }}},
      {24, {[&](T& t) { builder_menu(t), menus.bm_job = 5; }, [](T&) { command(24); }}},
      {101, {nothing, [](T&) { command(101, 1); }}},
      {102, {nothing, [](T&) { command(102, dlg_diplomacy); }}},
      {103, {[](T& t) { t.unit(t.truck).moving = 1; }, [](T& t) { command(103, t.truck); }}},
      {104, {nothing, [](T& t) { command(104, t.lab); }}},
      {105, {[](T& t) { command(11, t.type_index("truck")), command(11, t.type_index("truck")); },
             [](T&) { command(105, 0); }}},
      {106, {[](T& t) { t.select(t.depot); }, [](T&) { command(106); }}},
      {107, {nothing, [](T& t) { command(107, 20, 8, t.type_index("truck"), 0); }}},
      {108, {[](T& t) { t.select(t.truck); }, [](T&) { command(108, 5, 5, 0); }}},
      {109, {open_shop, [](T&) { command(109); }}},
      {110, {open_shop, [](T&) { command(110); }}},
      {111, {nothing, [](T& t) { command(111, t.truck); }}},
      {112, {[](T& t) { t.unit(t.truck).moving = t.unit(t.truck).paused = 1; },
             [](T& t) { command(112, t.truck); }}},
      {113, {[](T& t) { t.player(0).upgrades[t.unit(t.truck).type_index].version = 1; },
             [](T& t) { command(113, t.truck, t.truck); }}},
      {114, {nothing, [](T& t) { command(114, t.depot, t.truck); }}},
      {115, {nothing, [](T& t) { command(115, t.depot, t.truck); }}},
      {116, {nothing, [](T& t) { command(116, t.depot, t.truck); }}},
      {117, {nothing, [](T&) { command(117, 2, 1); }}},
      {122, {nothing, [](T&) { command(122); }}},
      {123, {nothing, [](T&) { command(123); }}},
      {124, {nothing, [](T&) { command(124); }}},
      {125, {nothing, [](T& t) { command(125, t.carrier); }}},
  };
  for (const command_entry& e : command_table()) {
    const auto it = cases.find(e.code);
    ASSERT_NE(it, cases.end()) << "no case for code " << e.code;
    TearDown();
    SetUp();
    it->second.prepare(*this);
    const std::string before = records_summary();
    it->second.send(*this);
    EXPECT_NE(records_summary(), before) << "code " << e.code << " (" << e.handler << ") changed nothing";
  }
}

}  // namespace
