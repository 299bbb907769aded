// Cursor kinds: what a click on a map cell would do for the current player's
// selected unit. Each call of curs_calc (command 108) rewrites the cursor
// bytes of menus (curs_fire, curs_nogo, curs_select, curs_shift,
// curs_disable, curs_steal, curs_move); the front end picks the picture.
// Rules of this module:
// - Nothing is computed outside play or while a dialog is open.
// - The cell tests are pure queries apart from the cursor bytes they name;
//   cell_infiltrate_ok may also clear mode_disable.
// - u is the selected unit's record when it is on the map, else null.
// - Only curs_calc catches errors ("Input"); the cell tests are
//   the cursor's parts and leave theirs to curs_calc.
#pragma once

#include <cstdint>

struct typunits;

// Command 108: the cursor kind of cell (x, y); shift says Shift is held.
void curs_calc(int32_t x, int32_t y, bool shift);

// A stored unit chosen for unloading may be put down on the cell.
bool cell_unload_ok(const typunits* u, int32_t x, int32_t y);
// u's finished job (or u itself) may leave onto the cell.
bool cell_exit_ok(const typunits* u, int32_t x, int32_t y);
// A pending load, get-in, transfer, supply or site mode acts on the cell.
bool cell_mode_ok(const typunits* u, int32_t x, int32_t y);
// An infiltrator next to the cell can disable or steal a unit there.
bool cell_infiltrate_ok(const typunits* u, int32_t x, int32_t y);
// A click would fire at the cell.
bool cell_fire_ok(const typunits* u, int32_t x, int32_t y);
// A click would move u onto the cell.
bool cell_move_ok(const typunits* u, int32_t x, int32_t y);
// A click would select a unit of the cell (any cell without a selection).
bool cell_select_ok(const typunits* u, int32_t x, int32_t y);
