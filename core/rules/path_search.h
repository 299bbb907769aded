// Path search: the route of one unit over the map grid (eight neighbours per
// cell), best-first on a cost grid built afresh for every call from the
// terrain, the structures on the map and the current player's fog memory.
// Rules:
// - Step costs are tenths of movement points: the cell's price factor (2.0
//   plain and coast, 6.0 water for units of classes 0..2, 1.0 road, 200000.0
//   occupied or mined) times 1.42 diagonally or 1.0 straight, times 5.0. The
//   first step (the start cell) costs 0.
// - The first goal cell generated ends the search; between open cells of
//   equal f the one earliest in the open list wins, and a cell keeps the
//   first route that reached it. These rules fix the routes exactly.
// - Each node keeps only the neighbour it was reached from, so memory is
//   linear in the map. The grid and the open list's arrays are kept between
//   calls (each call writes all it reads of them), so a call does not
//   allocate them again.
// - While keep_path_grid is on, the grid's part that the terrain, the units
//   on the map and the fog memory give is kept per pricing class: the next
//   search of that class copies it instead of building it.
// - TestPas is asked about a cell without units once per terrain class and
//   search (for a one-cell unit its answer cannot differ between such cells).
#pragma once

#include <cstdint>

#include "core/model/shared_records.h"

// Goal areas (near): 0 the target only, 1 the 3x3 block around it, 2 the 4x4
// block from (tx - 1, ty - 1), 3 and more the disc of radius near.
constexpr int32_t near_target = 0;
constexpr int32_t near_block3 = 1;
constexpr int32_t near_block4 = 2;

// Pricing class of a surveyor's search: water is priced like land.
constexpr int32_t moveclass_surveyor = 6;

// Cap on the open list; cells opened beyond it are never expanded.
constexpr int32_t open_list_limit = 10000;

// Finds a route for unit from (sx, sy) to (tx, ty) or its goal area (near).
// moveclass prices the grid (0..5 as the unit classes, 6 surveyor);
// passability is tested for the unit itself. On success path holds the
// steps from the start to the goal reached (at least two), count their
// number, and with near != 0 (tx, ty) becomes that goal cell. False when no
// goal is reachable or a cell is off the map; path, count, tx and ty are then
// left as they were.
bool CalcPath(int16_t sx, int16_t sy, int16_t& tx, int16_t& ty, int32_t near, int32_t moveclass,
              int32_t unit, pathtyp& path, int32_t& count);

// On: the searches until it is turned off keep the common part of their grid
// (see above), and the caller vouches that neither the map, nor its units, nor
// the current player or his fog memory change meanwhile. Either way what was
// kept is dropped.
void keep_path_grid(bool on);
