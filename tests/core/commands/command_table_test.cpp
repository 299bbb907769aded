/*
 * Checks the command table from both sides: which codes exist and what they reach, and which codes
 * or arguments must leave the game alone. Commands run on the shared global game and menu records,
 * so the tests read results from there or compare a text summary taken before and after. The
 * fixture's SetUp rebuilds those records, and the tests that walk the table call it again for each
 * entry so that one command's effect cannot help the next. Handlers without a check in the walk
 * here are exercised by the route test.
 */
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "command_game.h"
#include "core/commands/command_dispatch.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"

namespace {

// The tank at (2, 2) and the depot at (6, 6) are deliberately not neighbours: the supply check
// below relies on nothing being handed over.
struct CommandTable : CommandGame {
  int32_t tank = -1, depot = -1, lab = -1;
  void SetUp() override {
    CommandGame::SetUp();
    // Clans 0 and 1 exist, so 1 is the highest valid argument for code 101 and 2 is the first one
    // refused.
    sysrec.clan_table.resize(2);
    tank = place("tank", 2, 2);
    depot = place("depot", 6, 6);
    lab = place("lab", 7, 6);
  }
};

// Everything a command could touch, as one text.
std::string state_summary() {
  // Used mostly to prove that nothing happened, so an effect on a field missing from this text
  // would go unnoticed. Map positions are not in it.
  std::string s = std::to_string(game.game_state) + "/" + std::to_string(game.turn) + "/" +
                  std::to_string(game.current_player) + "|" + menus.status_line.text + "|" +
                  std::to_string(menus.mode_unload) + std::to_string(menus.gm4_mat) +
                  std::to_string(menus.gm4_fuel) + std::to_string(menus.alloc_stock[0]) + "|";
  for (int32_t p = 0; p < game.player_count; ++p) {
    const plrtyp& pl = game.players[p];
    s += std::to_string(pl.clan) + "," + std::to_string(pl.purchase_count) + "," +
         std::to_string(pl.surrendered) + "," + std::to_string(pl.credits) + "," +
         std::to_string(pl.idle_centres) + "," + std::to_string(pl.message_log.size()) + ",";
    for (int32_t id : pl.selection) s += std::to_string(id) + " ";
    s += "|";
  }
  for (const auto& u : game.units) {
    // Empty slots are skipped, yet a removed unit still shows, because its whole record drops out
    // of the text.
    if (!u) continue;
    s += std::to_string(u->alive) + std::to_string(u->moving) + std::to_string(u->paused) +
         std::to_string(u->working) + std::to_string(u->doomed) + "," +
         std::to_string(u->version) + "," + std::to_string(u->research_topic) + "," +
         std::to_string(u->destination_x) + "," + std::to_string(u->res.stock[0]) + ";";
  }
  for (const std::string& c : CommandGame::calls) s += c + ";";
  return s;
}

}  // namespace

// The table names, code by code, the procedure each command reaches.
TEST_F(CommandTable, EveryCodeNamesItsHandler) {
  // Order matters as well as content, since the whole list is compared: an added, dropped, moved
  // or renamed entry fails. Several codes may share a handler, as 18, 109 and 110 share shop_step
  // and 114 to 116 share supply_unit.
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {1, "purchase_list_op"},
      {2, "do_evt_enter_build_menu"},
      {3, "Calcgm3"},
      {4, "Calcgm4"},
      {5, "CalcRmnu"},
      {6, "do_rmnu"},
      {7, "unload_stored_unit"},
      {8, "do_gm3"},
      {9, "do_end_turn_request"},
      {10, "purchase_set_cargo"},
      {11, "purchase_buy"},
      {12, "purchase_drop"},
      {13, "order_build_here"},
      {14, "order_line_build"},
      {15, "build_menu_add"},
      {16, "build_menu_remove"},
      {17, "build_menu_start"},
      {18, "shop_step"},
      {19, "build_menu_replan"},
      {20, "build_menu_choose_entry"},
      {21, "build_menu_choose_speed"},
      {22, "build_menu_choose_item"},
      {23, "build_menu_confirm"},
      {24, "do_evt_update_och_build_menu"},
      {101, "choose_clan"},
      {102, "SetScreen"},
      {103, "stop_unit_moving"},
      {104, "switch_unit_off"},
      {105, "purchase_select"},
      {106, "allocation_figures"},
      {107, "do_menu1"},
      {108, "curs_calc"},
      {109, "shop_step"},
      {110, "shop_step"},
      {111, "select_unit"},
      {112, "release_paused_unit"},
      {113, "upgrade_unit"},
      {114, "supply_unit"},
      {115, "supply_unit"},
      {116, "supply_unit"},
      {117, "assign_research"},
      {122, "rescan_saved_games"},
      {123, "CalcResearch"},
      {124, "surrender"},
      {125, "unload_all"},
  };
  std::vector<std::pair<int32_t, std::string>> table;
  for (const command_entry& e : command_table()) {
    table.emplace_back(e.code, e.handler);
    // The name is only text, so a matching list would not reveal an entry that has no function to
    // run.
    EXPECT_NE(e.run, nullptr) << e.code;
  }
  EXPECT_EQ(table, expected);
}

// Walks the table: every entry whose handler is the dispatcher's own reaches
// it, seen by its effect on the records.
TEST_F(CommandTable, EveryEntryReachesItsHandler) {
  using check = std::function<bool(CommandTable&)>;
  // Each check uses the comma operator: the command runs first, and the comparison after it
  // becomes the result.
  const std::map<int32_t, check> reach = {
      {9, [](CommandTable&) { return command(9), game.game_state == 2; }},
      {101, [](CommandTable& t) { return command(101, 1), t.player(0).clan == 1; }},
      {103,
       [](CommandTable& t) {
         // Set by hand so that the 0 expected afterwards is a change made by the command.
         t.unit(t.tank).moving = 1;
         return command(103, t.tank), t.unit(t.tank).moving == 0;
       }},
      {104, [](CommandTable& t) { return command(104, t.lab), t.unit(t.lab).working == 0; }},
      {106,
       [](CommandTable& t) {
         // Code 106 takes no unit; it reads the selection. The depot's 7 must come back as the
         // first stock figure.
         t.unit(t.depot).res.stock[0] = 7;
         t.player(0).selection = {t.depot};
         return command(106), menus.alloc_stock[0] == 7;
       }},
      {111,
       [](CommandTable& t) {
         return command(111, t.tank), t.player(0).selection == std::vector<int32_t>{t.tank};
       }},
      {112,
       [](CommandTable& t) {
         t.unit(t.tank).moving = t.unit(t.tank).paused = 1;
         return command(112, t.tank), t.unit(t.tank).paused == 0;
       }},
      {113,
       [](CommandTable& t) {
         // The player's version of the type is put ahead of the unit's, which gives the upgrade
         // something to do.
         t.player(0).upgrades[t.unit(t.tank).type_index].version = 1;
         t.unit(t.tank).res.stock[0] = 5;  // pays from its own cargo
         return command(113, t.tank, t.tank), t.unit(t.tank).version == 1;
       }},
      {117,
       [](CommandTable& t) {
         // Topic argument 2 is stored in the lab as 3, one higher.
         return command(117, 2, 1), t.unit(t.lab).research_topic == 3;
       }},
      {122, [](CommandTable&) { return command(122), calls == std::vector<std::string>{"load  0"}; }},
      {123, [](CommandTable& t) { return command(123), t.player(0).idle_centres == 1; }},
      {124, [](CommandTable& t) { return command(124), t.player(0).surrendered == 1; }},
  };
  for (const command_entry& e : command_table()) {
    SetUp();
    if (e.code >= 114 && e.code <= 116) {
      // The two stand apart, so nothing is served; the storage figures show
      // the entry was reached.
      unit(depot).res.stock[0] = 9;
      // The two stocks differ, so mixed-up figures would fail: code 116 must show the 4 as fuel,
      // while 114 and 115 must show the 9 as material.
      unit(depot).res.stock[1] = 4;
      command(e.code, depot, tank);
      EXPECT_EQ(e.code == 116 ? menus.gm4_fuel : menus.gm4_mat, e.code == 116 ? 4 : 9) << e.code;
      continue;
    }
    auto it = reach.find(e.code);
    if (it == reach.end()) continue;  // handlers of other modules: command_route_test
    EXPECT_TRUE(it->second(*this)) << e.code << " " << e.handler;
  }
}

// Covers both ends of the integer range, the gap between 24 and 101, the gap from 118 to 121 and
// the values past 125. The ids sent along are real ones, so it is the code alone that makes the
// command do nothing.
TEST_F(CommandTable, CodesWithoutAnEntryDoNothing) {
  const std::string before = state_summary();
  for (int32_t code : {INT_MIN, -1, 0, 25, 50, 100, 118, 119, 120, 121, 126, 1000, INT_MAX})
    command(code, tank, depot, 1, 1);
  EXPECT_EQ(state_summary(), before);
}

// Ids, entries, types, clans and topics out of range make a command do
// nothing, whether they come from the front end or from the records.
TEST_F(CommandTable, IndexesOutOfRangeDoNothing) {
  struct Call {
    int32_t code, a, b, c, d;
  };
  // With the debug rule on, placing type 999 has to be refused for its type and not for the
  // missing rule.
  game.rules.debug = 1;
  // The tank is moving, paused and due for an upgrade, so a wrongly accepted stop, release or
  // upgrade would have something to change.
  unit(tank).moving = unit(tank).paused = 1;
  player(0).upgrades[unit(tank).type_index].version = 1;
  const std::vector<Call> calls_out_of_range = {
      {101, -1, 0, 0, 0},   {101, 2, 0, 0, 0},       {103, -1, 0, 0, 0},  {103, 999, 0, 0, 0},
      {104, 999, 1, 0, 0},  {111, 999, 0, 1, 0},     {111, -2, 0, 0, 0},  {112, 999, 0, 0, 0},
      {113, 999, tank, 0, 0}, {113, depot, 999, 0, 0}, {114, 999, tank, 0, 0},
      {116, depot, -1, 0, 0}, {117, 8, 1, 0, 0},     {117, -1, 1, 0, 0},  {5, 999, 0, 0, 0},
      {7, -1, 0, 0, 0},     {11, 999, 1, 0, 0},      {12, 7, 0, 0, 0},    {13, tank, 999, 1, 0},
      {13, 999, 0, 1, 0},   {17, 999, 0, 0, 0},      {18, 2, 9, 0, 0},    {19, 1, 5, 0, 0},
      {107, 1, 1, 999, 0},  {125, -7, 0, 0, 0}};
  // One snapshot serves all the calls, so after a call that does change the state, later calls may
  // be reported as well.
  const std::string before = state_summary();
  for (const Call& c : calls_out_of_range) {
    command(c.code, c.a, c.b, c.c, c.d);
    EXPECT_EQ(state_summary(), before) << c.code << " " << c.a << " " << c.b;
  }
  // A selection record naming no unit.
  player(0).selection = {999};
  // Taken anew because the bad selection is itself part of the text.
  const std::string with_bad_selection = state_summary();
  command(106);
  EXPECT_EQ(state_summary(), with_bad_selection);
  // Nothing out of range crashes a handler, whatever the command.
  for (const command_entry& e : command_table()) {
    // There is no comparison here: returning from both calls is the whole test. Swapping the
    // extremes gives each of the four arguments both the smallest and the largest value.
    SetUp();
    command(e.code, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    command(e.code, INT_MAX, INT_MIN, INT_MAX, INT_MIN);
  }
}

// Direct placement and removal of any unit is refused without the debug rule.
TEST_F(CommandTable, DirectPlacementNeedsTheDebugRule) {
  game.rules.debug = 0;
  const std::string before = state_summary();
  // Type -1 on the tank's own cell asks for removal, and the next call asks for a new unit of type
  // 0 on a free cell. Both must be refused.
  command(107, 2, 2, -1, 0);
  command(107, 4, 4, 0, 1);
  EXPECT_EQ(state_summary(), before);
  // The summary holds no map position, so the tank's presence on the map is checked separately.
  EXPECT_TRUE(UnitOnMap(tank));
}

TEST_F(CommandTable, TheInstalledHookReachesTheDispatcher) {
  hooks.SetScreenProc(0);
  // Goes through the hook pointer instead of calling the dispatcher, and must give the same result
  // as code 111 sent directly.
  hooks.DoCommandProc(111, tank, 0, 0, 0);
  EXPECT_EQ(player(0).selection, std::vector<int32_t>{tank});
}
