// The values a player's clan adds to a unit type (its bonus entry, matched
// by the type's internal name), as the build menu and the upgrade shop count
// them.
#pragma once

#include <cstdint>

#include "core/model/db_records.h"

// The bonus of player's clan for the type; all zeros when the clan has no
// entry for it or the player or clan is unknown.
parstyp clan_bonus_values(int32_t player, const typunitsdb& type);
