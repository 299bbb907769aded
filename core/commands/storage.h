// The storage dialog of a carrier (depot, hangar, dock or transport): the
// units it holds with its domain's materials and fuel, and the unloading of
// one or all of them.
// Rules:
// - gm4_units lists at most gm4_units_max units, the lowest ids first; a
//   carrier holding more shows the first gm4_units_max.
// - An air carrier sets a unit down at once on its own cell; any other
//   carrier waits for the map click that chooses the cell (mode_unload).
// - Each operation closes the dialog when it acts.
#pragma once

#include <cstdint>

// Lists the stored units of the current player's selected carrier (on the
// map) and its domain's materials and fuel stock and capacity.
void Calcgm4();
// Unloads a stored unit: at once from an air carrier, else by the next map
// click. Nothing unless the unit exists and is stored in a carrier that exists.
void unload_stored_unit(int32_t unit);
// Unloads every unit stored in a carrier on the map that is not an air unit,
// each onto the first cell round the carrier (row by row from the top left)
// that takes it; a unit that fits nowhere stays stored.
void unload_all(int32_t carrier);
