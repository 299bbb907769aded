// Map clicks and drags (mouse_event) on the map scene.
#include "core/commands/map_mouse.h"

#include <gtest/gtest.h>

#include "core/model/core_log.h"
#include "core/model/player_log.h"
#include "core/model/unit_checks.h"
#include "core/rules/construction.h"
#include "core/rules/loading.h"
#include "core/rules/orders.h"
#include "map_scene.h"
#include "support/core_fixture.h"

namespace {

using MapMouse = MapScene;

// A click is a drag whose two corners are the same cell.
void click(int32_t x, int32_t y, uint8_t flags = mouse_left) { mouse_event(x, y, x, y, flags); }

TEST_F(MapMouse, ALeftClickBeforeLandingOnlyLands) {
  int32_t tank = place("tank", 2, 2);
  // The tank is selected so that a landing click passed on to the orders would show up as
  // movement.
  select({tank});
  player(0).landed = 0;
  click(0, 4);  // the block leaves the map
  EXPECT_FALSE(player(0).landed);
  click(4, 4, mouse_right);
  EXPECT_FALSE(player(0).landed);
  click(4, 4);
  EXPECT_TRUE(player(0).landed);
  EXPECT_EQ(player(0).landing_cell_x, 4);
  EXPECT_EQ(player(0).landing_cell_y, 4);
  EXPECT_FALSE(unit(tank).moving);
  // One command in all: neither the refused landing nor the right click sent anything.
  EXPECT_EQ(calls_of("cmd"), std::vector<std::string>{"cmd 9 0 0 0 0"});
}

TEST_F(MapMouse, NothingOutsidePlayOrWithACellOffTheMap) {
  int32_t tank = place("tank", 2, 2);
  select({tank});
  // The two corners are checked separately: here the second is off the map, below the first. width
  // is the first column outside.
  mouse_event(6, 2, -1, 2, mouse_left);
  mouse_event(width, 2, 6, 2, mouse_left);
  // The cells are good this time; the game state alone stops the click.
  game.game_state = 2;
  click(6, 2);
  EXPECT_FALSE(unit(tank).moving);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MapMouse, MoveOrdersAndTheirPreview) {
  int32_t tank = place("tank", 2, 2);
  select({tank});
  // An old message is put up to show that a left click clears the status line.
  StatusMessage("old", 0, 1);
  click(6, 2);
  EXPECT_EQ(menus.status_line.text, "");
  EXPECT_TRUE(unit(tank).moving);
  EXPECT_FALSE(unit(tank).paused);
  EXPECT_EQ(unit(tank).destination_x, 6);

  // With Shift the route is planned but held: the unit gets its destination and stays paused.
  click(6, 4, mouse_left | mouse_shift);
  EXPECT_TRUE(unit(tank).paused);
  EXPECT_EQ(unit(tank).destination_y, 4);
  click(2, 2, mouse_left | mouse_shift);  // Shift on the paused unit drops its order
  EXPECT_FALSE(unit(tank).moving);
  EXPECT_FALSE(unit(tank).paused);

  click(14, 2);  // water: no order
  EXPECT_FALSE(unit(tank).moving);
}

TEST_F(MapMouse, AClickOnAVisibleEnemyAttacks) {
  // The enemy is two cells away, within the tank's range of 3, so the plain click can aim at once.
  int32_t tank = place("tank", 3, 3);
  int32_t enemy = place("tank", 5, 3, 1);
  select({tank});
  click(5, 3, mouse_left | mouse_shift);  // planned: a route, no shot
  EXPECT_FALSE(unit(tank).aiming);
  click(5, 3);
  EXPECT_TRUE(unit(tank).aiming);
  EXPECT_EQ(unit(tank).target_x, unit(enemy).x);
}

TEST_F(MapMouse, CtrlClicksToggleTheGroupAndNeverOrder) {
  int32_t a = place("tank", 2, 2), b = place("tank", 5, 5), c = place("jeep", 7, 5);
  // An empty selection is a single entry of -1. The first Ctrl click has to replace it, not append
  // to it, or the group would begin with a unit that does not exist.
  select({-1});
  click(5, 5, mouse_left | mouse_ctrl);
  EXPECT_EQ(selection(), std::vector<int32_t>{b});
  click(2, 2, mouse_left | mouse_ctrl);
  click(7, 5, mouse_left | mouse_ctrl);
  EXPECT_EQ(selection(), (std::vector<int32_t>{b, a, c}));
  click(2, 2, mouse_left | mouse_ctrl);
  // Removing a unit closes the gap and keeps the order of the others.
  EXPECT_EQ(selection(), (std::vector<int32_t>{b, c}));
  click(9, 9, mouse_left | mouse_ctrl);  // an empty cell: no order for the group
  EXPECT_FALSE(unit(b).moving);
  EXPECT_FALSE(unit(c).moving);
  EXPECT_EQ(player(0).selection_count, 2);
}

TEST_F(MapMouse, ClickingTheSelectedUnitCyclesOrOpensItsMenu) {
  int32_t hut = place("hut", 4, 4);
  int32_t tank = place("tank", 4, 4);
  // The cycling below follows the order of units in the cell, so that order is pinned first: tank,
  // then hut.
  ASSERT_EQ(fixture_cell(4, 4), (std::vector<int32_t>{tank, hut}));
  select({tank});
  // With the menu open, a click on the selected unit closes it and steps to the next unit in the
  // cell. With the menu closed, the click opens the menu instead, as the end of this test shows.
  menus.rmnu_open = 1;
  menus.mode_exit = 1;
  click(4, 4);
  EXPECT_EQ(menus.rmnu_open, 0);
  EXPECT_EQ(selection(), std::vector<int32_t>{hut});
  EXPECT_EQ(menus.mode_exit, 0);
  menus.rmnu_open = 1;
  click(4, 4);
  EXPECT_EQ(selection(), std::vector<int32_t>{tank});  // wraps to the first place

  // Alone in its cell, the unit is its own successor and stays selected.
  int32_t lone = place("jeep", 8, 2);
  select({lone});
  menus.rmnu_open = 1;
  click(8, 2);
  EXPECT_EQ(selection(), std::vector<int32_t>{lone});

  calls.clear();
  click(8, 2);  // menu closed, own unit: its command menu
  EXPECT_EQ(calls_of("cmd"), std::vector<std::string>{"cmd 5 " + std::to_string(lone) + " 0 0 0"});
}

TEST_F(MapMouse, AClickOnAnotherUnitSelectsIt) {
  int32_t jeep = place("jeep", 2, 2), enemy = place("tank", 6, 6, 1);
  select({jeep});
  menus.mode_attack = 1;
  click(6, 6);  // an unarmed jeep cannot attack: the click selects the tank
  EXPECT_EQ(selection(), std::vector<int32_t>{enemy});
  EXPECT_EQ(menus.mode_attack, 0);
  select({-1});
  click(2, 2);
  EXPECT_EQ(selection(), std::vector<int32_t>{jeep});
  EXPECT_EQ(calls_of("cmd 111").back(), "cmd 111 " + std::to_string(jeep) + " 2 1 0");
}

TEST_F(MapMouse, RightClicksCancelOneModeAtATime) {
  int32_t tank = place("tank", 2, 2);
  select({tank});
  menusrec& m = menus;
  // The order in which right clicks give up the modes. All are switched on together, so the loop
  // can tell which one each click takes.
  std::vector<uint8_t*> order = {&m.mode_load,   &m.mode_getin,  &m.mode_unload, &m.mode_transfer,
                                 &m.mode_attack, &m.mode_refuel, &m.mode_reload, &m.mode_repair,
                                 &m.mode_site,   &m.mode_line,   &m.mode_disable, &m.mode_steal,
                                 &m.mode_move};
  for (uint8_t* mode : order) *mode = 1;
  m.curs_fire = m.curs_nogo = 1;
  m.bm_job = 5;
  StatusMessage("placing hint", 0, 1);
  bool placing = true;  // the hint goes with the site mode
  for (size_t i = 0; i < order.size(); ++i) {
    click(6, 6, mouse_right);
    // Once the site mode has gone, placing stays false. That mode has index 8, so the hint
    // survives clicks 0 to 7 and is gone from click 8 on.
    placing = placing && order[i] != &m.mode_site;
    EXPECT_EQ(m.status_line.text, placing ? "placing hint" : "") << i;
    // After click i the modes up to i are off and the later ones still on; a click that cleared
    // two would fail here.
    for (size_t j = 0; j < order.size(); ++j) EXPECT_EQ(*order[j], j > i ? 1 : 0) << i << " " << j;
    // The attack mode takes both of its cursor flags with it, and the sum is 0 when both are off.
    if (order[i] == &m.mode_attack) {
      EXPECT_EQ(m.curs_fire + m.curs_nogo, 0);
    }
    if (order[i] == &m.mode_site) {
      EXPECT_EQ(m.bm_job, 0);
    }
  }
  // While a mode was left to cancel, no click went on to change the selection or send a command.
  EXPECT_EQ(selection(), std::vector<int32_t>{tank});
  EXPECT_TRUE(calls.empty());
}

TEST_F(MapMouse, RightClickWithoutModesShowsOrSelects) {
  int32_t tank = place("tank", 2, 2), jeep = place("jeep", 5, 5, 1);
  select({tank});
  // A right click on the selected unit asks for screen 8; on another unit it selects that one.
  click(2, 2, mouse_right);
  EXPECT_EQ(calls, std::vector<std::string>{"screen 8"});
  click(5, 5, mouse_right);
  EXPECT_EQ(selection(), std::vector<int32_t>{jeep});
  EXPECT_EQ(calls.back(), "cmd 111 " + std::to_string(jeep) + " 1 1 0");
}

TEST_F(MapMouse, ADragSelectsOwnMobileUnitsInTheBox) {
  int32_t a = place("tank", 0, 0), b = place("jeep", 2, 1), c = place("tank", 1, 2);
  // Three units that must be left out: a building, another player's tank inside the box, and an
  // own tank at (3, 3), just outside it.
  place("hut", 1, 1);
  place("tank", 2, 2, 1);
  place("tank", 3, 3);
  mouse_event(2, 2, 0, 0, mouse_left);
  const std::vector<int32_t> forward = selection();
  EXPECT_EQ(forward, (std::vector<int32_t>{a, c, b}));  // column by column
  // The same box drawn from the opposite corner has to give the same units in the same order.
  mouse_event(0, 0, 2, 2, mouse_left);
  EXPECT_EQ(selection(), forward);
  mouse_event(9, 9, 8, 8, mouse_left);  // nothing there
  EXPECT_EQ(selection(), std::vector<int32_t>{-1});
  EXPECT_EQ(player(0).selection_count, 1);
}

TEST_F(MapMouse, AGroupMoveKeepsItsFormation) {
  int32_t a = place("tank", 2, 2), b = place("tank", 3, 3), c = place("tank", 2, 4);
  place("hut", 7, 3);
  select({a, b, c});
  // The first unit goes to the clicked cell and the others keep their offset from it. From (2, 2)
  // to (6, 2) is 4 columns right, so c goes from (2, 4) to (6, 4) and b from (3, 3) to (7, 3).
  click(6, 2);
  EXPECT_EQ((std::pair{unit(a).destination_x, unit(a).destination_y}), (std::pair<int16_t, int16_t>{6, 2}));
  EXPECT_EQ((std::pair{unit(c).destination_x, unit(c).destination_y}), (std::pair<int16_t, int16_t>{6, 4}));
  EXPECT_TRUE(unit(a).moving);
  EXPECT_TRUE(unit(c).moving);
  EXPECT_FALSE(unit(b).moving);  // its place (7, 3) holds a building
}

TEST_F(MapMouse, LineAndSiteBuilding) {
  int32_t builder = place("constructor", 3, 2);
  unit(builder).res.stock[0] = 60;
  select({builder});
  menus.mode_line = 1;
  menus.place_type = type_of("hut");
  menus.place_speed = 1;
  // The line runs from the builder's own cell to the clicked one, both included: rows 2 to 5 give
  // four orders.
  click(3, 5);
  ASSERT_EQ(unit(builder).queue_length, 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(unit(builder).build_queue[i].site_x, 3);
    EXPECT_EQ(unit(builder).build_queue[i].site_y, 2 + i);
  }
  EXPECT_EQ(menus.mode_line, 0);

  int32_t second = place("constructor", 8, 3);
  unit(second).res.stock[0] = 60;
  select({second});
  menus.mode_site = 1;
  menus.place_type = type_of("hall");
  menus.bm_job = 3;
  click(11, 7);  // outside the 3x3 block: used up, nothing queued
  EXPECT_EQ(unit(second).queue_length, 0);
  // The refused click drops the job number but leaves the mode on, so the next click can place the
  // hall without setting it again.
  EXPECT_EQ(menus.mode_site, 1);
  EXPECT_EQ(menus.bm_job, 0);
  click(9, 4);  // right of and below the builder
  ASSERT_EQ(unit(second).queue_length, 1);
  // The hall covers 2x2 cells and its site is the top left one. With the builder at (8, 3) and the
  // click at (9, 4), site (8, 3) covers both cells.
  EXPECT_EQ(unit(second).build_queue[0].site_x, 8);
  EXPECT_EQ(unit(second).build_queue[0].site_y, 3);
  EXPECT_EQ(unit(second).x, 8);
  EXPECT_EQ(menus.mode_site, 0);
}

// A refused placement click says why on the status line.
TEST_F(MapMouse, RefusedPlacementsSayWhy) {
  int32_t builder = place("constructor", 8, 3);
  place("hut", 9, 4);
  unit(builder).res.stock[0] = 60;
  select({builder});
  menus.place_type = type_of("hall");
  menus.place_speed = 1;
  // The first click is too far from the builder. The second asks for site (8, 3), whose 2x2 cells
  // include the hut at (9, 4).
  const std::pair<int32_t, int32_t> hall_clicks[] = {{11, 7}, {9, 3}};
  const char* const hall_texts[] = {"msg-site-far", "msg-site-blocked"};
  for (size_t i = 0; i < 2; ++i) {
    menus.mode_site = 1;
    click(hall_clicks[i].first, hall_clicks[i].second);
    EXPECT_EQ(menus.status_line.text, hall_texts[i]);
    EXPECT_EQ(menus.status_line.shown, 1);
    EXPECT_EQ(menus.mode_site, 1);
  }
  // The site mode is still on from the loop, so this click is a third try at placing the hall.
  unit(builder).res.stock[0] = 0;
  click(7, 2);  // the site (7, 2) is free, the materials are not there
  EXPECT_EQ(menus.status_line.text, "msg-not-enough materials.");
  EXPECT_EQ(unit(builder).queue_length, 0);

  unit(builder).res.stock[0] = 60;
  menus.mode_site = 0;
  menus.place_type = type_of("hut");
  menus.mode_line = 1;
  // (10, 5) shares neither row nor column with the builder at (8, 3), so no straight line joins
  // them.
  click(10, 5);
  EXPECT_EQ(menus.status_line.text, "msg-line-off");
  menus.mode_line = 1;
  click(9, 3);  // its own cell and the free one beside it
  EXPECT_EQ(unit(builder).queue_length, 2);
}

TEST_F(MapMouse, BoardingTakingInAndUnloading) {
  int32_t truck = place("truck", 4, 3), a = place("tank", 3, 3), b = place("jeep", 5, 3);
  select({a});
  // mode_load sends the selected unit into the clicked carrier; mode_getin below works the other
  // way round, with the carrier selected and the passenger clicked.
  menus.mode_load = 1;
  click(4, 3);
  EXPECT_TRUE(unit(a).stored);
  EXPECT_EQ(menus.mode_load, 0);
  EXPECT_EQ(selection(), std::vector<int32_t>{truck});  // the carrier takes its place

  menus.mode_getin = 1;
  click(5, 3);
  EXPECT_TRUE(unit(b).stored);
  EXPECT_EQ(menus.mode_getin, 0);  // full: two places

  menus.mode_unload = 1;
  // The carrier holds two units now, so the mode needs to know which of them gets out on the
  // clicked cell.
  menus.unload_unit = a;
  click(4, 4);
  EXPECT_FALSE(unit(a).stored);
  EXPECT_EQ(fixture_cell(4, 4), std::vector<int32_t>{a});
  EXPECT_EQ(menus.mode_unload, 0);
}

TEST_F(MapMouse, TransferOpensItsDialogWithALinkedUnit) {
  // The two stores stand side by side and belong to the network, which links them for a transfer.
  int32_t a = place("store", 3, 3), b = place("store", 4, 3);
  unit(a).res.stock[0] = 10;
  select({a});
  menus.mode_transfer = 1;
  click(3, 3);  // the unit itself ends the mode
  EXPECT_EQ(menus.mode_transfer, 0);
  EXPECT_TRUE(calls_of("screen").empty());
  menus.mode_transfer = 1;
  click(4, 3);
  EXPECT_EQ(calls_of("screen"), std::vector<std::string>{"screen 3"});
  EXPECT_EQ(menus.gm3_unit_a, a);
  EXPECT_EQ(menus.gm3_unit_b, b);
  EXPECT_EQ(menus.mode_transfer, 0);
}

TEST_F(MapMouse, AnInfiltratorDisablesAndThenStealsAVehicle) {
  int32_t spy = place("spy", 3, 3), jeep = place("jeep", 4, 3, 1);
  select({spy});
  menus.mode_disable = 1;
  click(4, 3);
  EXPECT_EQ(unit(jeep).disabled_turns, 3);
  // The spy type has one shot, and disabling the jeep spends it. The theft further down fails
  // until a shot is given back.
  EXPECT_EQ(unit(spy).current_values.shots, 0);
  EXPECT_EQ(menus.mode_disable, 0);
  const std::string id = std::to_string(jeep);
  // The prefix matches all codes that begin with 10, so this also fixes the order of the two
  // commands.
  EXPECT_EQ(calls_of("cmd 10"), (std::vector<std::string>{"cmd 104 " + id + " 1 0 0",
                                                           "cmd 103 " + id + " 1 0 0"}));
  ASSERT_FALSE(player(1).message_log.empty());
  EXPECT_EQ(player(1).message_log.back().kind, msg_disabled);

  menus.mode_steal = 1;
  click(4, 3);  // no shots left: the mode ends, nothing is stolen
  EXPECT_EQ(menus.mode_steal, 0);
  EXPECT_EQ(unit(jeep).owner, 1);
  unit(spy).current_values.shots = 1;
  // Set so that the theft has something to clear; the mark must be 0 once the jeep has changed
  // hands.
  unit(jeep).marks[1] = 1;
  menus.mode_steal = 1;
  click(4, 3);
  EXPECT_EQ(unit(jeep).owner, 0);
  EXPECT_EQ(unit(jeep).disabled_turns, 0);
  EXPECT_EQ(unit(jeep).marks[1], 0);
  EXPECT_EQ(player(1).message_log.back().kind, msg_stolen);
}

TEST_F(MapMouse, AFinishedJobLeavesOntoTheClickedCell) {
  int32_t builder = place("constructor", 3, 3);
  typunits& u = unit(builder);
  u.res.stock[0] = 60;
  ASSERT_TRUE(add_build_order(builder, "house", false, 1, -1, 0));
  ASSERT_TRUE(SetBuild(builder));
  // The job is put straight into its finished state, with no work left and the builder waiting,
  // instead of playing the turns.
  u.build_queue[0].work_left = 0;
  u.building = 0;
  u.job_done = 1;
  select({builder});
  menus.mode_exit = 1;
  click(6, 6);  // not beside it
  EXPECT_EQ(menus.mode_exit, 1);
  click(4, 3);
  EXPECT_EQ(menus.mode_exit, 0);
  // The click starts a move that needs time to show: 12 frames of 0.25 make 3 seconds of the game
  // clock.
  frames(12);  // the builder steps off the plate of its house
  EXPECT_EQ(u.x, 4);
  bool house = false;
  // The house may share its cell with other units, so it is looked for by name and not by place.
  for (int32_t id : fixture_cell(3, 3)) house = house || unit(id).type_name == "house";
  EXPECT_TRUE(house);
}

}  // namespace
