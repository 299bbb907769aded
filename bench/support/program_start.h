// The program started as a player starts it, for the benchmarks: on a copy of
// the program folder the build writes (its data and media sets, beside the
// benchmark in "scenario/<name>/"), the modules, the core, the front end, the
// display at a given size, the graphics, the map list and the layout; the
// main loop is not entered.
#pragma once

#include <cstdint>
#include <string>

// The folder for a run of that name with a fresh copy of the sets; false
// (with why) when the copy fails.
bool copy_program_folder(const std::string& name, std::string& folder, std::string& why);
// A desktop that a w x h window fits, for a window opened next; the dummy
// driver reports none.
void fit_desktop(int32_t w, int32_t h);
// Starts the program in folder with a w x h window (the settings naming that
// size on a desktop it fits), or with 0 x 0 the default settings' window,
// which fits the desktop.
void start_program_in(const std::string& folder, int32_t w, int32_t h);
// Closes the display and opens it again at w x h, with the layout anchored
// and the widgets built for that size, as a start at that size has them (the
// full-screen pictures keep the first size).
void reopen_program_display(int32_t w, int32_t h);
