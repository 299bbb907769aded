// What the pages' buttons, check boxes and scroll boxes do: each widget
// stores an action id as its user value and calls ButtonAction through one of
// the adapters below; OK and Back of every page; preparing a page or dialog
// before it is shown.
#pragma once

#include <cstdint>

#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/pages/screen_helpers.h"

// The action ids of every page's OK and Back.
constexpr int32_t act_ok = 1001, act_back = 1002;

// arg: 0 for buttons, the new value for check boxes, 1 (down) or 2 (up) for
// scroll boxes; widget: the widget that called, null when none.
void ButtonAction(int32_t action, int32_t arg, void* widget);
// Widget callbacks that pass their user value on as the action id.
void button_clicked(int32_t user, int32_t code);
void checkbox_changed(int32_t user, bool value);
void scrollbox_changed(int32_t user, int32_t direction);
// sound -1 plays nothing, else that interface sound first. Loading a saved
// game over a running one asks to be confirmed by a second OK on the same row.
void MenuOK(int32_t sound);
void MenuBack(int32_t sound);
// A pending confirmation of such a load is dropped (on every screen change).
void forget_load_confirmation();
// mode 0 frame menus of game state 0, 1 in-game dialogs, 3 set-up pages.
void PrepareScreen(int32_t mode, int32_t page, int32_t step);
// Called by the core whenever an in-game dialog opens or closes.
void ScreenChanged(int32_t dialog_id);
void SaveFilterChanged(pinputbox_type box);
// kind 0 lets every stored unit out; 1 reload, 2 refuel, 3 repair, 4 upgrade
// every unit stored in the first selected unit.
void storage_all(int32_t kind);
// Makes these the spine's screen-change and page-preparation procedures.
void install_button_actions();
