/*
 * Connects the widgets and input handlers with the front end: it sets the sound hook, enters the
 * drawing, key and mouse procedures into the front end's hook table, and then lets the page
 * builders, screen helpers and button actions install themselves. Until it has run, those table
 * entries do not lead to this room's procedures.
 */
#include "frontend/ui/ui_room_hooks.h"

#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/sound.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/ui/widgets/widget_painting.h"

namespace {

// What the widget room reaches of the services: the sound player its tests
// listen to.
void install_service_hooks() { ui_hooks.play_sound = PlaySnd; }

}  // namespace

// Every step is a plain assignment or an install call without a result, so nothing here reports a
// failure.
void install_ui_room_hooks() {
  install_service_hooks();
  fe_hooks.draw_gui = draw_gui;
  fe_hooks.free_gui = free_gui;
  fe_hooks.KeyUp = KeyUp;
  fe_hooks.kv_keydown = kv_keydown;
  fe_hooks.MouseMove = MouseMove;
  fe_hooks.MouseUp = MouseUp;
  fe_hooks.MouseDown = MouseDown;
  fe_hooks.MWheel = MWheel;
  fe_hooks.enable_map_buttons = enable_map_buttons;
  install_page_building();
  install_screen_helpers();
  install_button_actions();
}
