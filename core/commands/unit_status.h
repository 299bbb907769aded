// The unit status line: what the selected unit is doing (constructing, done
// with a construction, clearing rubble, disabled), written into the status
// line of menus when a unit is selected with the status flag (command 111).
#pragma once

struct typunits;

// Clears the status line and, for a unit, writes its state lines (kind 0,
// shown). For the current player's unit it also sets mode_exit to whether
// its job is done. Nothing more for null.
void unit_status(const typunits* u);
