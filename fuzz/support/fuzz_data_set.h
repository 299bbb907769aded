// The default data and media sets (written by the build beside the program)
// as fuzz targets start from them: copied into the scratch folder once and
// read by the core start-up, so that unit sets, maps, rules, clans and
// languages are listed as in the program.
#pragma once

#include <string>

#include "frontend/graphics/unit_graphics.h"

// Runs the core start-up on the sets once, so the game, menu and system
// records are as the program's start-up leaves them: the first call copies
// the sets and lets the start-up mount the scratch folder as the program
// mounts its folder (archives too); later calls do nothing (a start-up reads
// every set again, far more than an input costs). A start-up that lists no
// unit set or no map aborts, since nothing past it would be reached.
void fuzz_data_set_records();
// The game record as the start-up leaves it, without reading the sets again:
// a running game halted as the program halts one, then the record cleared
// and the new-game defaults set.
void fuzz_fresh_game();
// As fuzz_data_set_records, and the front end's graphics as its start-up
// leaves them: the picture formats registered and the interface loaded
// (palette, fonts, cursors, frames, pictures, strips) with the default
// interface settings, traces silenced. The first call loads, later ones do
// nothing; a failed load aborts.
void fuzz_media_set_ready();
// What a game start hands the unit graphics build, for the set of that name
// below "kvmedia/units/". The first call readies the media set and loads the
// data set's unit set, which later calls keep (the records are not put back).
unit_gfx_setup fuzz_unit_gfx_setup(const std::string& set_name);
