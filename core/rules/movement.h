// Movement: move orders carried out frame by frame. The tick runs CalcMoves
// (paths for new orders, pending orders), SetMoves (each unit standing in a
// cell enters its next step, waits or arrives) and, after the other steps,
// DoMoves (pixel_motion.h: sliding between cells).
// Rules:
// - Every step walks the unit table in ascending id order, so a lower id
//   takes a contested cell first.
// - A step costs the tenths stored in it by the path search; a unit enters
//   it only with that many movement points (and fuel, under the fuel rule).
//   A step priced up for an occupied or mined cell (above priced_up_step)
//   falls back to its base cost once the cell turns out free.
// - Turning keeps the turret's angle to the body; directions stay in 0..7.
// - Orders run through DoOrderProc (hooks.h) on arrival and while pending.
#pragma once

#include <cstdint>

// Movement states of a unit standing in a cell.
constexpr int32_t move_enter = 1;    // enters the next cell
constexpr int32_t move_wait = 2;     // lacks points or fuel for the next step
constexpr int32_t move_arrived = 3;  // stands on the last step
constexpr int32_t move_undefined = -1;

// Cost (tenths) above which a step was priced up by the search.
constexpr float priced_up_step = 2000.0f;

// Tick step: pending orders, then a path for every moving unit without one;
// a unit whose destination or route is refused stops.
void CalcMoves();
// Tick step: for every walking unit standing in a cell, a sprung mine stops
// it, else its state decides: BeginStep, PausePath or FinishPath.
void SetMoves();
// The state of a unit standing on step step_index; move_undefined (logged,
// the unit stopped) when the step index does not fit the path.
int32_t MoveState(int32_t unit);
// Starts the step into the next cell, or stops the unit when the cell is
// taken (a hidden occupant may step aside instead).
void BeginStep(int32_t unit);
// The unit stands on its last step: stops, is seen moving, runs its order.
void FinishPath(int32_t unit);
// The unit waits for its next turn; a priced-up next step is re-checked.
void PausePath(int32_t unit);
// Every unit waiting on its route (moving, paused, standing in its cell, not
// on a forced exit) plans it anew from where it stands, or is left without
// one for CalcMoves to stop. Routes are not saved: run on saving and after
// loading, it lets a loaded game go on as the game it was saved from.
void ReplanWaitingRoutes();
