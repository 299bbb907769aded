// The one loop of the program: paces frames to FPS_Limit by sleeping in 1 ms
// steps, counts frames per second, refreshes the caption statistics ten times
// a second, drains the event queue and calls the frame callback, until the
// window system asks to quit or the program requests its exit.
#pragma once

#include <cstdint>

#include "frontend/platform/services/frame_state.h"

// Runs until a quit is pending or exit_requested is set.
void MainLoop();
// SIGTERM and SIGHUP (the terminal went away) ask the program to quit, as
// closing the window does, so that the settings and the log are written,
// also when they come while the program is still loading or the core is
// busy: the signal asks the core to stop its work (core_request_stop), and
// that request, unlike quit_requested, is not reset when the window opens.
void CatchQuitSignals();
// A quit asked for by the window system or by a signal.
bool quit_pending();
