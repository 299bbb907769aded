/*
 * Sets up and drives the two-player game that the command tests run in. SetUp makes the map and
 * the players, puts recording functions in the hooks, adds the unit types and then marks the game
 * as running with both players landed. Tests place units and send commands through do_command. The
 * recording functions have no fixture object to write to, so they share the static list calls,
 * which SetUp empties for each test.
 */
#include "command_game.h"

#include "core/commands/command_dispatch.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/turns.h"
#include "support/core_fixture.h"
#include "tests/core/rules/game_helpers.h"

std::vector<std::string> CommandGame::calls;

namespace {

void save_game(const std::string& path) { CommandGame::calls.push_back("save " + path); }
bool load_game(const std::string& file, int32_t mode) {
  CommandGame::calls.push_back("load " + file + " " + std::to_string(mode));
  return true;
}
void halt_game() { CommandGame::calls.push_back("halt"); }
void clear_planet() { CommandGame::calls.push_back("clear_planet"); }
int32_t ai_request(int32_t r) {
  CommandGame::calls.push_back("ai " + std::to_string(r));
  return 0;
}

}  // namespace

int32_t CommandGame::add_type(const std::string& name, std::vector<int> flags, parstyp v,
                              std::initializer_list<std::array<int16_t, 4>> slots, uint8_t size) {
  // The type goes into the fixture's table first; its resource block is then filled in place
  // through the returned index.
  fixture_type t;
  t.name = name;
  t.flags = std::move(flags);
  t.values = v;
  t.layer = 1;
  t.size = size;
  int32_t id = fixture_add_type(t);
  resblocktyp& b = sysrec.unit_type_table[id].resource_block;
  for (const auto& s : slots) {
    // Resources count from 1 in a slot but from 0 in the block: {4, 0, 0, 4} sets prod[3] to 4,
    // and {1, 10, 0, 0} sets cap[0] to 10.
    b.cap[s[0] - 1] = s[1];
    b.need[s[0] - 1] = s[2];
    b.prod[s[0] - 1] = s[3];
  }
  return id;
}

parstyp CommandGame::values(int16_t speed, int16_t hits, int16_t cost, int16_t prod) {
  parstyp v;
  v.speed = speed, v.hits = hits, v.cost = cost, v.prod = prod;
  v.shots = 2, v.ammo = 6, v.fuel = 5, v.scan = 2, v.armor = 2, v.attack = 5, v.range = 3;
  return v;
}

void CommandGame::SetUp() {
  fixture_map(std::vector<std::string>(12, std::string(32, '.')));
  fixture_players(2);
  hooks.SaveGameProc = save_game;
  hooks.LoadGameProc = load_game;
  hooks.HaltGameProc = halt_game;
  hooks.ClearPlanetProc = clear_planet;
  hooks.AiRequestProc = ai_request;
  // The list is static and outlives each test object, so calls left by the previous test are
  // dropped here.
  calls.clear();
  game.rules.price_factors = {16, 16, 8, 32, 32, 16, 8, 8, 32, 8};
  add_type("tank", {}, values(10, 10, 12), {{1, 10, 0, 0}});
  add_type("depot", {flag_structure, flag_network}, values(0, 30, 20),
           {{1, 100, 0, 0}, {2, 50, 0, 0}});
  add_type("factory", {flag_structure, flag_network}, values(0, 30, 30, 4));
  add_type("lab", {flag_structure, flag_self_working, flag_network, flag_research},
           values(0, 20, 24));
  add_type("plant", {flag_structure, flag_network}, values(0, 20, 16), {{4, 0, 0, 4}});
  add_type("lamp", {flag_structure, flag_network}, values(0, 20, 8), {{4, 0, 2, 0}});
  add_type("mine", {flag_structure, flag_mine, flag_network}, values(0, 20, 16), {{4, 0, 0, 4}});
  game.game_state = 1;
  game.turn = 1;
  game.opening_over = 1;
  for (int32_t p = 0; p < 2; ++p) {
    player(p).landed = 1;
    // Player 0 lands at x = 3 and player 1 at x = 3 + 22 = 25, both inside the 32 columns.
    player(p).landing_cell_x = static_cast<int16_t>(3 + 22 * p);  // far enough apart
    player(p).landing_cell_y = 5;
    player(p).start_credits = player(p).credits = 250;
  }
  set_password(0, "red");
  set_password(1, "blue");
}

void CommandGame::TearDown() { fixture_clear(); }

int32_t CommandGame::place(const std::string& type, int32_t x, int32_t y, int32_t p) {
  return place_scanned(type, x, y, p);
}

typunits& CommandGame::unit(int32_t id) { return *UnitRecord(id); }

void CommandGame::command(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d) {
  do_command(code, a, b, c, d);
}

bool CommandGame::pass(const std::string& password) {
  // next_turn gets a local string, so the caller's constant text cannot be changed by it.
  std::string typed = password;
  return next_turn(typed, false);
}
