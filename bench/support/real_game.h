// A game as the program plays it, for the benchmarks: the core started on a
// copy of the default data set (beside the benchmark, "scenario/<name>/"), a
// new game of four human players on the map "verdane", every player landed,
// then filled up to a number of units per player: a connected base of
// network buildings (stores, generators, connectors, mines) round the landing
// place and tanks in the open beyond it.
#pragma once

#include <cstdint>
#include <string>

// Starts the core and the game; false (with why) when a step fails.
bool start_real_game(const std::string& name, std::string& why);
// Adds units until the map holds total units; returns how many it holds.
int32_t fill_real_game(int32_t total);
// Units on the map.
int32_t units_on_map();
// The end of the current player's turn as the end-turn key gives it, and the
// handover to the next player.
void end_real_turn();
// The game saved by name as the save command writes it, the file (".kvs")
// read back; empty when the save fails.
std::string real_save_file(const std::string& save_name);
// Shuts the core down.
void stop_real_game();
