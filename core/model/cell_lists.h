// The units of every map cell, the terrain class of a cell and the eight
// compass directions.
// Rules:
// - game.cell_unit_lists[x][y] lists the units covering cell (x, y) in
//   drawing and picking order: mobile units before structures, higher layers
//   first, arrival order within a layer.
// - A one-cell unit has one entry of part 0 on its cell; a 2x2 unit has parts
//   1..4 on (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1). Only cells on the
//   map ever get entries.
// - Terrain classes: 0 land, 1 water, 2 coast, 3 blocked; 255 off the map. A
//   cell whose tile number the terrain list does not cover counts as blocked.
// - Directions: 0 north (towards smaller y), then clockwise to 7 north-west.
#pragma once

#include <cstdint>

#include "core/model/shared_records.h"

constexpr uint8_t terrain_land = 0;
constexpr uint8_t terrain_water = 1;
constexpr uint8_t terrain_coast = 2;
constexpr uint8_t terrain_blocked = 3;
constexpr uint8_t terrain_off_map = 255;

// The list of cell (x, y), or null off the map or when the lists are not made.
aunu* CellList(int32_t x, int32_t y);
// Puts the cell's list into the standard order, dropping entries of units
// that no longer exist (only for a cell with two or more entries).
void SortCell(int32_t x, int32_t y);
// Enters a unit on the map into the lists of the cells it covers (four when
// it is 2x2 or builds or clears on a 2x2 site) and sorts its top-left cell.
void AddToCells(int32_t id);
// Removes the unit's first entry from one cell's list and sorts that cell.
void RemoveFromCell(int32_t x, int32_t y, int32_t id);
// Removes the unit from (x, y) and, for a 2x2 unit or footprint, from the
// eight cells around it.
void RemoveFromCells(int32_t x, int32_t y, int32_t id);
// Makes the lists of all width x height cells afresh from the unit table.
void RebuildCellLists();
// Releases all lists.
void FreeCellLists();
// Terrain class of the cell; 255 off the map, 3 for an unknown tile number.
uint8_t Terrain(int32_t x, int32_t y);
// The terrain classes of the map_width cells of row y (on the map), as
// Terrain gives them, into classes.
void TerrainRow(int32_t y, uint8_t* classes);
// The direction 0..7 of travel from (from_x, from_y) to (to_x, to_y); 0 for
// the same cell. Note the argument order: both x values, then both y values.
uint8_t Direction(int32_t to_x, int32_t from_x, int32_t to_y, int32_t from_y);
