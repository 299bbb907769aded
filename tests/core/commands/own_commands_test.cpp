#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_game.h"
#include "core/model/command_codes.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/research.h"
#include "core/rules/unit_power.h"

using OwnCommands = CommandGame;

namespace {

std::vector<std::string> purchase_names(const plrtyp& p) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < p.purchase_count; ++i)
    names.push_back(kv_text(p.purchase_list[i].unit_type_name) +
                    (p.purchase_list[i].free ? "*" : ""));
  return names;
}

}  // namespace

// A clan with the free-units bit adds an engineer and a constructor per 100
// start credits after the default list; another clan only resets the list.
TEST_F(OwnCommands, ClanChoiceResetsTheSetUpAndGivesFreeUnits) {
  sysrec.clan_table.resize(2);
  sysrec.clan_table[1].flags = 2;
  struct Case {
    int32_t credits;
    std::vector<std::string> extra;
  };
  const std::vector<std::string> base = {"constructor*", "engineer*", "surveyor*"};
  const Case cases[] = {{150, {"engineer*", "constructor*"}},
                        {120, {"engineer*", "constructor*"}},
                        {90, {"engineer*"}},
                        {50, {}}};
  for (const Case& c : cases) {
    player(0).start_credits = c.credits;
    player(0).credits = 3;
    command(cmd_clan, 1);
    std::vector<std::string> want = base;
    want.insert(want.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(purchase_names(player(0)), want) << c.credits;
    EXPECT_EQ(player(0).credits, c.credits);
    EXPECT_EQ(player(0).clan, 1);
  }
  command(cmd_clan, 0);
  EXPECT_EQ(purchase_names(player(0)), base);
  player(0).start_credits = 100000;
  command(cmd_clan, 1);
  EXPECT_EQ(player(0).purchase_count, 100);  // the list never overflows
}

TEST_F(OwnCommands, StopAndReleaseMovingUnits) {
  int32_t t = place("tank", 2, 2);
  typunits& u = unit(t);
  u.moving = 1;
  u.auto_survey = 1;
  u.destination_x = 9;
  u.path.resize(3);
  u.step_count = 3;
  command(cmd_stop, t);
  EXPECT_EQ(u.destination_x, 2);
  EXPECT_EQ(u.moving, 0);
  EXPECT_EQ(u.auto_survey, 0);
  EXPECT_TRUE(u.path.empty());

  u.moving = 1;
  u.step_count = 3;
  command(cmd_release_paused, t);  // not paused: nothing
  EXPECT_EQ(u.step_count, 3);
  u.paused = 1;
  command(cmd_release_paused, t);
  EXPECT_EQ(u.paused, 0);
  EXPECT_EQ(u.step_count, 0);  // the path is searched again
}

// A producer others rely on is switched off only by force: b = 1 or a mine.
TEST_F(OwnCommands, SwitchOffForcesForMines) {
  int32_t plant = place("plant", 4, 4), lamp = place("lamp", 5, 4);
  ASSERT_TRUE(StartUnit(lamp, true));
  ASSERT_TRUE(unit(plant).working);
  command(cmd_switch_off, plant, 0);
  EXPECT_EQ(unit(plant).working, 1);
  command(cmd_switch_off, plant, 1);
  EXPECT_EQ(unit(plant).working, 0);

  int32_t mine = place("mine", 9, 4), lamp2 = place("lamp", 10, 4);
  ASSERT_TRUE(StartUnit(lamp2, true));
  ASSERT_TRUE(unit(mine).working);
  command(cmd_switch_off, mine, 0);
  EXPECT_EQ(unit(mine).working, 0);
}

TEST_F(OwnCommands, AllocationFiguresOfTheSelectedDomain) {
  int32_t a = place("depot", 4, 4), b = place("depot", 5, 4);
  unit(a).res.stock[0] = 30;
  unit(b).res.stock[0] = 12;
  unit(b).res.stock[1] = 7;
  unit(a).res.resv[0] = 5;
  player(0).selection = {a};
  command(cmd_allocation);
  EXPECT_EQ(menus.alloc_stock[0], 42);
  EXPECT_EQ(menus.alloc_stock[1], 7);
  EXPECT_EQ(menus.alloc_cap[0], 200);
  EXPECT_EQ(menus.alloc_cap[1], 100);
  EXPECT_EQ(menus.alloc_resv[0], 5);
  EXPECT_EQ(menus.alloc_prod[0], 0);
  EXPECT_EQ(menus.alloc_mine[2], 0);
}

TEST_F(OwnCommands, SelectionOfOneUnit) {
  int32_t t = place("tank", 2, 2);
  player(0).selection = {t, t};
  menus.mode_unload = 1;
  menus.status_line.text = "kept";
  command(cmd_select, -1, 0, 1);
  EXPECT_EQ(player(0).selection, std::vector<int32_t>{-1});
  EXPECT_EQ(player(0).selection_count, 1);
  EXPECT_EQ(menus.mode_unload, 0);
  EXPECT_EQ(menus.status_line.text, "kept");
  command(cmd_select, t);
  EXPECT_EQ(player(0).selection, std::vector<int32_t>{t});
}

// The command menu belongs to the unit it was opened for: reselecting that
// unit keeps it, selecting another (a delivered product) closes it.
TEST_F(OwnCommands, SelectionOfAnotherUnitClosesTheCommandMenu) {
  int32_t works = place("tank", 2, 2);
  int32_t product = place("tank", 3, 2);
  player(0).selection = {works};
  menus.rmnu_open = 1;
  command(cmd_select, works, 0, 1);
  EXPECT_EQ(menus.rmnu_open, 1);
  command(cmd_select, product, 0, 1);
  EXPECT_EQ(menus.rmnu_open, 0);
}

// The upgrade to the owner's current mark: paid from the payer's domain with
// a quarter of the maximum cost, damage kept.
TEST_F(OwnCommands, UpgradeOfOneUnit) {
  int32_t depot = place("depot", 4, 4), t = place("tank", 5, 5);
  int32_t tank_type = unit(t).type_index;
  command(cmd_upgrade, depot, t);  // versions equal: nothing, without materials too
  EXPECT_TRUE(menus.status_line.text.empty());

  typunupd& mark = player(0).upgrades[tank_type];
  mark.version = 1;
  mark.values.hits = 4;
  mark.values.fuel = 2;
  command(cmd_upgrade, depot, t);
  EXPECT_EQ(menus.status_line.text, "Failed (lack of materials) to upgrade tank 1 to Mk II");
  EXPECT_EQ(unit(t).version, 0);

  unit(depot).res.stock[0] = 10;
  unit(t).current_values.hits = 7;  // 3 missing
  unit(t).current_values.fuel = 41;  // 9 tenths missing
  unit(t).current_values.ammo = 5;
  menus.status_line.text.clear();
  command(cmd_upgrade, depot, t);
  EXPECT_EQ(unit(t).version, 1);
  EXPECT_EQ(unit(t).maximum_values.hits, 14);
  EXPECT_EQ(unit(t).current_values.hits, 11);
  EXPECT_EQ(unit(t).maximum_values.fuel, 7);
  EXPECT_EQ(unit(t).current_values.fuel, 61);
  EXPECT_EQ(unit(t).current_values.ammo, 5);
  EXPECT_EQ(unit(depot).res.stock[0], 7);  // 12 div 4
  EXPECT_EQ(menus.gm4_mat, 7);
  EXPECT_EQ(menus.status_line.text, "Upgraded tank 1 to Mk II");

  // A maximum cost of 3 or less costs nothing.
  unit(depot).res.stock[0] = 0;
  mark.version = 2;
  unit(t).maximum_values.cost = 3;
  command(cmd_upgrade, depot, t);
  EXPECT_EQ(unit(t).version, 2);
}

// Reload, repair and refuel from a depot beside the unit; the storage
// figures then show what the depot has left.
TEST_F(OwnCommands, SupplyFromADepot) {
  int32_t depot = place("depot", 4, 4), t = place("tank", 5, 4);
  unit(depot).res.stock[0] = 5;
  unit(depot).res.stock[1] = 3;
  typunits& u = unit(t);
  u.current_values.ammo = 2;
  u.current_values.hits = 4;
  u.current_values.fuel = 10;
  command(cmd_reload, depot, t);
  EXPECT_EQ(u.current_values.ammo, 6);
  EXPECT_EQ(menus.gm4_mat, 4);
  command(cmd_repair, depot, t);
  EXPECT_EQ(u.current_values.hits, 10);  // 3 hits a material, at most the maximum
  EXPECT_EQ(menus.gm4_mat, 2);
  command(cmd_refuel, depot, t);
  EXPECT_EQ(u.current_values.fuel, 50);
  EXPECT_EQ(menus.gm4_fuel, 2);
}

TEST_F(OwnCommands, ResearchAssignment) {
  int32_t a = place("lab", 4, 4), b = place("lab", 5, 4);
  command(cmd_research, 3, 1);
  EXPECT_EQ(unit(a).research_topic, 4);
  EXPECT_EQ(unit(b).research_topic, 0);
  EXPECT_EQ(player(0).idle_centres, 1);
  command(cmd_research, 5, 1);
  EXPECT_EQ(unit(b).research_topic, 6);
  command(cmd_research, 6, 1);  // no idle centre left: only the recount
  EXPECT_EQ(unit(a).research_topic, 4);
  EXPECT_EQ(unit(b).research_topic, 6);
  EXPECT_EQ(player(0).working_centres[3], 1);
  command(cmd_research, 3, 0);
  EXPECT_EQ(unit(a).research_topic, 4);
  command(cmd_research, 3, -1);
  EXPECT_EQ(unit(a).research_topic, 0);
  EXPECT_EQ(player(0).idle_centres, 1);
}

TEST_F(OwnCommands, RescanAndRecount) {
  place("lab", 4, 4);
  command(cmd_rescan_saves);
  EXPECT_EQ(calls, std::vector<std::string>{"load  0"});
  command(cmd_research_recount);
  EXPECT_EQ(player(0).idle_centres, 1);
}

// Surrender dooms every unit of the player, tells every player, and passes
// the turn; the last player to give up ends the game.
TEST_F(OwnCommands, Surrender) {
  int32_t mine = place("tank", 2, 2), carried = place("tank", 3, 2), theirs = place("tank", 9, 9, 1);
  unit(carried).stored = 1;
  command(cmd_surrender);
  EXPECT_EQ(unit(mine).doomed, 1);
  EXPECT_EQ(unit(carried).doomed, 1);
  EXPECT_EQ(unit(theirs).doomed, 0);
  EXPECT_EQ(player(0).surrendered, 1);
  for (int32_t q = 0; q < 2; ++q) {
    ASSERT_EQ(player(q).message_log.size(), 1u);
    const logmsgtyp& m = player(q).message_log[0];
    EXPECT_EQ(m.kind, msg_player_lost);
    EXPECT_EQ(m.player, 0);
    EXPECT_EQ(m.first_unit[0], 3);
    EXPECT_EQ(m.first_unit[1], 5);
    EXPECT_EQ(m.first_unit[2], -1);
  }
  EXPECT_EQ(game.game_state, 2);
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(pass("blue"));
  command(cmd_surrender);
  EXPECT_EQ(calls, std::vector<std::string>{"halt"});
}
