// The random game: players on the map "verdane", the humans driven by
// random legal commands of every kind the dispatcher offers, the computer
// player by the built-in player, every fuel rule on. The whole state is
// checked after every command; failed checks go to failures. Besides the
// random commands the driver sets up, every human turn, what they seldom
// reach: a constructor at work whose job is removed from its queue, started
// again or stopped, and a unit driving up to an armed enemy that has a few
// tenths of fuel left.
#pragma once

#include <cstdint>
#include <string>

// A new game of player_count players (the second a computer player).
bool start_random_game(int32_t player_count);
// Plays until the game reaches turn last_turn + 1 (or ends), checking the
// state after every command or only at every handover.
void play_random_turns(int32_t last_turn, bool check_every_command);
// No living mobile unit is left unable to take an order without a reason
// that shows: marked as fired upon with no shot in flight, or at work with an
// empty queue. Faults are reported under step.
void check_nothing_frozen(const std::string& step);
