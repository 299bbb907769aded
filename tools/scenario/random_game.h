// The random game: players on the map "verdane", the humans driven by
// random legal commands of every kind the dispatcher offers, the computer
// player by the built-in player, every fuel rule on. The whole state is
// checked after every command, or at every handover and turn start; failed
// checks go to failures. Besides the random commands the driver sets up,
// every human turn, what they seldom reach: a constructor at work whose job
// is removed from its queue, started again or stopped, a unit driving up to
// an armed enemy that has a few tenths of fuel left, an alliance set or
// cleared, and a unit that boards an ally's carrier or an ally's unit taken
// into the player's own.
#pragma once

#include <cstdint>
#include <string>

// A new game of player_count players (the second a computer player).
bool start_random_game(int32_t player_count);
// Plays until the game reaches turn last_turn + 1 (or ends), checking the
// state after every command or only at every handover and turn start.
void play_random_turns(int32_t last_turn, bool check_every_command);
// The checks so far that found a unit aboard another player's carrier.
extern int32_t allied_carry_checks;
// No living mobile unit is left unable to take an order without a reason
// that shows: marked as fired upon with no shot in flight, or at work with an
// empty queue. Faults are reported under step.
void check_nothing_frozen(const std::string& step);
