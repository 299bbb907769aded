// The program's spine: the module initialisations, the main routine that
// starts the core and the front end in their fixed order, opens the display,
// loads the graphics and runs the main loop, and the orderly shutdown. The
// order is relied upon: the core records exist before any front-end setting
// is read, the settings before the display opens, the display before the
// graphics load.
#pragma once

#include <cstdint>

#include "frontend/platform/services/frame_state.h"


// The drawing tables, then the procedures each module offers others: the
// shell's error box in the core, the shell's reports in the graphics room,
// and the painters, handlers and loaders of the front end's hook table.
void init_frontend_modules();
// The picture formats, the core's modules and the front end's.
void init_program_modules();
// init_program_modules, MainRoutine and the core's file systems released;
// the exit code of a normal end.
int run_program();
// start_program, the main loop when the display opened, and the shutdown.
void MainRoutine();
// Everything before the main loop: the core and the front end started, the
// display open, the graphics, the map list and the layout loaded. False,
// with no window opened, when a signal came during the start-up.
bool start_program();
// The core start-up, the media mounts, the banner, the front-end state, the
// settings, the tile size, language, layout and colour tables.
void InitVKE();
// Everything that needs the open display: graphics, map list, layout.
void InitLoad();
void ShutdownVKE();
