// Whether units can exchange materials, fuel and gold (and tank fuel under
// the fuel rules): the tests behind the transfer order of the command menu
// and the transfer clicks on the map. Pure queries.
// Rules of this module:
// - A unit takes no part while it is disabled, or is a mobile builder that
//   is constructing or holds a finished job.
// - Capacities are those of the live resource blocks; a network structure
//   (type flags 0 and 13) also counts what its domain can hold.
#pragma once

#include <cstdint>

// Whether units a and b can exchange a resource; false unless both are on
// the map.
bool can_transfer_pair(int32_t a, int32_t b);
// Whether u can take part in a transfer at all; false unless it is on the map.
bool can_transfer(int32_t u);
