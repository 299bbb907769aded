/*
 * Holds the front end's single hook table and finds the entries nobody has replaced, by comparing
 * it with a freshly built one.
 */
#include "frontend/platform/services/frontend_hooks.h"

frontend_hooks_rec fe_hooks;

std::vector<std::string> frontend_hooks_at_default() {
  std::vector<std::string> names;
  // Generic because the entries have different pointer types; within one call both values share a
  // type, so the test compares addresses.
  auto check = [&](const char* name, auto now, auto start) {
    if (now == start) names.emplace_back(name);
  };
  const frontend_hooks_rec& h = fe_hooks;
  // Its member initialisers make this the reference copy of the defaults. A hook added to the
  // record needs its own check line below, or it is never reported.
  const frontend_hooks_rec d;
  check("resetgui_hook", h.resetgui_hook, d.resetgui_hook);
  check("savesetup_hook", h.savesetup_hook, d.savesetup_hook);
  check("freemaps_hook", h.freemaps_hook, d.freemaps_hook);
  check("clear_cell_tables", h.clear_cell_tables, d.clear_cell_tables);
  check("reset_map_choice", h.reset_map_choice, d.reset_map_choice);
  check("free_gui", h.free_gui, d.free_gui);
  check("bind_unit_graphics", h.bind_unit_graphics, d.bind_unit_graphics);
  check("draw_gui", h.draw_gui, d.draw_gui);
  check("PrepareScreen", h.PrepareScreen, d.PrepareScreen);
  check("close_game_dialog", h.close_game_dialog, d.close_game_dialog);
  check("KeyUp", h.KeyUp, d.KeyUp);
  check("kv_keydown", h.kv_keydown, d.kv_keydown);
  check("MouseMove", h.MouseMove, d.MouseMove);
  check("MouseUp", h.MouseUp, d.MouseUp);
  check("MouseDown", h.MouseDown, d.MouseDown);
  check("MWheel", h.MWheel, d.MWheel);
  check("enable_map_buttons", h.enable_map_buttons, d.enable_map_buttons);
  check("fit_to_desktop", h.fit_to_desktop, d.fit_to_desktop);
  check("close_display", h.close_display, d.close_display);
  return names;
}
