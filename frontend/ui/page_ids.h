// Ids of the in-game dialogs (values of menusrec.dialog_id): in game state 1
// a widget's page set names the dialogs it belongs to.
#pragma once

#include <cstdint>

enum : uint8_t {
  dlg_none = 0,
  dlg_unitpalette = 1,
  dlg_build = 2,
  dlg_transfer = 3,
  dlg_storage = 4,
  dlg_selfdestruct = 5,
  dlg_research = 6,
  dlg_allocation = 7,
  dlg_unitinfo = 8,
  dlg_gamemenu = 9,
  dlg_reports = 10,
  dlg_rename = 11,
  dlg_claninfo = 12,
  dlg_colours = 13,
  dlg_diplomacy = 14,
  dlg_saveload = 15,
  dlg_upgrades = 16,
};
