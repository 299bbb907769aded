// Players of the running game: who takes part, who is hostile to whom, whose
// move comes next, and the set-up a player starts from before he lands.
// Rules:
// - A player index takes part when 0 <= p < player count (and < max_players);
//   any other index never reads a player record: it tests as hostile and
//   sees nothing.
// - Alliance needs both sides: each must count the other as an ally.
#pragma once

#include <cstdint>

// True when p names a player record of the running game.
bool PlayerInGame(int32_t p);
// False when a = b or the two are allied both ways; true otherwise, also for
// an index outside the game.
bool IsEnemy(int32_t a, int32_t b);
// Both units are on the map and their owners are hostile.
bool UnitsEnemy(int32_t u, int32_t v);
// The first player after the current one (wrapping) who has not surrendered;
// the current player when all others have.
int32_t NextPlayer();
// Puts player p back to the state before purchases and landing: no allies,
// credits = start credits, the free starting units, no upgrade increments.
// Nothing for an index outside the game.
void ResetPlayerSetup(int32_t p);
