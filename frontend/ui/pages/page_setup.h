// The pages a human player passes before landing: player set-up (name,
// colour, password), clan selection and the purchase of the landing units;
// and the in-game upgrade dialog, the purchase screen in its upgrade-only
// form, which shares most of its widgets with the purchase page. The purchase
// widgets edit the purchase screen state of the menus record. Needs the menus
// record (throws without it).
#pragma once

// The purchase widgets' handles are the shared room's (dialog_widgets.h).
#include "frontend/platform/shared/dialog_widgets.h"

void build_setup_pages();
