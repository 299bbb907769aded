// The new game page (players, map, game parameters, rules and deposits) and
// the unit set page. Most widgets edit the rules block of the system record
// that a new game copies; the player arrows and the name boxes edit the game
// record itself. Needs the game and system records (throws without them).
#pragma once

#include <cstdint>

#include "frontend/platform/shared/widgets.h"

// The fewest players a new game takes.
constexpr int32_t players_min = 2;

// The current-player arrows; the screen preparation narrows their maximum.
extern pscrollbox_type cur_player_scrollbox;
// The game name box; the default game name is shown in it.
extern pinputbox_type gamename_inputbox;

void build_newgame_pages();
