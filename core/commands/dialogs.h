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

#include "core/model/dialog_ids.h"

// Opens in-game dialog id (closing the command menu), or closes all with
// dlg_none. Nothing for an id outside dlg_none..dlg_upgrades.
void SetScreen(int32_t id);
