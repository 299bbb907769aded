/*
 * Checks the unit menu from both ends: which items CalcRmnu lists for a unit, and what do_rmnu
 * does when one is picked. The listing tests place a unit, change its state and compare the item
 * ids in order. The running tests mostly go through run_item, which puts a single item in the menu
 * by hand, so an item can be tried on a unit whose own menu would not list it. Results are read
 * from the shared menus record and from the unit itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/command_menu.h"
#include "core/commands/dialogs.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "dialog_game.h"

namespace {

struct CommandMenu : DialogGame {
  // Every pending mode and the open dialog as one text.
  static std::string modes() {
    // The values are strung together only to be compared before and after a call; the text is not
    // meant to be taken apart again.
    std::string s;
    for (uint8_t m : {menus.mode_move, menus.mode_load, menus.mode_unload, menus.mode_transfer,
                      menus.mode_getin, menus.mode_refuel, menus.mode_reload, menus.mode_repair,
                      menus.mode_attack, menus.mode_site, menus.mode_line, menus.mode_disable,
                      menus.mode_steal, menus.dialog_id})
      s += std::to_string(m);
    return s;
  }
  // Builds a one-item menu for the selected unit and runs it.
  void run_item(int32_t unit, uint8_t id) {
    // The selection comes first because do_rmnu acts on the selected unit. Setting the count to 0
    // makes the new item the first one, and CalcRmnu is left out, so the unit's state does not
    // decide whether the item is there.
    select(unit);
    menus.rmnu_open = 1;
    menus.rmnu_count = 0;
    ASSERT_TRUE(add_rmnu_item(id, 0, "x"));
    // Item numbers count from 1, so this runs rmnu[0].
    do_rmnu(1);
  }
};

}  // namespace

// The items follow the unit's type and state, in the menu's fixed order.
TEST_F(CommandMenu, ItemsFollowTypeAndState) {
  using change = void (*)(typunits&);
  // One unit to place, the change made to it before the menu is built, and the ids expected. The
  // owner is player 0 unless a case says otherwise, as the enemy truck does.
  struct Case {
    std::string what, type;
    change state;
    std::vector<int32_t> ids;
    int32_t owner = 0;
  };
  const change as_placed = [](typunits&) {};
  const std::vector<Case> cases = {
      {"idle truck: load, move, transfer",
       "truck",
       as_placed,
       {item_load, item_move, item_transfer}},
      {"moving truck also stops",
       "truck",
       [](typunits& u) { u.moving = 1; },
       {item_load, item_move, item_stop, item_transfer}},
      {"truck sent elsewhere also stops",
       "truck",
       [](typunits& u) { u.destination_x = 5; },
       {item_load, item_move, item_stop, item_transfer}},
      {"paused truck is released with done",
       "truck",
       [](typunits& u) { u.paused = 1; },
       {item_load, item_move, item_transfer, item_done}},
      {"tanker refuels", "tanker", as_placed, {item_refuel, item_load, item_move, item_transfer}},
      {"scout attacks while it has shots and ammo",
       "scout",
       as_placed,
       {item_attack, item_load, item_move}},
      {"scout without ammo",
       "scout",
       [](typunits& u) { u.current_values.ammo = 0; },
       {item_load, item_move}},
      {"surveyor", "surveyor", as_placed, {item_survey, item_load, item_move}},
      {"transport stores and takes in",
       "transport",
       as_placed,
       {item_storage, item_get_in, item_load, item_move}},
      {"constructor builds",
       "constructor",
       as_placed,
       {item_build, item_load, item_move, item_transfer}},
      {"constructing constructor only stops",
       "constructor",
       [](typunits& u) { u.building = 1; },
       {item_switch_off}},
      {"idle depot starts, refuels, transfers, guards, blows up",
       "depot",
       as_placed,
       {item_refuel, item_start, item_transfer, item_sentry, item_self_destruct}},
      {"working research centre",
       "lab",
       as_placed,
       {item_research, item_sentry, item_self_destruct}},
      {"idle workshop with an empty queue cannot start",
       "workshop",
       as_placed,
       {item_build, item_transfer, item_sentry, item_self_destruct}},
      {"idle workshop with a queue starts",
       "workshop",
       [](typunits& u) { u.queue_length = 1; },
       {item_build, item_start, item_transfer, item_sentry, item_self_destruct}},
      {"working depot is switched off",
       "depot",
       [](typunits& u) { u.working = 1; },
       {item_refuel, item_switch_off, item_transfer, item_sentry, item_self_destruct}},
      {"disabled truck only has done",
       "truck",
       [](typunits& u) { u.disabled_turns = 2; },
       {item_done}},
      {"enemy truck has no items", "truck", as_placed, {}, 1},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh game, so that units of earlier cases neither occupy the cell (6, 6)
    // nor affect the items.
    SetUp();
    const int32_t id = place(c.type, 6, 6, c.owner);
    // The state is changed after placing and before CalcRmnu, which reads it when it builds the
    // list.
    c.state(unit(id));
    CalcRmnu(id);
    EXPECT_EQ(menus.rmnu_open, 1) << c.what;
    EXPECT_EQ(menu_ids(), c.ids) << c.what;
    TearDown();
  }
  // The last case has cleared its game, so one more is set up for the TearDown that the test
  // framework runs after the body.
  SetUp();
}

TEST_F(CommandMenu, CaptionsAndUpgradePrices) {
  const int32_t a = place("depot", 6, 6);
  const int32_t b = place("depot", 8, 6);
  place("depot", 10, 6, 1);  // another owner's depot does not count
  // The placed depots are still at version 0, so a version of 1 for their type makes both upgrade
  // items appear.
  player(0).upgrades[unit(a).type_index].version = 1;
  CalcRmnu(a);
  ASSERT_EQ(menu_ids(), (std::vector<int32_t>{item_refuel, item_start, item_transfer, item_sentry,
                                              item_self_destruct, item_upgrade, item_upgrade_all}));
  EXPECT_EQ(kv_text(menus.rmnu[0].caption), "rig-ref");
  EXPECT_EQ(menus.rmnu[0].style, 1);
  EXPECT_EQ(kv_text(menus.rmnu[5].caption), "rig-upd(5)");  // cost 20 / 4
  // The two depots of player 0 cost 5 each, which gives 10.
  EXPECT_EQ(kv_text(menus.rmnu[6].caption), "rig-updall(10)");
  // In whole numbers 3 / 4 is 0, so this depot adds nothing and the price for all falls from 10 to
  // 5.
  unit(b).maximum_values.cost = 3;  // too cheap to count
  CalcRmnu(a);
  EXPECT_EQ(kv_text(menus.rmnu[6].caption), "rig-updall(5)");
}

// A unit whose state gives 20 items shows the first 16 and nothing beyond.
TEST_F(CommandMenu, MenuHoldsSixteenItems) {
  // The type combines abilities that ordinary types have singly, to bring as many items as
  // possible into one menu.
  add_type("gizmo",
           {flag_mine, flag_repairs, flag_infiltrator, flag_mine_layer, flag_reloads, flag_research,
            flag_surveyor, flag_upgrader},
           values(10, 10, 20, 2), {{1, 10, 0, 0}, {2, 10, 0, 0}});
  type("gizmo").builder = 1;
  type("gizmo").weapon_kind = 1;
  type("gizmo").storage_capacities[0] = 1;
  const int32_t id = place("gizmo", 2, 2);
  typunits& u = unit(id);
  u.moving = u.paused = 1;
  // A stock of 5 out of 10 is neither empty nor full, so items that need something in store and
  // items that need room can both appear.
  u.res.stock[0] = 5;
  CalcRmnu(id);
  EXPECT_EQ(menu_ids(),
            (std::vector<int32_t>{item_steal, item_disable, item_upgrades, item_survey, item_repair,
                                  item_reload, item_refuel, item_research, item_allocation,
                                  item_storage, item_get_in, item_attack, item_build, item_load,
                                  item_move, item_stop}));
  // A full menu refuses a further item and keeps its count. The done item that the pause calls for
  // has fallen past the sixteenth place in the same way.
  EXPECT_FALSE(add_rmnu_item(item_done, 0, "rig-done"));
  EXPECT_EQ(menus.rmnu_count, rmnu_max);
  // A negative count is refused too, since it would put the item in front of the array.
  menus.rmnu_count = -1;
  EXPECT_FALSE(add_rmnu_item(item_done, 0, "rig-done"));
}

TEST_F(CommandMenu, OnlyUnitsOnTheMapGetAMenu) {
  const int32_t t = place("transport", 2, 2);
  const int32_t truck = place("truck", 3, 2);
  // The truck still exists but is now inside the transport, so it has no place on the map.
  store(truck, t);
  // The flag is cleared first, so that a 1 afterwards could only come from one of the three calls
  // below.
  menus.rmnu_open = 0;
  CalcRmnu(truck);
  CalcRmnu(-1);
  CalcRmnu(999);
  EXPECT_EQ(menus.rmnu_open, 0);
}

TEST_F(CommandMenu, PendingModesAndTheirItems) {
  struct Case {
    uint8_t id;
    // A pointer to a member lets one loop check a different mode field for each item.
    uint8_t menusrec::*mode;
  };
  const Case cases[] = {{7, &menusrec::mode_load},     {8, &menusrec::mode_getin},
                        {10, &menusrec::mode_transfer}, {11, &menusrec::mode_refuel},
                        {12, &menusrec::mode_attack},   {15, &menusrec::mode_repair},
                        {16, &menusrec::mode_reload},   {27, &menusrec::mode_move},
                        {23, &menusrec::mode_steal},    {24, &menusrec::mode_disable}};
  const int32_t id = place("truck", 2, 2);
  for (const Case& c : cases) {
    ResetModes();
    // Both modes are set before each run, so that the item for one of them has the other to clear.
    menus.mode_steal = menus.mode_disable = 1;
    run_item(id, c.id);
    EXPECT_EQ(menus.*c.mode, 1) << int(c.id);
    EXPECT_EQ(menus.rmnu_open, 0) << int(c.id);
  }
  // This reads what the last case left behind, so the disabling item, 24, has to stay at the end
  // of the table.
  EXPECT_EQ(menus.mode_steal, 0);  // disabling and stealing exclude each other
  run_item(id, 23);
  EXPECT_EQ(menus.mode_disable, 0);
}

TEST_F(CommandMenu, SupplyModeOrder) {
  struct Case {
    uint8_t reload, repair, refuel;
    int32_t kind;
  };
  // When several modes are set, reloading comes before repairing and repairing before refuelling:
  // 1, 1, 1 gives reload, and 0, 1, 1 gives repair.
  const Case cases[] = {{0, 0, 0, supply_none},   {1, 1, 1, supply_reload},
                        {0, 1, 1, supply_repair}, {0, 0, 1, supply_refuel}};
  for (const Case& c : cases) {
    menus.mode_reload = c.reload, menus.mode_repair = c.repair, menus.mode_refuel = c.refuel;
    EXPECT_EQ(supply_mode(), c.kind);
  }
}

TEST_F(CommandMenu, DialogItemsOpenTheirDialogs) {
  const std::pair<uint8_t, int32_t> cases[] = {
      {5, dlg_selfdestruct}, {6, dlg_storage}, {18, dlg_research}, {19, dlg_allocation},
      {20, dlg_upgrades}};
  // One depot serves for all five dialogs. Its own menu lists no research item, yet the item opens
  // the research dialog when it is run.
  const int32_t id = place("depot", 6, 6);
  for (const auto& [item, dialog] : cases) {
    screens.clear();
    SetScreen(dlg_none);
    // Closing the old dialog may itself be recorded, so the list is emptied again; after the run
    // it must hold the new dialog and nothing else.
    screens.clear();
    run_item(id, item);
    EXPECT_EQ(menus.dialog_id, dialog) << int(item);
    EXPECT_EQ(screens, std::vector<int32_t>{dialog});
    EXPECT_EQ(menus.rmnu_open, 0);
  }
}

// Item numbers outside the menu close it and do nothing else, also where an
// earlier, longer menu left an item behind.
TEST_F(CommandMenu, ItemNumbersOutsideTheMenuOnlyClose) {
  const int32_t id = place("truck", 2, 2);
  select(id);
  const std::string before = modes();
  // 0 and -1 lie below the first item and 17 lies beyond the array. 4 and 16 fit the array but lie
  // beyond the three items listed.
  for (int32_t n : {0, 17, -1, 4, 16}) {
    CalcRmnu(id);  // three items; slot 4 holds a stale one below
    // If the number were checked against the array size alone, item 4 would start a move and
    // change the text of the modes.
    menus.rmnu[3].id = item_move;
    do_rmnu(n);
    EXPECT_EQ(menus.rmnu_open, 0) << n;
    EXPECT_EQ(modes(), before) << n;
  }
  CalcRmnu(id);
  menus.rmnu_count = 1000;  // a count the front end broke counts as 16
  do_rmnu(20);
  EXPECT_EQ(menus.rmnu_open, 0);
  CalcRmnu(id);
  menus.rmnu_count = 1000;
  // The broken count does not stop a valid number: the truck's items are load, move and transfer,
  // so 2 is the move.
  do_rmnu(2);  // "rig-move"
  EXPECT_EQ(menus.mode_move, 1);
  // No selected unit on the map: the menu stays as it is.
  CalcRmnu(id);
  // This differs from a wrong item number, which closes the menu: without a unit to act on, even
  // the valid item 1 leaves it open.
  select(-1);
  do_rmnu(1);
  EXPECT_EQ(menus.rmnu_open, 1);
  EXPECT_EQ(menus.mode_load, 0);
}

TEST_F(CommandMenu, ItemsThatActAtOnce) {
  const int32_t truck = place("truck", 2, 2);
  unit(truck).moving = 1;
  run_item(truck, 3);
  EXPECT_EQ(unit(truck).moving, 0);

  // The truck is paused while under way, and the item has to lift the pause.
  unit(truck).moving = unit(truck).paused = 1;
  run_item(truck, 9);
  EXPECT_EQ(unit(truck).paused, 0);

  const int32_t lab = place("lab", 6, 6);
  // A lab works from the moment it is placed, so it can be switched off without being started
  // first.
  run_item(lab, 2);
  EXPECT_EQ(unit(lab).working, 0);

  const int32_t depot = place("depot", 8, 6);
  run_item(depot, 4);
  EXPECT_EQ(unit(depot).working, 1);

  // Item 22 toggles: the first run takes armed to 0 and the second brings it back to 1.
  run_item(depot, 22);
  EXPECT_EQ(unit(depot).armed, 0);
  run_item(depot, 22);
  EXPECT_EQ(unit(depot).armed, 1);
}

TEST_F(CommandMenu, MineLayingAndClearingToggle) {
  add_type("layer", {flag_mine_layer}, values(10, 10, 10), {{1, 10, 0, 0}});
  const int32_t id = place("layer", 2, 2);
  typunits& u = unit(id);
  // Half of the capacity of 10 is filled, so there is something to lay and also room to pick up.
  // The first three runs can therefore switch freely between the two, each ending the other.
  u.res.stock[0] = 5;
  run_item(id, 14);
  EXPECT_EQ(u.laying_mines, 1);
  run_item(id, 21);
  EXPECT_EQ(u.laying_mines, 0);
  EXPECT_EQ(u.clearing_mines, 1);
  run_item(id, 14);
  EXPECT_EQ(u.laying_mines, 1);
  EXPECT_EQ(u.clearing_mines, 0);
  u.res.stock[0] = 0;  // nothing to lay: laying stays as it was
  run_item(id, 14);
  EXPECT_EQ(u.laying_mines, 1);
  u.res.stock[0] = 10;  // full: nothing to pick up
  run_item(id, 21);
  // Picking up is refused at 10 of 10, but the run still ends the laying that was on.
  EXPECT_EQ(u.laying_mines, 0);
  EXPECT_EQ(u.clearing_mines, 0);
}

// Items whose rule fails at the moment leave the menu open.
TEST_F(CommandMenu, ItemsWhoseRuleFailsStayOpen) {
  const int32_t surveyor = place("surveyor", 2, 2);
  // Surveying on its own takes over from a move under way, so the run has to stop the unit as
  // well.
  unit(surveyor).moving = 1;
  run_item(surveyor, 17);
  EXPECT_EQ(unit(surveyor).auto_survey, 1);
  EXPECT_EQ(unit(surveyor).moving, 0);
  EXPECT_EQ(menus.rmnu_open, 0);

  const int32_t truck = place("truck", 4, 2);
  // The truck can do none of these: it is no surveyor, has nothing to start and builds nothing,
  // and 99 is no item of the menu.
  for (uint8_t id : {17, 4, 1, 99}) {
    run_item(truck, id);
    EXPECT_EQ(menus.rmnu_open, 1) << int(id);
  }
  EXPECT_EQ(unit(truck).auto_survey, 0);
  EXPECT_EQ(menus.dialog_id, dlg_none);
}

TEST_F(CommandMenu, BuildItemOpensTheBuildMenu) {
  const int32_t c = place("constructor", 2, 2);
  // The field is set directly, so the reports dialog counts as open without going through
  // SetScreen.
  menus.dialog_id = dlg_reports;  // another dialog is open: nothing
  run_item(c, 1);
  EXPECT_EQ(menus.rmnu_open, 1);
  EXPECT_EQ(menus.dialog_id, dlg_reports);
  menus.dialog_id = dlg_none;
  run_item(c, 1);
  EXPECT_EQ(menus.dialog_id, dlg_build);
  EXPECT_EQ(menus.bm_count, 2);  // hut and hall
  EXPECT_EQ(menus.rmnu_open, 0);
  // A working factory is switched off before its menu opens.
  SetScreen(dlg_none);
  const int32_t w = place("workshop", 8, 6);
  // The flag is set by hand, as an idle workshop with an empty queue could not be started from its
  // menu.
  unit(w).working = 1;
  run_item(w, 1);
  EXPECT_EQ(unit(w).working, 0);
  EXPECT_EQ(menus.dialog_id, dlg_build);
}

TEST_F(CommandMenu, UpgradeItemsPayFromTheirOwnDomains) {
  const int32_t a = place("depot", 6, 6);
  // The depots stand four cells apart and do not touch, so each has its own stock to pay from.
  const int32_t b = place("depot", 10, 6);
  const int32_t enemy = place("depot", 14, 6, 1);
  const int32_t t = unit(a).type_index;
  player(0).upgrades[t].version = 1;
  // The other player has the newer version too, so the enemy depot stays at 0 because of its owner
  // and not for want of an upgrade.
  player(1).upgrades[t].version = 1;
  for (int32_t id : {a, b, enemy}) unit(id).res.stock[0] = 50;
  run_item(a, 25);
  EXPECT_EQ(unit(a).version, 1);
  EXPECT_EQ(unit(b).version, 0);
  // The upgrade costs 20 / 4 = 5, which takes the stock from 50 to 45.
  EXPECT_EQ(unit(a).res.stock[0], 45);
  player(0).upgrades[t].version = 2;
  run_item(a, 26);
  EXPECT_EQ(unit(a).version, 2);
  EXPECT_EQ(unit(b).version, 2);
  // The second depot goes from version 0 straight to 2 and pays 5 once, out of its own 50.
  EXPECT_EQ(unit(b).res.stock[0], 45);
  EXPECT_EQ(unit(enemy).version, 0);
}

TEST_F(CommandMenu, TheDispatcherBuildsAndRunsTheMenu) {
  const int32_t id = place("truck", 2, 2);
  select(id);
  command(cmd_unit_menu, id);
  EXPECT_EQ(menu_ids(), (std::vector<int32_t>{item_load, item_move, item_transfer}));
  // Here the menu is the one built for the unit, not a single item put in by hand, so entry 2 is
  // the move, second in the list above.
  command(cmd_menu_entry, 2);
  EXPECT_EQ(menus.mode_move, 1);
  EXPECT_EQ(menus.rmnu_open, 0);
}
