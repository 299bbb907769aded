// Loading and storage: transports, depots, hangars and docks carry other
// units. A stored unit is off the map (no cell, no scan, no cell-list entry)
// and names its carrier; unloading puts it back on a free cell round the
// carrier.
// Rules:
// - Capacities (unit field storage): [0] land units (classes 0..2) without
//   type flag 8, [1] sea units (classes 3, 4), [2] aircraft (class 5),
//   [3] flag-8 units, which a mobile carrier also takes in its land room.
//   The stored count is compared with each capacity on its own.
// - Hostile units, buildings and units at work on a construction are never
//   loaded; no unit is loaded into itself.
// - The unloading bits of the game's rules (unloading_flag_n): 1 an unloaded
//   unit cannot fire this turn, 2 it cannot move, 4 unloading costs up to 10
//   tenths of speed and needs 10, 8 the same for loading.
// - Every operation gives false and changes nothing when a condition fails.
#pragma once

#include <cstdint>

// Whether the unit may be loaded into the carrier now.
bool Storable(int32_t carrier, int32_t unit);
// Whether the stored unit may be put on cell (x, y): the ring round its
// carrier's footprint (for an air carrier the footprint itself too).
bool UnStorable(int32_t unit, int32_t x, int32_t y);
// Loads the unit into the carrier: it leaves the map at the carrier's cell
// (scan and cells removed, sightings lost), stops, and the carrier takes
// its place in the selection. A unit needs 10 tenths of speed unless the
// carrier flies.
bool Load(int32_t unit, int32_t carrier);
// Unloads the stored unit onto cell (x, y): it enters the map there without
// an order, the unloading bits apply, the carrier's selection passes to it
// (not from an air carrier), and an armed enemy mine on the cell springs.
bool Unload(int32_t unit, int32_t x, int32_t y);
