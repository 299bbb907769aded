// In-game dialogs: SetScreen opens one, preparing what it shows through the
// numbered commands, or closes them all.
// Rules:
// - Dialog ids run from dlg_none (0) to dlg_upgrades (16); any other id is
//   refused and changes nothing.
// - Opening or closing a dialog closes the unit command menu.
// - The front end's screen-change handler (menus.OnScreenChange) is called
//   last, and only when it is set.
// - Reached through SetScreenProc (hooks.h).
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

// Opens in-game dialog id (closing the command menu), or closes all with
// dlg_none. Nothing for an id outside dlg_none..dlg_upgrades.
void SetScreen(int32_t id);
