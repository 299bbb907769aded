/*
 * Builds the small world in which the map click tests play: a map with a coast, two players and a
 * table of unit types chosen for their flags, weapons and storage. SetUp lays the map, installs
 * hooks that write each call into one shared list, then adds the types and starts the game.
 * Commands are recorded and also carried out, while screens, saves, loads and halts are recorded
 * and go no further. Tests place and select units through the helpers at the end, then compare the
 * list and the units.
 */
#include "map_scene.h"

#include <initializer_list>

#include "core/commands/command_dispatch.h"
#include "core/commands/tick.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/construction.h"
#include "core/rules/orders.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "support/core_fixture.h"
#include "tests/core/rules/game_helpers.h"

// Static, because the recording hooks are plain functions with no scene object to write to. It
// outlives a test, so SetUp has to empty it.
std::vector<std::string> MapScene::calls;

namespace {

// Puts a space before every value, so {5, 7} becomes " 5 7" and can follow a word directly.
std::string numbers(std::initializer_list<int32_t> values) {
  std::string s;
  for (int32_t v : values) s += " " + std::to_string(v);
  return s;
}

void record_command(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d) {
  // Recorded before it runs, so a command that sends others stands ahead of them in the list.
  MapScene::calls.push_back("cmd" + numbers({code, a, b, c, d}));
  do_command(code, a, b, c, d);
}
void record_screen(int32_t id) { MapScene::calls.push_back("screen" + numbers({id})); }
void record_save(const std::string& path) { MapScene::calls.push_back("save " + path); }
// Reports success without loading anything, so the game and the saved-game list stay as the test
// set them.
bool record_load(const std::string& file, int32_t mode) {
  MapScene::calls.push_back("load " + file + numbers({mode}));
  return true;
}
void record_halt() { MapScene::calls.push_back("halt"); }
void record_clear_planet() { MapScene::calls.push_back("clear_planet"); }

// Storage room for one resource. r counts from 1, so {1, 60} gives cap[0] = 60.
struct slot {
  int32_t r;
  int16_t cap;
};

parstyp values(int16_t speed, int16_t hits, int16_t cost) {
  parstyp v;
  v.speed = speed, v.hits = hits, v.cost = cost, v.armor = 1, v.scan = 3;
  return v;
}

// Starts from the values of a plain mobile unit and adds a weapon to them.
parstyp armed(int16_t attack, int16_t shots, int16_t range) {
  parstyp v = values(10, 10, 10);
  v.attack = attack, v.shots = shots, v.range = range, v.ammo = 6;
  return v;
}

// Slots and storage are written into the table afterwards, through the id that fixture_add_type
// returns.
void add(fixture_type t, std::initializer_list<slot> slots = {}, int16_t land_storage = 0) {
  int32_t id = fixture_add_type(t);
  typunitsdb& type = sysrec.unit_type_table[id];
  for (const slot& s : slots) type.resource_block.cap[s.r - 1] = s.cap;
  type.storage_capacities[0] = land_storage;
}

void add_types() {
  add({.name = "tank", .values = armed(5, 2, 3), .weapon_kind = 1});
  add({.name = "flak", .values = armed(5, 2, 3), .weapon_kind = 3});
  add({.name = "jeep", .flags = {flag_infiltrable}, .values = values(10, 5, 8)});
  add({.name = "spy", .flags = {flag_infiltrator}, .values = armed(1, 1, 1), .weapon_kind = 1});
  add({.name = "plane", .movement_class = 5, .layer = 6, .values = values(10, 5, 8)});
  add({.name = "truck", .values = values(10, 8, 10)}, {}, 2);
  // values() has no argument for prod, so a lambda called on the spot fills it in.
  add({.name = "constructor", .movement_class = 1, .values = [] {
         parstyp v = values(10, 10, 40);
         v.prod = 2;
         return v;
       }()},
      {{1, 60}});
  add({.name = "dozer", .flags = {flag_bulldozer}, .values = values(10, 10, 30)}, {{1, 40}});
  add({.name = "hut", .layer = 1, .flags = {flag_structure}, .values = values(0, 10, 6)});
  add({.name = "house",
       .layer = 1,
       .flags = {flag_structure, flag_on_plate},
       .values = values(0, 10, 7)});
  add({.name = "hall",
       .layer = 1,
       .size = 2,
       .flags = {flag_structure, flag_on_plate},
       .values = values(0, 10, 12)});
  add({.name = "store",
       .layer = 1,
       .flags = {flag_structure, flag_network},
       .values = values(0, 20, 10)},
      {{1, 50}, {2, 20}, {3, 10}, {4, 5}});
  add({.name = "smlplate",
       .layer = 0,
       .flags = {flag_structure, flag_blocks_nobody},
       .values = values(0, 5, 2)});
  add({.name = "bigplate",
       .layer = 0,
       .size = 2,
       .flags = {flag_structure, flag_blocks_nobody},
       .values = values(0, 5, 4)});
  add({.name = "debris",
       .layer = 0,
       .flags = {flag_structure, flag_blocks_nobody},
       .values = values(0, 1, 1)});
  add({.name = "landmine",
       .layer = 0,
       .flags = {flag_shielded, flag_explosive},
       .values = values(0, 1, 1)});
  for (const char* name : {"smlrope", "smlcone"})
    add({.name = name, .layer = 6, .flags = {flag_structure, flag_blocks_nobody}});
  for (const char* name : {"bigrope", "bigcone"})
    add({.name = name, .layer = 6, .size = 2, .flags = {flag_structure, flag_blocks_nobody}});
}

}  // namespace

void MapScene::SetUp() {
  // Each row is coast_x land cells, one comma cell and three of water, so the map is coast_x + 4
  // columns wide.
  std::vector<std::string> rows(height, std::string(coast_x, '.') + ",~~~");
  rows[blocked_y][blocked_x] = '#';
  fixture_map(rows);
  fixture_players(2);
  calls.clear();
  hooks.DoCommandProc = record_command;
  hooks.SetScreenProc = record_screen;
  hooks.SaveGameProc = record_save;
  hooks.LoadGameProc = record_load;
  hooks.HaltGameProc = record_halt;
  hooks.ClearPlanetProc = record_clear_planet;
  add_types();
  // The speeds are tied to the cell size, so units need the same time per cell whatever that size
  // is.
  sysrec.acceleration = 8.0 * sysrec.cell_size;
  sysrec.maximum_pixel_speed = 8 * sysrec.cell_size;
  sysrec.minimum_pixel_speed = sysrec.cell_size;
  game.game_state = 1;
  game.turn = 1;
  game.opening_over = 1;
  for (int32_t p = 0; p < 2; ++p) {
    player(p).landed = 1;
    player(p).kind = 1;
    // Player 0 gets column 2 and player 1 column 2 + 9 = 11, both in row 5.
    player(p).landing_cell_x = static_cast<int16_t>(2 + 9 * p);
    player(p).landing_cell_y = 5;
    // A counter of 1 in every entry lets both players see the map from the start, so a click can
    // find enemy units.
    for (int16_t& c : player(p).scan_counters[0]) c = 1;
  }
}

void MapScene::TearDown() {
  fixture_clear();
}

int32_t MapScene::place(const std::string& type, int32_t x, int32_t y, int32_t p) {
  return place_scanned(type, x, y, p);
}

// Dereferences without a check, so the id must belong to an existing unit.
typunits& MapScene::unit(int32_t id) { return *UnitRecord(id); }

int32_t MapScene::type_of(const std::string& name) { return FindUnitType(name); }

// Keeps the count equal to the list. An empty selection is passed as {-1} and so counts as one
// entry.
void MapScene::select(std::vector<int32_t> ids) {
  plrtyp& p = game.players[game.current_player];
  p.selection = std::move(ids);
  p.selection_count = static_cast<int32_t>(p.selection.size());
}

std::vector<std::string> MapScene::calls_of(const std::string& prefix) {
  std::vector<std::string> found;
  // A match must start at the first character, so "cmd 11" also finds "cmd 111 4 2 1 0".
  for (const std::string& c : calls)
    if (c.rfind(prefix, 0) == 0) found.push_back(c);
  return found;
}

void MapScene::frames(int n) {
  // Each frame passes a time 0.25 past the current clock, together with the same 0.25 as its
  // length.
  for (int i = 0; i < n; ++i) KV_Tick(sysrec.clock + 0.25, 0.25);
}
