// The one loop of the program: paces frames to FPS_Limit by sleeping in 1 ms
// steps, counts frames per second, refreshes the caption statistics ten times
// a second, drains the event queue and calls the frame callback, until the
// window system asks to quit or the program requests its exit.
#pragma once

#include <cstdint>

extern int32_t FPS_Limit;  // frames per second; below 1 counts as 1
extern uint8_t show_fps;   // statistics in the caption and the FPS boxes

// SIGTERM from here on sets quit_requested, as closing the window does;
// called before the window opens, so that loading can be ended too.
void CatchTerminate();
// Runs until quit_requested or exit_requested is set.
void MainLoop();
