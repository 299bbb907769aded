// Fog of war: each player's scan counters, the detection of stealthy,
// submerged and mine units, and the fog memory of cells that went dark.
// Rules:
// - players[p].scan_counters[k][x + y * map_width] counts p's units that
//   scan the cell: k = scan_all every scanner, scan_underwater those with
//   flag 30, scan_stealth those with flag 6. A counter never goes below 0.
// - A unit scans the cells within its maximum scan value r of its cell; a
//   2x2 unit (or a builder on a 2x2 site) of any of its four cells, or with
//   the central-scan rule of its centre. A unit with scan 0, flag 28 or
//   disabled scans nothing, in Addscan, Subscan and CalcscanFull alike.
// - A cell is visible to p when p or a player not hostile to him scans it;
//   stealthy and submerged units and mines also need detection.
// - Player indexes outside the game, cells off the map and counter lists or
//   fog grids shorter than the map are skipped, never read out of range.
// - MoveUnitTo modes: 0 moves, 1 makes the unit appear, -1 makes it vanish
//   (all three with messages to the other players); other negative modes
//   remove it and other positive modes add it without messages.
#pragma once

#include <cstdint>

#include "core/model/shared_records.h"

constexpr int scan_all = 0;
constexpr int scan_underwater = 1;
constexpr int scan_stealth = 2;

// Adds the unit's scan to the player's counters, clears the fog memory of
// the scanned cells and marks the stealthy units and mines it detects.
void Addscan(int32_t unit, int32_t player);
// Removes the unit's scan; cells that go dark remember their units. With
// report, p gets a lost-from-sight message for each unit he stops seeing.
void Subscan(int32_t unit, int32_t player, bool report);
// Recomputes the player's counters inside the box (inclusive, clipped to the
// map) from all his units; no detection changes and no messages.
void CalcscanFull(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t player);
// CalcscanFull around a unit on the map (half-width max speed + max scan +
// 1), else over the whole map.
void upsscan(int32_t unit, int32_t player);
// Can the player see the unit at (x, y); unit -1 asks for the cell itself.
bool IsVisible(int32_t x, int32_t y, int32_t player, int32_t unit);
// The stealth part of IsVisible, with remembered detection.
bool DetectsUnit(int32_t x, int32_t y, int32_t player, int32_t unit);
// The same from the player's own detector counters only.
bool DetectsUnitNow(int32_t x, int32_t y, int32_t player, int32_t unit);
// Moves a unit to cell (x, y) with its cells, scan and messages (modes above).
void MoveUnitTo(int32_t unit, int32_t x, int32_t y, int32_t mode);
// Makes every player's fog grid for the map; a cell counts as seen when it is
// visible now. The scan counters must be filled first.
void InitRazveds();
// Makes grid a w x h fog grid of unseen cells with empty memory.
void AllocRazveds(razveds& grid, int32_t w, int32_t h);
