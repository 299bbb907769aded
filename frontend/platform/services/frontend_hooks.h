// The procedures a lower room calls in a higher one, or ui and view in each
// other: the named hooks of the start-up, the settings and the map graphics,
// what leaving a game and the shutdown free, the input handlers, the
// painters and page preparation view asks of ui, and the display's window
// fit and close. They are one table of procedure variables, like the core's
// hooks (core/model/hooks.h) and with the same defaults: each writes
// "<name> not available" under "KVR" and gives the neutral result (a painter
// draws nothing, a handler drops its event). The program's module
// initialisation (program_entry.h) sets the real ones once, and
// frontend_hooks_at_default names those still unset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/hooks.h"
#include "frontend/graphics/canvas_record.h"

using fe_step_proc = void (*)();
using fe_canvas_proc = void (*)(ptypspr canvas);
using fe_key_proc = void (*)(int32_t key, uint32_t flags);
using fe_mouse_proc = void (*)(uint32_t flags, int32_t x, int32_t y);
// direction -1 up, 1 down.
using fe_wheel_proc = void (*)(int32_t direction, uint32_t flags);
// sound -1 plays nothing, else that interface sound first.
using fe_sound_proc = void (*)(int32_t sound);
using fe_prepare_proc = void (*)(int32_t sound, int32_t page, int32_t code);
using fe_flag_proc = void (*)(bool on);
using fe_fit_proc = void (*)(uint8_t full, int32_t& w, int32_t& h);

struct frontend_hooks_rec {
  // Named hooks of the start-up, the settings and the map graphics.
  fe_step_proc resetgui_hook = missing_hook<"resetgui_hook", void>;
  fe_step_proc savesetup_hook = missing_hook<"savesetup_hook", void>;
  fe_step_proc freemaps_hook = missing_hook<"freemaps_hook", void>;
  // Leaving a game: the per-cell tile offsets and resource overlay emptied,
  // and the map chosen on the new game page back to the first.
  fe_step_proc clear_cell_tables = missing_hook<"clear_cell_tables", void>;
  fe_step_proc reset_map_choice = missing_hook<"reset_map_choice", void>;
  // Shutdown.
  fe_step_proc free_gui = missing_hook<"free_gui", void>;
  // What the in-game painter asks of the spine and of ui.
  fe_step_proc bind_unit_graphics = missing_hook<"bind_unit_graphics", void>;
  fe_canvas_proc draw_gui = missing_hook<"draw_gui", void>;
  fe_prepare_proc PrepareScreen = missing_hook<"PrepareScreen", void>;
  // Closes the in-game dialog in force (its painter found nothing to show).
  fe_sound_proc close_game_dialog = missing_hook<"close_game_dialog", void>;
  // Input.
  fe_key_proc KeyUp = missing_hook<"KeyUp", void>;
  fe_key_proc kv_keydown = missing_hook<"kv_keydown", void>;
  fe_mouse_proc MouseMove = missing_hook<"MouseMove", void>;
  fe_mouse_proc MouseUp = missing_hook<"MouseUp", void>;
  fe_mouse_proc MouseDown = missing_hook<"MouseDown", void>;
  fe_wheel_proc MWheel = missing_hook<"MWheel", void>;
  // The map buttons of the game frame, shown with the frame.
  fe_flag_proc enable_map_buttons = missing_hook<"enable_map_buttons", void>;
  // The display: a window size fitted to the desktop, and closing it.
  fe_fit_proc fit_to_desktop = missing_hook<"fit_to_desktop", void>;
  fe_step_proc close_display = missing_hook<"close_display", void>;
};

extern frontend_hooks_rec fe_hooks;

// The names of the procedures still at their defaults, in table order.
std::vector<std::string> frontend_hooks_at_default();
