// Values of the game record's game_state: what the program shows and which
// input it takes. The front end reads the same field and these names.
#pragma once

#include <cstdint>

constexpr int32_t gs_none = 0;      // no game: the menus
constexpr int32_t gs_play = 1;      // a player's turn
constexpr int32_t gs_handover = 2;  // between two players' turns
constexpr int32_t gs_setup = 3;     // the incoming player's set-up
