// Player set-up, clan selection, the shop and the upgrades page.
#pragma once

#include <array>

#include "frontend/ui/widgets.h"

extern pscrollbox_type offer_scrollbox, cargo_scrollbox, bought_scrollbox;
extern std::array<pscrollbox_type, 9> shop_scrollbox;  // the upgrade rows

void build_setup_pages();
