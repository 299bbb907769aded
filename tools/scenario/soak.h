// The soak: a long random game of several players (random_game.h), the
// whole state checked at every handover and turn start. Halfway the game is
// saved by name and played on for a few turns from a fixed seed; then the
// save is loaded back, must hold the very game that was saved, and the same
// turns from the same seed must give the same game again. Failed checks go
// to failures.
#pragma once

#include <cstdint>

void play_soak(int32_t turns, uint32_t seed, int32_t player_count);
