// Resource domains and accounting: a player's network buildings that touch
// by an edge share materials, fuel, gold, power and people as one pool.
// Rules of this module:
// - Resources are numbered 1..5 (res_materials .. res_people); a number
//   outside that range is ignored and gives the neutral result.
// - Every unit holds a live resource block (res) and a trial block
//   (res_trial); "trial" selects the trial block, used to try an end of turn
//   or a start without touching live values.
// - A domain is the set of units on the map whose domain number is that
//   index; numbers are valid between two calls of refresh_domains, and units
//   created since then (domain -1) sum as one group.
// - A unit's working flag switches its needs and production on; only working
//   producers supply and only working consumers need.
// - Every operation visits the domain's units in slot order and does
//   nothing (neutral result) for a unit that is not on the map. Outside a
//   settlement that is a pass over the unit table; res_endturn_all lists
//   each domain's members once and settles only domains that have any.
// - Producers are started and consumers stopped through StartUnitProc and
//   StopUnitProc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Operations of get_rescount.
constexpr int32_t rc_stock = 0;        // stock of stores (cap > 0)
constexpr int32_t rc_capacity = 1;     // capacity of stores
constexpr int32_t rc_need_working = 2; // needs of working units
constexpr int32_t rc_need_all = 3;     // needs if every unit worked
constexpr int32_t rc_cap_prod = 4;     // capacity + production
constexpr int32_t rc_available = 5;    // stock - reserved + working production, at least 0
constexpr int32_t rc_production = 6;   // production of working units
constexpr int32_t rc_reserved = 7;     // reserved, at least 0
constexpr int32_t rc_lacking = 8;      // working needs - reserved (negative: over-reserved)
constexpr int32_t rc_mine_alloc = 9;   // mines' allocations
constexpr int32_t rc_available_raw = 10;  // as rc_available, not clamped

// Renumbers every domain and sets the game's domain count.
void refresh_domains();
// The first unit touching unit by an edge (neighbour-table and cell-list
// order) that is on the map, not visited, of the same owner and a network
// member (type flag 13); -1 when none. visited has one byte per slot.
int32_t next_recurse_unit(int32_t unit, const std::vector<uint8_t>& visited);
// Whether resources can pass between units a and b.
bool are_linked(int32_t a, int32_t b, bool shallow);
// A sum over the unit's domain (ops above); 0 for an unknown op.
int32_t get_rescount(int32_t unit, int32_t res, int32_t op, bool trial);
// Stores amount in the domain's free capacity; returns what did not fit.
int32_t put_res_now(int32_t unit, int32_t res, int32_t amount, bool trial);
// Releases amount of the domain's reservations (live block).
void return_debt(int32_t unit, int32_t res, int32_t amount);
// Takes amount out of the domain's stores at once and rebalances; false
// (nothing taken) when amount is 0 or the stores hold less.
bool takeres(int32_t unit, int32_t res, int32_t amount, bool trial);
// Reserves amount in the domain, starting idle producers (except except_unit)
// when start_idle is set and stock is not enough; returns what is left.
int32_t takeres_reserve(int32_t unit, int32_t res, int32_t amount, bool start_idle,
                        int32_t except_unit, bool trial);
// Stops working consumers of res in the domain until their needs cover
// amount; true when one was stopped.
bool res_stop_lacking(int32_t unit, int32_t res, int32_t amount);
// Brings the reservations of a structure's domain in line with its needs.
void res_balance_domain(int32_t unit, int32_t except_unit);
// Rebalances the domains next to the footprint (size 1 or 2) of a building
// that has gone.
void res_balance_around(int32_t x, int32_t y, int32_t size, int32_t except_unit);
// Switches off the producers of the unit's domain whose output nobody uses.
void autolevel_res(int32_t unit);
// Recomputes what each of the player's mines digs.
void calc_mining(int32_t player, bool trial);
// Copies every live block of the domain into its trial block, then computes
// every player's mines on the trial blocks.
void copy_trial_blocks(int32_t domain);
// Settles one domain of the player at the end of a turn (production, paid
// reservations, overflow, next needs); with trial only reports. False when a
// stock went below zero.
bool res_endturn_domain(int32_t player, int32_t domain, bool trial);
// res_endturn_domain for every domain in order until one fails.
bool res_endturn_all(int32_t player, bool trial);
// The translated word of a resource ("materials", "fuels", "golds",
// "powers", "mans"); empty outside 1..5.
std::string resource_word(int32_t res);
