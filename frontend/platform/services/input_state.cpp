/*
 * Keeps the pointer, press and held-key state that outlives a single event, and routes program
 * events to the handlers in fe_hooks.
 */
#include "frontend/platform/services/input_state.h"

#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/program_events.h"

uint8_t touch_toolbar = 0;  // the start-up switches it on
uint32_t toolbar_flags = kf_lbutton;
uint8_t toolbar_press = 0;
uint8_t press_left = 0, press_right = 0, press_middle = 0;
uint8_t centre_pressed = 0;
uint8_t drag_box = 0;
int32_t drag_x = 0, drag_y = 0;
uint8_t drag_scrolled = 0;
int32_t press_x = 0, press_y = 0;
// Cell 0 could be a real cell, so -1 stands for none.
int32_t press_cell_x = -1, press_cell_y = -1;
int32_t cursor_cell_x = -1, cursor_cell_y = -1;
double click_clock = 0;
uint8_t cmd_menu_hover = 0;
uint8_t error_box_shown = 0;
uint8_t palette_placing = 0;
int32_t palette_type = 0;
uint8_t swallow_mouse_release = 0, swallow_key_release = 0;
uint8_t key_scroll_right = 0, key_scroll_left = 0, key_scroll_up = 0, key_scroll_down = 0;
uint8_t edge_scroll_right = 0, edge_scroll_left = 0, edge_scroll_up = 0, edge_scroll_down = 0;
uint8_t key_zoom_in = 0, key_zoom_out = 0;

void dispatch_input_event(int32_t kind, int32_t x, int32_t y, int32_t key, uint32_t flags) {
  // Events are dropped here, not queued: a release that arrives during loading reaches no handler
  // and leaves click_clock running.
  if (loading_active) return;
  switch (kind) {
    case ev_keyup: fe_hooks.KeyUp(key, flags); break;
    case ev_keydown: fe_hooks.kv_keydown(key, flags); break;
    case ev_mousemove: fe_hooks.MouseMove(flags, x, y); break;
    case ev_mouseup:
      fe_hooks.MouseUp(flags, x, y);
      // Cleared after the handler, so MouseUp can still read the time since the previous release;
      // cleared before, it would read 0 each time.
      click_clock = 0;
      break;
    case ev_mousedown:
      // Wheel steps arrive as presses with a flag, so they are sorted out before MouseDown can
      // take them for a button.
      if (flags & kf_wheelup) fe_hooks.MWheel(-1, flags);
      else if (flags & kf_wheeldown) fe_hooks.MWheel(1, flags);
      else fe_hooks.MouseDown(flags, x, y);
      break;
    default: break;
  }
}
