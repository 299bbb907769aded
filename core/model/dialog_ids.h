// Ids of the in-game dialogs (menusrec.dialog_id, the argument of the screen
// command), named once for the core and the front end.
#pragma once

#include <cstdint>

constexpr uint8_t dlg_none = 0;
constexpr uint8_t dlg_unitpalette = 1;
constexpr uint8_t dlg_build = 2;
constexpr uint8_t dlg_transfer = 3;
constexpr uint8_t dlg_storage = 4;
constexpr uint8_t dlg_selfdestruct = 5;
constexpr uint8_t dlg_research = 6;
constexpr uint8_t dlg_allocation = 7;
constexpr uint8_t dlg_unitinfo = 8;
constexpr uint8_t dlg_gamemenu = 9;
constexpr uint8_t dlg_reports = 10;
constexpr uint8_t dlg_rename = 11;
constexpr uint8_t dlg_claninfo = 12;
constexpr uint8_t dlg_colours = 13;
constexpr uint8_t dlg_diplomacy = 14;
constexpr uint8_t dlg_saveload = 15;
constexpr uint8_t dlg_upgrades = 16;
