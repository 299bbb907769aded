// Occupancy and passability: may a unit, or a unit type about to be placed,
// stand on a cell; what lies on a cell; can a weapon hit a target; do two
// units touch. Every test is a pure query.
// Rules:
// - Terrain classes as in cell_lists.h; movement classes as in
//   unit_checks.h. A 2x2 unit or type covers (x, y) to (x + 1, y + 1).
// - Every cell a unit or type would cover must be on the map, in every mode
//   and for aircraft too; otherwise the cell is refused.
// - "Current player" is the game's current player; "sees" is IsVisible.
#pragma once

#include <cstdint>

// cell_attrib codes.
constexpr int32_t attrib_occupied = 1;    // the first unit of the list is on the map
constexpr int32_t attrib_hostile = 2;     // ... and hostile to the current player
constexpr int32_t attrib_air = 3;         // an air unit stands there
constexpr int32_t attrib_platform = 4;    // flag 10 without flag 9
constexpr int32_t attrib_known_mine = 5;  // a known armed enemy mine
constexpr int32_t attrib_crossing = 6;    // a platform or a bridge (code 1000)
constexpr int32_t attrib_road = 7;        // flag 12
constexpr int32_t attrib_rubble = 8;      // "smlrubble" or "bigrubble"
constexpr int32_t attrib_site_2x2 = 9;    // the 2x2 block from (x, y) is land or platforms

// TestPas modes.
constexpr int32_t pas_all_units = 0;        // every unit counts as an obstacle
constexpr int32_t pas_seen_units = 1;       // only when the owner sees the first unit
constexpr int32_t pas_seen_structures = 2;  // only seen structures count
constexpr int32_t pas_known_mines = 3;      // no obstacles; known enemy mines refuse

// What lies on the cell (codes above); false off the map or for another code.
bool cell_attrib(int32_t x, int32_t y, int32_t what);
// Every cell of a size x size footprint from its top-left cell (x, y) is on the map.
bool footprint_on_map(int32_t x, int32_t y, int32_t size);
// May the unit stand on (x, y) in the mode; with skip_self the unit itself
// is no obstacle. False for an unknown unit.
bool TestPas(int32_t x, int32_t y, int32_t unit, bool skip_self, int32_t mode);
// May a unit of type index type be placed on (x, y); except_unit (or -1) is
// no obstacle. False for an unknown or invalid type.
bool TestPasUnb(int32_t x, int32_t y, int32_t type, int32_t except_unit);
// The terrain part of TestPas alone; false for a unit not on the map.
bool TestPasTerrain(int32_t x, int32_t y, int32_t unit);
// May an aircraft of the current player land on (x, y), judged by the first
// unit of the cell as he sees it. True on an error.
bool TestPlnPas(int32_t x, int32_t y);
// The same judged by every unit on the map, seen or not. True on an error.
bool TestPlnPasAll(int32_t x, int32_t y);
// Can the attacker's weapon hit the target; rubble only when allowed.
bool FirePos(int32_t attacker, int32_t target, bool rubble_allowed);
// a's cell touches b's footprint; for an aircraft a, standing over b counts.
bool UnitsAdjacent(int32_t a, int32_t b);
