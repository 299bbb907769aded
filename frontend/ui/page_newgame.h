// The new game page and the unit set page.
#pragma once

#include "frontend/ui/widgets.h"

extern pscrollbox_type cur_player_scrollbox;  // the current-player arrows

void build_newgame_pages();
