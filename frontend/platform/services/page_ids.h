// Ids of the pages: the frame menus shown outside play (values of
// frame_menu_id) and the in-game dialogs (values of menusrec.dialog_id). In
// game state 1 a widget's page set names dialogs, in the others frame menus.
#pragma once

#include <cstdint>

#include "core/model/dialog_ids.h"

enum : int32_t {
  fm_newgame = 0,
  fm_options = 1,
  fm_clansel = 2,
  fm_plrsetup = 4,
  fm_maplist = 5,
  fm_mainmenu = 6,  // in game state 2 the turn handover page
  fm_unitset = 7,
  fm_loadgame = 15,
  fm_shop = 16,
};

extern int32_t frame_menu_id;  // the frame menu shown outside play
