// The new game page and the unit set page.
#pragma once

#include "frontend/ui/widgets.h"

// The game name box; null until the builder made it.
extern pinputbox_type gamename_inputbox;

void build_newgame_pages();
