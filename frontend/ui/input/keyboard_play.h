// Key presses in play (game state 1): the map keys without a dialog and the
// short-cuts of the unit palette, build, reports and rename dialogs.
#pragma once

#include <cstdint>

void play_keys(int32_t key, uint32_t flags);
