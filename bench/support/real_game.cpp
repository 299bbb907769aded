/*
 * Drives a four-player game through the same commands and clicks a player gives, then crowds its
 * map with units directly. Starting runs the core, the new game and the landings in that order,
 * and stops at the first step that fails. Filling relies on the landing cells this leaves behind,
 * since each base grows in square rings round its player's own. The run folder is kept from the
 * start because reading a save back needs it.
 */
#include "bench/support/real_game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/commands/command_dispatch.h"
#include "core/commands/facade.h"
#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_table.h"
#include "core/rules/landing.h"
#include "core/rules/passability.h"
#include "core/rules/resource_domains.h"
#include "tools/scenario/scenario_play.h"
#include "tools/scenario/scenario_start.h"

namespace {

constexpr int32_t players = 4;
// Every player searches for a landing place from this same cell, so the four bases lie near each
// other.
constexpr int32_t landing_centre = 56;

std::string game_folder;  // the run folder of the game started

const char* const names[players] = {"red", "blue", "green", "amber"};
// One building of the base per ring cell, in turn; every fifth a mine.
const char* const base_kinds[] = {"conn", "matstore", "powergen", "fuelstore", "goldstore"};

bool set_up(std::string& why) {
  const int32_t p = game.current_player;
  // The clan index wraps round the table: with three clans, player 3 would take clan 0 again.
  do_command(101, p % static_cast<int32_t>(sysrec.clan_table.size()), 0, 0, 0);
  do_command(11, FindUnitType("constructor"), 1, 0, 0);
  KV_NextTurn("");
  int32_t x = 0, y = 0;
  // The search asks for two cells more than the minimum landing distance.
  if (!landing_cell_near(landing_centre, landing_centre, landing_min_distance + 2, x, y)) {
    why = "no landing place";
    return false;
  }
  click(x, y);
  if (!game.players[p].landed) why = "a player does not land";
  return game.players[p].landed != 0;
}

// Set-ups, landings and the landing turn, until the first player begins turn 1.
bool land_all(std::string& why) {
  // Each step does one thing chosen by the game state: set a player up, end a turn, or hand over.
  // The limit of 32 steps keeps a game that stops advancing from looping for ever.
  for (int32_t steps = 0; steps < 8 * players && !(game.turn >= 1 && game.game_state == 1); ++steps) {
    if (game.game_state == 3) {
      if (!set_up(why)) return false;
    } else if (game.game_state == 1) {
      do_command(9, 0, 0, 0, 0);
    } else {
      KV_NextTurn("");
    }
  }
  if (game.game_state != 1) why = "the game does not begin";
  return game.game_state == 1;
}

// Tests the size x size square whose lowest corner is (x, y). A cell without a list fails before
// its list or terrain is read.
bool free_land(int32_t x, int32_t y, int32_t size) {
  for (int32_t dx = 0; dx < size; ++dx)
    for (int32_t dy = 0; dy < size; ++dy) {
      aunu* list = CellList(x + dx, y + dy);
      if (list == nullptr || !list->empty() || Terrain(x + dx, y + dy) != terrain_land) return false;
    }
  return true;
}

// A negative id means the unit was not created, and the cell lists are then left alone.
int32_t place(const char* type, int32_t x, int32_t y, int32_t owner) {
  const int32_t id = CreateUnit(type, x, y, owner, true);
  if (id >= 0) AddToCells(id);
  return id;
}

// The cells of the square ring at distance r round (cx, cy).
template <class F>
void each_ring_cell(int32_t cx, int32_t cy, int32_t r, F&& f) {
  // Walks the full square but passes on only its edge: for r = 2 it visits 25 cells and calls f
  // for 16.
  for (int32_t y = cy - r; y <= cy + r; ++y)
    for (int32_t x = cx - r; x <= cx + r; ++x)
      if (std::max(std::abs(x - cx), std::abs(y - cy)) == r) f(x, y);
}

// Buildings fill the rings out to base_rings, tanks the odd cells beyond.
void fill_player(int32_t p, int32_t want, int32_t base_rings) {
  const int32_t cx = game.players[p].landing_cell_x, cy = game.players[p].landing_cell_y;
  int32_t placed = 0, kind = 0;
  for (int32_t r = 2; r < 40 && placed < want; ++r)
    each_ring_cell(cx, cy, r, [&](int32_t x, int32_t y) {
      // The ring walk cannot be broken off, so once enough units stand, the remaining cells are
      // skipped here.
      if (placed >= want) return;
      const bool base = r <= base_rings;
      if (!base && (x + y) % 2 != 0) return;
      // A mine needs a free 2 x 2 square; where there is none, its turn falls to the fifth base
      // kind, a goldstore.
      const bool mine = base && kind % 5 == 4 && free_land(x, y, 2);
      if (!free_land(x, y, 1)) return;
      const char* type = !base ? "tank" : mine ? "mining" : base_kinds[kind % 5];
      if (place(type, x, y, p) >= 0) ++placed;
      // The kind moves on only after a building was tried on free land, so blocked cells do not
      // use up a turn in the cycle.
      if (base) ++kind;
    });
}

}  // namespace

bool start_real_game(const std::string& name, std::string& why) {
  game_folder = run_folder(name);
  if (!start_core_in(game_folder)) {
    why = "the core does not start";
    return false;
  }
  std::vector<scenario_player> list;
  for (const char* n : names) list.push_back({n, ""});
  if (!start_new_game("verdane", list, false)) {
    why = "the game does not start";
    return false;
  }
  // Switched off before the landing turns, so it already holds for every turn end that follows.
  sysrec.autosave = 0;
  return land_all(why);
}

int32_t units_on_map() {
  int32_t n = 0;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) n += UnitOnMap(id);
  return n;
}

int32_t fill_real_game(int32_t total) {
  // The division drops a remainder, so up to three of the units asked for are not attempted.
  const int32_t per_player = std::max(0, total - units_on_map()) / players;
  // Two buildings in five, as in a grown game.
  const int32_t base_rings = std::max(3, static_cast<int32_t>(std::sqrt(per_player * 2 / 5) / 2) + 2);
  // With 490 units per player, two fifths are 196, whose root 14 is halved to 7 and raised to 9
  // rings. Small counts still get 3.
  for (int32_t p = 0; p < players; ++p) fill_player(p, per_player, base_rings);
  refresh_domains();
  for (int32_t p = 0; p < players; ++p) hooks.CalcMiningProc(p, false);
  // Starting comes last, after the domains and mining are worked out for the new buildings.
  // Structures already working are left as they are.
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && UnitIsStructure(*UnitRecord(id)) && !UnitRecord(id)->working) hooks.StartUnitProc(id, false);
  return units_on_map();
}

void end_real_turn() {
  const int32_t p = game.current_player;
  do_command(9, 0, 0, 0, 0);
  // The command may itself change the player, in which case no handover is made. Otherwise at most
  // four are tried, and state 0 ends the wait.
  for (int32_t k = 0; k < 4 && game.current_player == p && game.game_state != 0; ++k) KV_NextTurn("");
}

std::string real_save_file(const std::string& save_name) {
  if (!KV_SaveGame(save_name.c_str())) return {};
  std::ifstream f(game_folder + kv_text(sysrec.save_folder) + "/" + save_name + ".kvs", std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void stop_real_game() { stop_core(); }
