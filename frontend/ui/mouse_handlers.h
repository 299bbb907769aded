// The pointer handlers' later stages (after the toolbar, the error box and
// the widgets) in the input chain of ui_hooks.
#pragma once

// Sets ui_hooks.page_mouse_move, page_mouse_down, page_mouse_up and page_wheel.
void install_mouse_handlers();
