// A consistency check over the whole game state, for tests after each step
// of a game and for the debug build after each turn. It reads the records
// and changes nothing.
// What it checks:
// - the cell lists hold every unit on the map in exactly the cells of its
//   footprint and nothing else (compared with a rebuild of the lists);
//   plates and scaffolding, which lie outside the lists, are left out;
// - every selection entry of a player in the game is -1 or a living unit;
// - every stored unit's carrier exists, and each carrier's stored count is
//   the number of units stored in it;
// - hits, ammo, fuel, stocks, queue lengths, credits and purchase counts lie
//   within their ranges;
// - every player's scan counters equal a full recount.
#pragma once

#include <string>
#include <vector>

// One line per fault found, empty when the state is consistent.
std::vector<std::string> game_state_faults();
