// The options page: language, screen size, full screen and the game
// settings. Every widget edits its setting in place; the two scale boxes
// keep each other exclusive through their actions (700, 701).
#pragma once

#include "frontend/platform/shared/widgets.h"

extern pcheckbox_type allscale_check;  // "op-scdn": tile size 32
extern pcheckbox_type upscale_check;   // "op-scup": tile size 128

void build_options_page();
