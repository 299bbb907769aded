/*
 * Plugs the four pointer stages into ui_hooks by plain assignment, so a later call replaces
 * whatever the hooks held.
 */
#include "frontend/ui/mouse_handlers.h"

#include "frontend/ui/mouse_down.h"
#include "frontend/ui/mouse_move.h"
#include "frontend/ui/mouse_up.h"
#include "frontend/ui/ui_hooks.h"

void install_mouse_handlers() {
  ui_hooks.page_mouse_move = mouse_move_stage;
  ui_hooks.page_mouse_down = mouse_down_stage;
  ui_hooks.page_mouse_up = mouse_up_stage;
  ui_hooks.page_wheel = wheel_stage;
}
