// Clearing rubble: a bulldozer (type flag 14) standing on rubble covers it
// with a marker and clears it over one turn ("smlrubble") or four turns
// ("bigrubble", whose 2x2 block it covers from the rubble's top-left cell).
// Rules of this module:
// - The countdown and the materials the rubble yields belong to the turn
//   sequence; stopping is stop_clearing's.
// - Only the first rubble of the bulldozer's cell list (after its first
//   entry) is taken; a site it cannot stand on starts nothing.
#pragma once

#include <cstdint>

// Starts clearing the rubble under unit u; nothing when u is not a
// bulldozer on the map, its cell holds no rubble or the site is blocked.
void SetDoze(int32_t u);
