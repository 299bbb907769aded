// A headless game on each generated map through the real start-up: three
// players (the second is the built-in computer player, who lands at
// (100, 100)) buy tanks, land and play ten turns in which the tanks drive
// at the nearest enemy base and attack what they see. The log must show no
// error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/command_dispatch.h"
#include "core/commands/facade.h"
#include "core/commands/map_mouse.h"
#include "core/commands/tick.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "dataset_support.h"
#include "support/test_support.h"

namespace {

constexpr int players = 3;
constexpr int computer = 1;
constexpr int turns_to_play = 10;
constexpr double frame_time = 0.05;
// Both tables are indexed by player number, in step with game.players; the computer player's
// password is empty.
const char* const names[players] = {"red", "blue", "green"};
const char* const passwords[players] = {"red", "", "green"};

// Runs the core on a copy of the data set and makes the second player the built-in one. The sites
// member holds a landing cell for each player, filled by choose_sites once a map is loaded.
struct MapGame : ::testing::TestWithParam<std::string>, core_on_copy {
  std::vector<std::pair<int32_t, int32_t>> sites;

  void SetUp() override {
    start();
    sysrec.second_player_computer = 1;
  }
  void TearDown() override { stop(); }

  uint8_t terrain(int32_t x, int32_t y) const {
    return static_cast<uint8_t>(game.terrain[game.tiles[x + y * game.map_width]]);
  }
  // Two landing cells on land, 20 cells from each other and from the
  // computer player's.
  void choose_sites() {
    // Indexed by player: the two (-1, -1) entries are filled in at the end. The computer player's
    // cell also opens the taken list, which keeps the humans away from it.
    sites = {{-1, -1}, {100, 100}, {-1, -1}};
    std::vector<std::pair<int32_t, int32_t>> taken = {{100, 100}};
    // Starting at 2 and stopping 2 short of the edge keeps the 5 x 5 block read below inside the
    // map. The scan ends as soon as two cells have been added.
    for (int32_t y = 2; y + 2 < game.map_height && taken.size() < 3; ++y)
      for (int32_t x = 2; x + 2 < game.map_width && taken.size() < 3; ++x) {
        bool ok = true;
        for (int32_t dy = -2; dy <= 2; ++dy)
          for (int32_t dx = -2; dx <= 2; ++dx) ok = ok && terrain(x + dx, y + dy) == 0;
        // The distance is a straight line and the limit itself is allowed: on row 100, x = 76 is
        // exactly 24 from the computer player's cell and passes, x = 77 does not.
        for (const auto& [tx, ty] : taken) ok = ok && std::hypot(tx - x, ty - y) >= 24.0;
        if (ok) taken.emplace_back(x, y);
      }
    // The ASSERT macros need a void function, so the result is left in sites and not returned.
    ASSERT_EQ(taken.size(), 3u);
    sites[0] = taken[1];
    sites[2] = taken[2];
  }
  std::string log() { return read_host_file(dir.path + "kvr.log"); }
};

// Counts the units of all players; UnitOnMap is asked first, so UnitRecord is followed only for a
// unit on the map.
int32_t count_of_type(const char* type) {
  int32_t n = 0;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    n += UnitOnMap(id) && UnitRecord(id)->type_name == type;
  return n;
}

void click(int32_t x, int32_t y) { KV_MouseEvent(x, y, x, y, mouse_left); }

// A doomed or aiming unit counts whoever owns it, a moving one only when it is the current
// player's and not paused. A paused unit would otherwise keep play_frames running to its limit.
bool anything_busy() {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    if (u && (u->doomed || u->aiming || (u->moving && !u->paused && u->owner == game.current_player))) return true;
  }
  return false;
}

// The first two ticks run unconditionally, so an order just given gets a chance to show before
// anything_busy is trusted. The limit of 4000 frames of 0.05 stops a unit that never settles from
// hanging the test.
void play_frames() {
  for (int32_t i = 0; i < 4000 && (i < 2 || anything_busy()); ++i) KV_Tick(sysrec.clock + frame_time, frame_time);
}

// The nearest unit of another player that p sees, or -1.
int32_t nearest_enemy(const typunits& from, int32_t p) {
  // Squared distances order units as true ones do, so no root is needed. The starting value lies
  // far above any real one: at most 2 * 111 * 111 = 24642 on a 112 x 112 map.
  int32_t best = -1, best_d = 1 << 30;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* v = UnitOnMap(id) ? UnitRecord(id) : nullptr;
    // The null test must stay first, as the later conditions read the record.
    if (!v || v->owner == p || v->owner < 0 || v->flag4_copy || v->doomed || !KV_IsVisible(v->x, v->y, p, id)) continue;
    const int32_t d = (v->x - from.x) * (v->x - from.x) + (v->y - from.y) * (v->y - from.y);
    // The strict comparison keeps the lowest id when two enemies are equally near.
    if (d < best_d) best = id, best_d = d;
  }
  return best;
}

// The current human player's tanks attack what they see or drive at the
// computer player's base.
void tanks_advance() {
  const int32_t p = game.current_player;
  const plrtyp& target = game.players[computer];
  // The ids are gathered before any order is given, because the frames played for one tank can
  // change which units are on the map.
  std::vector<int32_t> tanks;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && UnitRecord(id)->owner == p && UnitRecord(id)->type_name == "tank") tanks.push_back(id);
  for (int32_t t : tanks) {
    // An earlier tank's frames may have removed this one since the list was made.
    if (!UnitOnMap(t)) continue;
    // The selecting click is left out when the tank is already the first one selected; the click
    // that follows is then its order.
    if (game.players[p].selection[0] != t) click(UnitRecord(t)->x, UnitRecord(t)->y);
    const int32_t enemy = nearest_enemy(*UnitRecord(t), p);
    if (enemy >= 0) click(UnitRecord(enemy)->x, UnitRecord(enemy)->y);
    else click(target.landing_cell_x - 3, target.landing_cell_y - 3);
    play_frames();
  }
}

// Plays from the lobby settings through the landing round to the end of turn ten, driving the core
// by its game_state and current_player. Both loops have a step limit, so a game that gets stuck
// fails an expectation and does not hang.
TEST_P(MapGame, ThreePlayersLandAndPlayTenTurnsWithoutErrors) {
  kv_assign(game.map_name, GetParam());
  kv_assign(game.game_name, "dataset");
  game.player_count = players;
  for (int p = 0; p < players; ++p) {
    kv_assign(game.players[p].name, names[p]);
    kv_assign(game.lobby_passwords[p], passwords[p]);
    game.players[p].start_credits = 250;  // the lobby's choice
  }
  KV_InitGame();
  ASSERT_EQ(game.game_state, 3) << "the new game starts";
  ASSERT_GT(game.unit_type_count, 70);
  // Must follow KV_InitGame, since it reads the tiles of the loaded map.
  choose_sites();
  // The landing round: each human sets up, buys two tanks and lands; the
  // built-in player does the same for blue.
  for (int step = 0; step < 40 && game.turn < 1; ++step) {
    const int32_t p = game.current_player;
    if (game.game_state == 3 && p != computer) {
      do_command(cmd_clan, 0, 0, 0, 0);
      for (int k = 0; k < 2; ++k) do_command(cmd_buy, FindUnitType("tank"), 0, 0, 0);
      KV_NextTurn("");
    } else if (game.game_state == 1 && !game.players[p].landed && p != computer) {
      click(sites[p].first, sites[p].second);
    } else {
      // Leaving state 2 takes the password of the player who comes next: after player 2 that is (2
      // + 1) % 3 = 0, "red", and after player 0 it is the computer's empty one.
      KV_NextTurn(game.game_state == 2 ? passwords[(p + 1) % players] : "");
    }
  }
  for (int p = 0; p < players; ++p) EXPECT_TRUE(game.players[p].landed) << names[p];
  EXPECT_EQ(game.players[computer].landing_cell_x, 100);
  EXPECT_EQ(game.players[computer].landing_cell_y, 100);
  ASSERT_GE(game.turn, 1);
  int32_t deployed = 0;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) deployed += UnitOnMap(id);
  EXPECT_GT(deployed, 3 * 6) << "bases and purchases are deployed";
  const int32_t tanks_at_start = count_of_type("tank");
  // Two humans with two tanks each make 4; the count covers all owners, so a tank of the computer
  // player would break it.
  EXPECT_EQ(tanks_at_start, 4) << "the two humans' tanks";
  for (int step = 0; step < 200 && game.turn <= turns_to_play && game.game_state != 0; ++step) {
    const int32_t p = game.current_player;
    if (game.game_state == 1 && p != computer) {
      tanks_advance();
      do_command(cmd_end_turn, 0, 0, 0, 0);
    } else {
      KV_NextTurn(game.game_state == 2 ? passwords[(p + 1) % players] : "");
    }
  }
  EXPECT_GT(game.turn, turns_to_play);
  const std::string text = log();
  EXPECT_EQ(text.find(Translate("stderr")), std::string::npos) << text;
}

// The names are fixed here, so a new map must be added by hand to be played.
INSTANTIATE_TEST_SUITE_P(Generated, MapGame, ::testing::Values("verdane", "ashkar", "tessaly"));

}  // namespace
