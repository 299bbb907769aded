// Several whole turns of a two-player game, played through commands from
// the set-up and the landing on: each player's start is deployed, research
// and construction advance, the mines' domains settle, and the game ends when
// both have surrendered.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_game.h"
#include "core/model/command_codes.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/construction.h"
#include "core/rules/landing.h"
#include "support/core_fixture.h"

namespace {

struct WholeGame : CommandGame {
  void SetUp() override {
    CommandGame::SetUp();
    sysrec.clan_table.resize(1);
    add_type("bigplate", {flag_structure, flag_blocks_nobody}, values(0, 10, 4), {}, 2);
    add_type("smlplate", {flag_structure, flag_blocks_nobody}, values(0, 10, 2));
    add_type("mining", {flag_structure, flag_mine, flag_network}, values(0, 30, 40),
             {{1, 50, 0, 0}, {2, 50, 0, 0}, {3, 20, 0, 0}, {4, 0, 1, 0}}, 2);
    add_type("powergen", {flag_structure, flag_network}, values(0, 20, 20),
             {{2, 0, 2, 0}, {4, 0, 0, 2}});
    add_type("constructor", {}, values(6, 12, 20, 2), {{1, 50, 0, 0}});
    add_type("engineer", {}, values(8, 10, 16), {{1, 30, 0, 0}});
    add_type("surveyor", {flag_surveyor}, values(10, 8, 12));
    add_type("hut", {flag_structure}, values(0, 10, 4));
    // Scaffolding: scenery that sees nothing and lies outside the cell lists.
    parstyp scenery = values(0, 1, 0);
    scenery.scan = 0;
    add_type("smlrope", {flag_structure, flag_blocks_nobody}, scenery);
    add_type("smlcone", {flag_structure, flag_blocks_nobody}, scenery);
    // A new game: both players still to set up and land, turn 0.
    game.turn = 0;
    game.game_state = 3;
    for (int32_t p = 0; p < 2; ++p) {
      player(p).landed = 0;
      player(p).setup_pending = 1;
      player(p).landing_cell_x = player(p).landing_cell_y = -100;
    }
  }
  // The first unit of the type owned by the player; -1 when none.
  static int32_t find(const std::string& type, int32_t p) {
    for (size_t id = 0; id < game.units.size(); ++id) {
      const typunits* u = UnitRecord(static_cast<int32_t>(id));
      if (u && u->owner == p && kv_view(u->type_name) == type) return static_cast<int32_t>(id);
    }
    return -1;
  }
  // next_turn, then the check of the whole state.
  static bool pass(const std::string& password) {
    const bool passed = CommandGame::pass(password);
    fixture_expect_consistent("turn " + std::to_string(game.turn) + " of player " +
                              std::to_string(game.current_player));
    return passed;
  }
  // Ends the current player's turn and hands over with the next password.
  static void end_turn(const std::string& next_password) {
    command(cmd_end_turn);
    ASSERT_EQ(game.game_state, 2);
    ASSERT_TRUE(pass(next_password));
  }
  int16_t stock(int32_t id, int32_t r) { return unit(id).res.stock[r - 1]; }
};

}  // namespace

TEST_F(WholeGame, SeveralTurnsThroughCommands) {
  // Set-up and landing of player 0.
  command(cmd_clan, 0);
  ASSERT_TRUE(pass(""));
  EXPECT_EQ(game.game_state, 1);
  EXPECT_TRUE(player(0).setup_done);
  ASSERT_TRUE(LandPlayer(3, 5));  // ends his turn through command 9
  EXPECT_EQ(game.game_state, 2);
  ASSERT_TRUE(pass("blue"));
  EXPECT_EQ(game.game_state, 3);
  EXPECT_EQ(game.current_player, 1);
  EXPECT_EQ(game.turn, 0);

  // Player 1 lands last: the landing round ends with the deployment.
  command(cmd_clan, 0);
  ASSERT_TRUE(pass(""));
  ASSERT_TRUE(LandPlayer(25, 5));
  EXPECT_EQ(game.game_state, 2);
  const int32_t mine0 = find("mining", 0), mine1 = find("mining", 1);
  const int32_t builder = find("constructor", 0), lab_cell_x = 2;
  ASSERT_GE(mine0, 0);
  ASSERT_GE(mine1, 0);
  ASSERT_GE(builder, 0);
  EXPECT_GE(find("powergen", 1), 0);
  EXPECT_GE(find("surveyor", 1), 0);
  EXPECT_EQ(stock(builder, 1), 40);  // the cargo bought with it
  // Mines are allotted 16 of each resource, at most what lies under them.
  EXPECT_GT(unit(mine0).res.alloc[0], 0);
  EXPECT_LE(unit(mine0).res.alloc[0], 16);
  EXPECT_EQ(unit(mine0).res.prod[0], unit(mine0).res.alloc[0]);
  const int16_t fuel_made = unit(mine0).res.prod[1];
  ASSERT_GT(fuel_made, 2);  // the landing block's fuel pays the power plant

  // Turn 1 of player 0.
  ASSERT_TRUE(pass("red"));
  EXPECT_EQ(game.turn, 1);
  EXPECT_EQ(game.current_player, 0);
  EXPECT_EQ(game.game_state, 1);
  EXPECT_EQ(player(0).message_log.back().kind, msg_turn_begins);
  EXPECT_EQ(player(0).selection[0], mine0);
  const int32_t lab = place("lab", lab_cell_x, 5);
  command(cmd_research, 0, 1);
  EXPECT_EQ(unit(lab).research_topic, 1);
  command(cmd_select, builder);
  ASSERT_TRUE(add_build_order(builder, "hut", false, 1, -1, -1));
  ASSERT_TRUE(SetBuild(builder));
  EXPECT_EQ(unit(builder).building, 1);
  EXPECT_EQ(unit(builder).build_queue[0].work_left, 4);
  const int16_t fuel_before = stock(mine0, 2);

  // Turn 1 of player 1: his units are refreshed, no research yet.
  unit(mine1).current_values.shots = 0;
  end_turn("blue");
  EXPECT_EQ(game.current_player, 1);
  EXPECT_EQ(game.turn, 1);
  EXPECT_EQ(unit(mine1).current_values.shots, 2);
  EXPECT_EQ(player(1).message_log.back().first_unit[5], 1);

  // Turn 2 of player 0: research, one turn of work, and the settlement.
  end_turn("red");
  EXPECT_EQ(game.turn, 2);
  EXPECT_EQ(player(0).research_points[0], 1);
  EXPECT_EQ(unit(builder).build_queue[0].work_left, 2);
  EXPECT_EQ(stock(builder, 1), 38);
  EXPECT_EQ(stock(mine0, 2), fuel_before + fuel_made - 2);
  EXPECT_EQ(stock(mine1, 2), 0);  // player 1's domain waits for his turn

  // Turn 2 of player 1.
  end_turn("blue");
  EXPECT_EQ(stock(mine1, 2), fuel_made - 2);
  EXPECT_EQ(player(1).research_points[0], 0);

  // Turn 3 of player 0: the hut is finished and set down at once.
  end_turn("red");
  EXPECT_EQ(game.turn, 3);
  EXPECT_EQ(player(0).research_points[0], 2);
  const int32_t hut = find("hut", 0);
  ASSERT_GE(hut, 0);
  EXPECT_EQ(unit(hut).x, unit(builder).x);
  EXPECT_EQ(unit(builder).building, 0);
  EXPECT_EQ(unit(builder).queue_length, 0);
  EXPECT_EQ(stock(builder, 1), 36);
  EXPECT_EQ(find("smlrope", 0), -1);  // the scaffolding is gone
  const logmsgtyp& built = player(0).message_log[player(0).message_log.size() - 2];
  EXPECT_EQ(built.kind, msg_unit_built);

  // Player 1 gives up on his turn 3; player 0 plays on alone, then gives up.
  end_turn("blue");
  command(cmd_surrender);
  EXPECT_EQ(unit(mine1).doomed, 1);
  EXPECT_EQ(game.game_state, 2);
  ASSERT_TRUE(pass("red"));
  EXPECT_EQ(game.turn, 4);
  EXPECT_EQ(game.current_player, 0);
  EXPECT_TRUE(calls.empty());
  command(cmd_surrender);
  EXPECT_EQ(calls, std::vector<std::string>{"halt"});
}
