// The computer-player dispatcher: the AI plug-in when it is loaded, else a
// built-in player that keeps his clan and the default purchases, lands and
// passes every turn at once.
// Rules of this module:
// - The built-in player lands on the fixed cell (100, 100) when its landing
//   block fits the map and lies far enough from the other landings; else on
//   the fitting cell farthest from them. Without one he stays unlanded and
//   the log says so.
// - KV_AiRequest has no guard of its own: the plug-in's failure belongs to
//   its caller (inside the tick it ends the program).
#pragma once

#include <cstdint>

// Requests of KV_AiRequest.
constexpr int32_t ai_setup = 0;
constexpr int32_t ai_turn = 1;
constexpr int32_t ai_frame = 2;

// AiRequestProc: request 0 his set-up is due, 1 his turn begins, 2 one frame
// of his turn; any other request does nothing. Always 0.
int32_t KV_AiRequest(int32_t request);
// Where the current player would land: true with the cell, false when no
// 3x3 block of the map fits.
bool ai_landing_cell(int32_t& x, int32_t& y);
