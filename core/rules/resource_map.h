// The resource map: one deposit record (amount - 1, type) per map cell, held
// by the game record, cell (x, y) at index x + y * width.
// Rules of this module:
// - The type a cell can hold follows the parity of its coordinates: even x
//   and y fuel, odd x and y materials, even x and odd y gold, odd x and even
//   y nothing; so each 2 x 2 block holds one cell of each kind.
// - Deposits are laid once for a new game (set_initial_resources) and by the
//   landing blocks of the deployment; digging never depletes them.
// - Cells off the map have no record; every call ignores them.
// - Richness settings are clamped to 0..2; amounts are drawn from the game's
//   one random source.
#pragma once

#include <cstdint>

// Sizes the map to width x height records, all zero.
void clear_resources();
// Clears the map and lays every deposit of a new game from the rules'
// deposit count and richness settings. Deposits for which no spot can be
// found (no cell of that kind clear of blocked terrain) are left out, and so
// are those still to come when the core is asked to stop (stop_request.h).
void set_initial_resources();
// Lays a cluster centred on (x, y), or with landing set the fixed landing
// block whose top-left cell is (x, y). Nothing when (x, y) is off the map.
void place_deposit(int32_t x, int32_t y, bool landing);
// The type pattern of a cell: 0 none, 1 materials, 2 fuel, 3 gold.
int32_t res_type_at(int32_t x, int32_t y);
// The amount - 1 byte of a cell; 0 off the map.
int32_t res_amount_byte_at(int32_t x, int32_t y);
// Marks the 3 x 3 block around (x, y) as surveyed in the player's survey map
// (cells on the map only). Nothing for a player outside the game or a survey
// map that does not cover the map.
void survey_around(int32_t player, int32_t x, int32_t y);
