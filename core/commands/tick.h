// The core tick: the per-frame step of the game, called by the front end's
// play screen once per frame.
// Rules of this module:
// - The frame clock is stored in every game state; the rest runs only in
//   play (game state 1).
// - The steps run in this order, each walking the unit table in id order:
//   the computer player's frame (KV_AiRequest 2), CalcMoves, DoTsk,
//   SetMoves, DoFire, DoBlast, DoMoves. Queued computer-player requests are
//   handed over first, in every state.
// - Each step guards itself. A failure in the tick's own code (a plug-in's
//   request included) is logged under "KVR" and ends the program with
//   tick_failure_exit_code.
#pragma once

constexpr int tick_failure_exit_code = 1;

// One frame: time is the seconds since the main loop started, dt the
// seconds since the previous frame.
void KV_Tick(double time, double dt);
