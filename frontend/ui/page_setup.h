// The pages a human player passes before landing: player set-up (name,
// colour, password), clan selection and the purchase of the landing units;
// and the in-game upgrade dialog, the purchase screen in its upgrade-only
// form, which shares most of its widgets with the purchase page. The purchase
// widgets edit the purchase screen state of the menus record. Needs the menus
// record (throws without it).
#pragma once

#include <array>

#include "frontend/ui/widgets.h"

constexpr int shop_rows = 9;
// The step arrows of the nine upgrade rows, the offer list's arrows, the
// purchase list's arrows and the cargo arrows; the screen preparation sets
// their ranges and which rows are enabled.
extern std::array<pscrollbox_type, shop_rows> shop_scrollbox;
extern pscrollbox_type offer_scrollbox, bought_scrollbox, cargo_scrollbox;

void build_setup_pages();
