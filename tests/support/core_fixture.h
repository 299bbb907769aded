// Builders for core tests: a fresh game on a small map drawn as text, unit
// types with chosen flags and values, players, units placed on the map, and
// recording stand-ins for the hooks of modules that a test does not bring.
// Every builder works on the global records (game, menus, sysrec).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/shared_records.h"

// A unit type to add; flags lists the type-flag numbers that are set.
struct fixture_type {
  std::string name{};  // internal name, lower case
  uint8_t movement_class = 0;
  uint8_t layer = 3;
  uint8_t size = 1;
  std::vector<int> flags{};
  parstyp values{};  // base values
  uint8_t weapon_kind = 0;
  uint8_t projectile_kind = 0;
  std::string display_name{};
};

// Clears game, menus and sysrec, installs the core's hooks
// (install_core_hooks), seeds the random source with 1, sets a cell
// size of 64 pixels, and makes a map from rows of text, top row first:
// '.' land, '~' water, ',' coast, '#' blocked (the tile number of a cell is
// its terrain class). Rows must have equal lengths. The cell lists are made
// empty for every cell.
void fixture_map(const std::vector<std::string>& rows);
// Makes players 0..n-1 take part: present, humans, named "plr1"...,
// selection [-1], zeroed scan counters and empty fog memory for the map.
// Call after fixture_map.
void fixture_players(int n);
// Appends a valid unit type (built and lost counters for every player slot,
// an upgrade entry of version 0 in every player's list); its type index.
int32_t fixture_add_type(const fixture_type& type);
// CreateUnit(type, x, y, player, true) entered into the cell lists; the id,
// or -1 when the type is unknown.
int32_t fixture_unit(std::string_view type, int32_t x, int32_t y, int32_t player);
// The unit ids of a cell's list in order; empty off the map.
std::vector<int32_t> fixture_cell(int32_t x, int32_t y);

// Calls seen by the stand-ins of fixture_record_hooks, one line each:
// "StopUnit u autolevel force", "StartUnit u trial", "CalcResearch",
// "do_command code a b c d", "calc_mining player trial", "refresh_domains",
// "res_balance_around x y size except" (numbers in decimal, Booleans 0/1).
extern std::vector<std::string> fixture_hook_calls;
// Groups of hooks that fixture_record_hooks replaces by recording stand-ins.
constexpr unsigned record_power = 1;      // StopUnitProc, StartUnitProc, CalcResearchProc
constexpr unsigned record_commands = 2;   // DoCommandProc
constexpr unsigned record_resources = 4;  // CalcMiningProc, RefreshDomainsProc, ResBalanceAroundProc
constexpr unsigned record_all = record_power | record_commands | record_resources;
// Empties fixture_hook_calls and installs the recording stand-ins of the
// groups named; the other hooks stay as they are. StopUnit and StartUnit
// stand-ins answer true.
void fixture_record_hooks(unsigned groups = record_all);
// Fails the running test with every fault that game_state_faults finds,
// each named with the step.
void fixture_expect_consistent(const std::string& step);
// Clears the three records again and puts every hook back to its default
// (call at the end of a test).
void fixture_clear();
