/*
 * Fills the global game records for core tests and can replace chosen hooks with functions that
 * write their calls as text. The order matters: fixture_map clears everything and resets the
 * hooks, so players, types, units and recording come after it. Units are created by the real
 * CreateUnit and then entered in the cell lists, which fixture_cell reads back.
 */
#include "core_fixture.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_table.h"
#include "core/persist/core_hooks.h"
#include "core/rules/state_check.h"
#include "foundation/text/random.h"

// This list is emptied by fixture_record_hooks, not by fixture_clear, so calls can still be read
// after clearing.
std::vector<std::string> fixture_hook_calls;

namespace {

uint8_t terrain_of(char c) {
  switch (c) {
    case '.':
      return 0;
    case '~':
      return 1;
    case ',':
      return 2;
    case '#':
      return 3;
  }
  throw std::invalid_argument(std::string("map picture: unknown cell '") + c + "'");
}

void record(const std::string& line) { fixture_hook_calls.push_back(line); }

// Each number brings its own leading space, so a name can be joined directly: values 5, 1, 0 after
// StopUnit give "StopUnit 5 1 0".
std::string nums(std::initializer_list<long long> values) {
  std::string s;
  for (long long v : values) s += " " + std::to_string(v);
  return s;
}

bool stop_unit(int32_t u, bool autolevel, bool force) {
  record("StopUnit" + nums({u, autolevel, force}));
  return true;
}
bool start_unit(int32_t u, bool trial) {
  record("StartUnit" + nums({u, trial}));
  return true;
}
void calc_research() { record("CalcResearch"); }
void do_command(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d) {
  record("do_command" + nums({code, a, b, c, d}));
}
void calc_mining(int32_t player, bool trial) { record("calc_mining" + nums({player, trial})); }
void refresh_domains() { record("refresh_domains"); }
void res_balance_around(int32_t x, int32_t y, int32_t size, int32_t except_unit) {
  record("res_balance_around" + nums({x, y, size, except_unit}));
}

}  // namespace

void fixture_expect_consistent(const std::string& step) {
  // Every fault is a non-fatal failure, so the test goes on and reports them all.
  for (const std::string& f : game_state_faults()) ADD_FAILURE() << step << ": " << f;
}

void fixture_clear() {
  clear_game();
  clear_menus();
  clear_sysrec();
  hooks = kv_hooks{};
}

void fixture_map(const std::vector<std::string>& rows) {
  fixture_clear();
  // This has to follow fixture_clear, which sets the hooks back to their defaults.
  install_core_hooks();
  random_seed(1);
  sysrec.cell_size = 64;
  sysrec.half_cell = 32;
  int32_t h = static_cast<int32_t>(rows.size());
  // The first row sets the width; no rows at all give a map of 0 x 0.
  int32_t w = h ? static_cast<int32_t>(rows[0].size()) : 0;
  game.map_width = w;
  game.map_height = h;
  // Tile n has terrain class n, which lets terrain_of's result serve as the tile number.
  game.terrain = {0, 1, 2, 3};
  game.tiles.assign(static_cast<size_t>(w) * h, 0);
  game.resources.assign(static_cast<size_t>(w) * h, resrec{});
  for (int32_t y = 0; y < h; ++y) {
    // A bad picture throws when the global records are already partly filled.
    if (static_cast<int32_t>(rows[y].size()) != w)
      throw std::invalid_argument("map picture: rows of unequal length");
    for (int32_t x = 0; x < w; ++x) game.tiles[x + y * w] = terrain_of(rows[y][x]);
  }
  // Cell lists are indexed [x][y], unlike the tiles, which use x + y * w.
  game.cell_unit_lists.assign(w, std::vector<aunu>(h));
}

void fixture_players(int n) {
  // The grids take their size from the current map, so that has to exist first.
  size_t cells = static_cast<size_t>(game.map_width) * game.map_height;
  game.player_count = n;
  for (int p = 0; p < n; ++p) {
    plrtyp& pl = game.players[p];
    pl.present = 1;
    pl.kind = 1;
    kv_assign(pl.name, "plr" + std::to_string(p + 1));
    // -100 lies off any map, so no landing cell is set.
    pl.landing_cell_x = -100;
    pl.landing_cell_y = -100;
    pl.selection = {-1};
    pl.selection_count = 1;
    for (auto& counters : pl.scan_counters) counters.assign(cells, 0);
    pl.survey_map.assign(cells, 0);
    pl.reconnaissance.assign(game.map_width, std::vector<razvedtyp>(game.map_height));
  }
}

int32_t fixture_add_type(const fixture_type& type) {
  typunitsdb t;
  t.valid = 1;
  t.built.assign(max_players, 0);
  t.lost.assign(max_players, 0);
  kv_assign(t.name, type.name);
  kv_assign(t.display_name, type.display_name.empty() ? type.name : type.display_name);
  t.movement_class = type.movement_class;
  t.layer = type.layer;
  t.size = type.size;
  // Flag numbers become bits: 1 and 3 give 2 + 8 = 10.
  for (int f : type.flags) t.flags |= 1u << f;
  t.base_values = type.values;
  t.weapon_kind = type.weapon_kind;
  t.projectile_kind = type.projectile_kind;
  sysrec.unit_type_table.push_back(std::move(t));
  game.unit_type_count = static_cast<int32_t>(sysrec.unit_type_table.size());
  // Every player slot gets an entry, taking part or not, so upgrades stay in step with the type
  // table even when types are added before fixture_players.
  for (plrtyp& pl : game.players) {
    typunupd up;
    kv_assign(up.type_name, type.name);
    pl.upgrades.push_back(up);
  }
  return game.unit_type_count - 1;
}

int32_t fixture_unit(std::string_view type, int32_t x, int32_t y, int32_t player) {
  int32_t id = CreateUnit(type, x, y, player, true);
  // A negative id means that no unit was made, so nothing is entered in the cells.
  if (id >= 0) AddToCells(id);
  return id;
}

std::vector<int32_t> fixture_cell(int32_t x, int32_t y) {
  std::vector<int32_t> ids;
  if (const aunu* list = CellList(x, y))
    for (const unutyp& e : *list) ids.push_back(e.unit_id);
  return ids;
}

void fixture_record_hooks(unsigned groups) {
  fixture_hook_calls.clear();
  // The groups are bits, so 5 records power and resources and leaves the command hook alone.
  if (groups & record_power) {
    hooks.StopUnitProc = stop_unit;
    hooks.StartUnitProc = start_unit;
    hooks.CalcResearchProc = calc_research;
  }
  if (groups & record_commands) hooks.DoCommandProc = do_command;
  if (groups & record_resources) {
    hooks.CalcMiningProc = calc_mining;
    hooks.RefreshDomainsProc = refresh_domains;
    hooks.ResBalanceAroundProc = res_balance_around;
  }
}
