// The turn sequence: ending a turn, passing the move to the next player
// behind his password, and the start-of-turn work for his units (refresh,
// research, construction, settlement of his domains, self-repair), the
// automatic save and the wake-up of a computer player.
// Rules of this module:
// - Game states: 1 play, 2 handover (the password screen), 3 set-up of the
//   incoming player. Turn 0 is the landing round.
// - A typed password is only ever compared as its MD5 digest; the caller's
//   text is wiped by next_turn whatever the outcome, and it is never logged.
// - A computer player's turn request is never made from inside another
//   request: one due while a request is being answered waits in a queue, and
//   deliver_ai_requests (called once per frame) hands it over. Set-up
//   requests are made at once (each player's set-up happens once).
// - Loops over players stop at the player count; unit loops walk the unit
//   table in slot order.
#pragma once

#include <cstdint>
#include <string>

// The end-of-turn command: refused before landing and while own units still
// walk or a domain cannot settle; otherwise hands over (state 2) or, in the
// opening turns, passes the move at once.
void do_end_turn_request();
// Passes the move to the next player. True when the move passed (or a
// pending set-up was marked done); false on a wrong password (state 2 kept,
// nothing else changed), when the landing restarts, and on an error.
// password is wiped (emptied) before the call returns; skip skips the test.
bool next_turn(std::string& password, bool skip);
// The end of the landing round: deposits, every player's deployment, scan,
// allocations and mining.
void finish_landing();
// The refresh of one unit at the start of its owner's turn; nothing for an id
// that names no unit.
void unit_turn_start(int32_t u);
// One turn of self-repair of a damaged structure, paid with one material of
// its domain; nothing for an id that names no unit.
void self_repair(int32_t u);
// Construction progress of a builder: pass 0 spends one turn's work, pass 1
// checks it may go on and finishes a completed job. True when a structure
// finished its job in pass 1; false otherwise and on an error.
bool build_turn_step(int32_t u, int32_t pass);

// Hands over the computer players' requests queued since the last call, in
// order; a request whose player no longer moves (or no longer is a computer
// player, or whose game has ended) is dropped. The per-frame tick calls it in
// every game state, before anything else it does.
void deliver_ai_requests();
