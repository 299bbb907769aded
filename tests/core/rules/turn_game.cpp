/*
 * Sets up the two-player game shared by the turn tests and records the hook calls that the rules
 * make while it is played. SetUp lays the map, installs the hooks, adds the unit types and lands
 * both players; a test then places units, gives them paths and hands the turn over through pass,
 * which checks the whole state afterwards. The record and the computer player's action are static,
 * so SetUp resets them for each test.
 */
#include "turn_game.h"

#include "game_helpers.h"

#include "core/model/cell_lists.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/turns.h"
#include "support/core_fixture.h"

// Static because the hooks below are free functions with no test object to reach.
std::vector<std::string> TurnGame::calls;
void (*TurnGame::ai_action)(int32_t) = nullptr;

namespace {

void save_game(const std::string& path) { TurnGame::calls.push_back("save " + path); }
void clear_planet() { TurnGame::calls.push_back("clear_planet"); }
int32_t ai_request(int32_t r) {
  // Recorded before the action runs, so a request made from inside it appears after its cause.
  TurnGame::calls.push_back("ai " + std::to_string(r) + " " +
                            std::to_string(game.current_player));
  if (TurnGame::ai_action) TurnGame::ai_action(r);
  return 0;
}
void ignore_command(int32_t, int32_t, int32_t, int32_t, int32_t) {}

int32_t add_type(const std::string& name, std::vector<int> flags, parstyp values,
                 uint8_t movement_class = 0) {
  fixture_type t;
  t.name = name;
  t.flags = std::move(flags);
  t.values = values;
  t.movement_class = movement_class;
  t.layer = movement_class == 5 ? 6 : 1;
  return fixture_add_type(t);
}

parstyp stats(int16_t speed, int16_t hits, int16_t shots, int16_t fuel, int16_t cost,
              int16_t prod = 0) {
  parstyp v;
  v.speed = speed, v.hits = hits, v.shots = shots, v.fuel = fuel, v.cost = cost, v.prod = prod;
  v.scan = 2, v.armor = 1, v.attack = 4, v.ammo = 6;
  return v;
}

}  // namespace

void TurnGame::SetUp() {
  std::vector<std::string> rows(12, std::string(24, '.'));
  // Water fills columns 4 to 6 of rows 3 and 4, which gives submerged units a place such as (5,
  // 3).
  rows[3].replace(4, 3, "~~~");
  rows[4].replace(4, 3, "~~~");
  fixture_map(rows);
  fixture_players(2);
  hooks.SaveGameProc = save_game;
  hooks.ClearPlanetProc = clear_planet;
  hooks.AiRequestProc = ai_request;
  hooks.DoCommandProc = ignore_command;
  calls.clear();
  ai_action = nullptr;
  game.rules.price_factors = {16, 16, 8, 32, 32, 16, 8, 8, 32, 8};
  add_type("tank", {}, stats(10, 10, 2, 0, 12));
  add_type("plane", {}, stats(12, 8, 1, 50, 20), 5);
  add_type("sub", {flag_submerged}, stats(8, 8, 1, 0, 20), 4);
  add_type("wall", {flag_structure}, stats(0, 20, 0, 0, 10));
  add_type("hut", {flag_structure, flag_network}, stats(0, 20, 0, 0, 0));
  int32_t depot = add_type("depot", {flag_structure, flag_network}, stats(0, 30, 0, 0, 20));
  // stats carries no storage, so the capacity is written through the index that add_type returned.
  // This comes before any unit is placed.
  sysrec.unit_type_table[depot].resource_block.cap[0] = 50;
  int32_t dozer = add_type("dozer", {flag_bulldozer}, stats(6, 10, 0, 0, 10));
  sysrec.unit_type_table[dozer].resource_block.cap[0] = 40;
  add_type("smlrubble", {}, stats(0, 1, 0, 0, 0));
  add_type("builder", {}, stats(6, 10, 0, 0, 10, 2));
  add_type("factory", {flag_structure, flag_network}, stats(0, 30, 0, 0, 30, 4));
  game.game_state = 1;
  game.turn = 1;
  game.opening_over = 1;
  for (int p = 0; p < 2; ++p) {
    player(p).landed = 1;
    // Player 0 lands at x 2 and player 1 at x 22; the handover test finds this 22 in the message
    // that opens the turn.
    player(p).landing_cell_x = static_cast<int16_t>(2 + 20 * p);  // 20 cells apart
    player(p).landing_cell_y = 8;
  }
  set_password(0, "alpha");
  set_password(1, "beta");
}

void TurnGame::TearDown() {
  ai_action = nullptr;
  fixture_clear();
}

int32_t TurnGame::place(const std::string& type, int32_t x, int32_t y, int32_t p) {
  return place_scanned(type, x, y, p);
}

typunits& TurnGame::unit(int32_t id) { return *UnitRecord(id); }

bool TurnGame::pass(const std::string& password, bool skip) {
  std::string typed = password;
  const bool passed = next_turn(typed, skip);
  // The check also runs after a refused password, since a refusal must leave a consistent game
  // too.
  fixture_expect_consistent("turn " + std::to_string(game.turn) + " of player " +
                            std::to_string(game.current_player));
  return passed;
}

void TurnGame::give_path(int32_t id, int32_t n, bool paused) {
  typunits& u = unit(id);
  u.path.clear();
  for (int32_t i = 0; i < n; ++i) {
    prec s;
    // The path includes the unit's own cell as step 0, at no cost: from x 1 with n = 4 it covers x
    // 1 to 4, which is three moves. The map edge is not checked, so the caller must leave room to
    // the east.
    s.x = static_cast<int16_t>(u.x + i);
    s.y = u.y;
    s.cost = s.base_cost = i == 0 ? 0.0f : 10.0f;
    s.direction = 2;
    u.path.push_back(s);
  }
  u.step_count = n;
  u.step_index = 0;
  // A paused unit still counts as moving; the pause only holds it on its route.
  u.moving = 1;
  u.paused = paused ? 1 : 0;
}
