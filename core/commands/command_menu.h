// The unit command menu: the orders that a unit of the current player can
// take in its present state (CalcRmnu), and the chosen item (do_rmnu), which
// acts at once, opens a dialog or sets a pending mode for the next map click.
// Rules:
// - The menu holds at most rmnu_max items; an item beyond that is not added.
// - Items are numbered 1..rmnu_count; do_rmnu closes the menu for any other
//   number, also when an earlier, longer menu left an item there.
// - Items act on the current player's selected unit, which must be on the map.
#pragma once

#include <cstdint>
#include <string_view>

// Ids of the command menu's items (rmnutyp.id).
constexpr uint8_t item_build = 1;
constexpr uint8_t item_switch_off = 2;
constexpr uint8_t item_stop = 3;
constexpr uint8_t item_start = 4;
constexpr uint8_t item_self_destruct = 5;
constexpr uint8_t item_storage = 6;
constexpr uint8_t item_load = 7;
constexpr uint8_t item_get_in = 8;
constexpr uint8_t item_done = 9;
constexpr uint8_t item_transfer = 10;
constexpr uint8_t item_refuel = 11;
constexpr uint8_t item_attack = 12;
constexpr uint8_t item_clear = 13;
constexpr uint8_t item_lay_mines = 14;
constexpr uint8_t item_repair = 15;
constexpr uint8_t item_reload = 16;
constexpr uint8_t item_survey = 17;
constexpr uint8_t item_research = 18;
constexpr uint8_t item_allocation = 19;
constexpr uint8_t item_upgrades = 20;
constexpr uint8_t item_clear_mines = 21;
constexpr uint8_t item_sentry = 22;
constexpr uint8_t item_steal = 23;
constexpr uint8_t item_disable = 24;
constexpr uint8_t item_upgrade = 25;
constexpr uint8_t item_upgrade_all = 26;
constexpr uint8_t item_move = 27;

// Supply kinds of a pending supply mode.
constexpr int32_t supply_none = 0;
constexpr int32_t supply_reload = 1;
constexpr int32_t supply_repair = 2;
constexpr int32_t supply_refuel = 3;

// The pending supply kind: reload before repair before refuel; supply_none
// when no supply mode is pending.
int32_t supply_mode();
// Appends an item to the command menu; false (nothing added) when the menu
// already holds rmnu_max items or its count is out of range.
bool add_rmnu_item(uint8_t id, int32_t style, std::string_view caption);
// Builds and opens the command menu of a unit on the map: the items of an own
// unit's state, "rig-done" alone for an own unit with no other item, no items
// for another player's unit. Nothing for a unit that is not on the map.
void CalcRmnu(int32_t unit);
// Runs item n (1-based) of the open menu on the selected unit.
void do_rmnu(int32_t n);
