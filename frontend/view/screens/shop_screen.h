// The purchase screen of set-up and the upgrades dialog of play: the
// current player's credits, the offered unit types with their prices, the
// values and upgrade prices of the chosen type and, before landing, the
// player's purchases with their cargo. The lists come from the core's
// purchase screen state in the menus record.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/graphics/sprites.h"

// Paints at the page corner in game states 3 and 1, nothing in others.
// Narrows the step arrows of the upgrade rows to what can be bought.
void draw_shop_screen(ptypspr ctx);
// "(" + cargo + " <" + a three-character fill mark + ">)" of a purchased
// unit that carries up to capacity.
std::string purchase_cargo_text(int32_t cargo, int32_t capacity);
