// The scenario's start: the core comes up as the program's does, through
// KV_Init in a program folder of its own that holds a copy of the default
// data set, and a new game starts as the new-game screens start one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct scenario_player {
  const char* name;
  const char* password;
};

// Empties folder (ending in '/'), copies the data set's "data" folder into it
// and runs the core start-up there. False when the copy or the start fails.
bool start_core_in(const std::string& folder);
// Map, players (with the rules' gold) and computer flag as the screens set
// them, then KV_InitGame.
// True when the game is at its set-up (state 3).
bool start_new_game(const char* map, const std::vector<scenario_player>& players, bool second_is_computer);
// Shutdown as the program does it.
void stop_core();
// The folder of this run beside the tool: "scenario/<name>/".
std::string run_folder(const std::string& name);
// The cell nearest to (x, y) but at least min_distance from it and from every
// landed player where the current player's landing block fits; false when
// there is none.
bool landing_cell_near(int32_t x, int32_t y, double min_distance, int32_t& out_x, int32_t& out_y);
