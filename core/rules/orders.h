// Orders: move orders and what a unit does when it reaches the end of its
// path (attack, board a carrier, pick a unit up, reload, repair or refuel).
// Rules:
// - A move order sets the destination and clears the path; movement finds
//   the path (CalcMoves) unless MoveUnitPath has found it already.
// - An order runs on arrival (FinishPath) or, while the unit is fired upon,
//   waits (order pending) and runs again from CalcMoves on later frames.
// - Every operation does nothing (false) for a unit that is not on the map.
// - Reached from movement through DoOrderProc (hooks.h).
#pragma once

#include <cstdint>

// Order kinds (order a, order b).
constexpr int32_t order_none = 0;
constexpr int32_t order_pick_up = 1;       // the unit to pick up
constexpr int32_t order_attack_unit = 2;   // the target unit
constexpr int32_t order_board = 3;         // the carrier
constexpr int32_t order_attack_cell = 4;   // x, y
constexpr int32_t order_refuel = 5;        // the receiver
constexpr int32_t order_reload = 6;        // the receiver
constexpr int32_t order_repair = 7;        // the receiver

// Gives the unit a move order to (x, y) with the order (kind, a, b) for its
// arrival; with preview it only turns, shows the route and waits (paused).
// Closes the command menu and ends the move and attack modes.
void SetMoveOrder(int32_t unit, int32_t x, int32_t y, bool preview, int32_t kind, int32_t a,
                  int32_t b);
// A plain move order to (x, y) with its path found at once; near picks the
// goal area as CalcPath does, and the destination becomes the cell reached.
// False (the unit stopped) when no path is found; false, the unit left as it
// was, for a unit at work on a site (building, job done or clearing).
bool MoveUnitPath(int32_t unit, int32_t x, int32_t y, int32_t near);
// MoveUnitPath to the cell of other; false unless both are on the map.
bool MoveToUnit(int32_t unit, int32_t other, int32_t near);
// Carries out the unit's order: reaction fire is decided first, and while
// the unit is fired upon the order stays pending. Afterwards a unit with
// queued construction starts it, or its queue is emptied.
void DoOrder(int32_t unit);
