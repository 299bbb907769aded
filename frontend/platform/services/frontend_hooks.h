// The procedures of the rooms the spine drives but does not own: the widget,
// map-view and screen painters, the input handlers, and the start-up steps
// that load settings, language, layout and graphics assets. They are one
// table of procedure variables, like the core's hooks (core/model/hooks.h)
// and with the same defaults: each writes "<name> not available" under
// "KVR" and gives the neutral result (a painter draws nothing, a handler
// drops its event, a look-up finds nothing), except that LangStr gives the
// key itself, as the language module does before a language is loaded. The
// program's module initialisation (program_entry.h) sets the real ones
// once, and frontend_hooks_at_default names those still unset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/hooks.h"
#include "frontend/graphics/canvas_record.h"

using fe_step_proc = void (*)();
using fe_canvas_proc = void (*)(ptypspr canvas);
// A state painter: canvas, seconds since start, frame time.
using fe_state_painter_proc = void (*)(ptypspr canvas, double time, double dt);
using fe_framebase_proc = void (*)(ptypspr canvas, uint8_t show_fps);
// A painter that follows the pointer (screen position).
using fe_pointer_painter_proc = void (*)(ptypspr canvas, int32_t x, int32_t y);
using fe_key_proc = void (*)(int32_t key, uint32_t flags);
using fe_mouse_proc = void (*)(uint32_t flags, int32_t x, int32_t y);
// direction -1 up, 1 down.
using fe_wheel_proc = void (*)(int32_t direction, uint32_t flags);
using fe_dialog_proc = void (*)(int32_t dialog_id);
// sound -1 plays nothing, else that interface sound first.
using fe_sound_proc = void (*)(int32_t sound);
using fe_prepare_proc = void (*)(int32_t sound, int32_t page, int32_t code);
// Text in a text style at (x, y) (left edge, or centre for the centred form).
using fe_text_proc = void (*)(ptypspr canvas, int32_t x, int32_t y, const std::string& text, int32_t style);
// Text broken into lines ("&") inside the box (x1, y1)-(x2, y2).
using fe_text_box_proc = void (*)(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  const std::string& text, int32_t style);
// A sprite of an asset store by index; null when there is none.
using fe_sprite_proc = ptypspr (*)(int32_t index);
// Frame `frame` of GUI strip `strip`; null when there is none.
using fe_strip_frame_proc = ptypspr (*)(int32_t strip, int32_t frame);
// The screen rectangle of a layout element; false when the layout lacks it.
using fe_layout_box_proc = bool (*)(int32_t element, int32_t& x, int32_t& y, int32_t& w, int32_t& h);
using fe_lang_proc = std::string (*)(const std::string& key);
using fe_flag_proc = void (*)(bool on);
using fe_fit_proc = void (*)(uint8_t full, int32_t& w, int32_t& h);

// Layout elements the spine asks for.
enum : int32_t { layout_fps_box = 0, layout_udc_box = 1 };

// The default of LangStr: reports itself, then gives the key.
std::string lang_key_itself(const std::string& key);

struct frontend_hooks_rec {
  // Start-up, in InitVKE and InitLoad order.
  fe_step_proc DefaultSetup = missing_hook<"DefaultSetup", void>;
  fe_step_proc VKE_LoadSetup = missing_hook<"VKE_LoadSetup", void>;
  fe_step_proc VKE_Loadlang = missing_hook<"VKE_Loadlang", void>;
  fe_step_proc LoadInt = missing_hook<"LoadInt", void>;
  fe_step_proc InitGraph = missing_hook<"InitGraph", void>;
  fe_step_proc VKE_GetMaps = missing_hook<"VKE_GetMaps", void>;
  fe_step_proc InitInt = missing_hook<"InitInt", void>;
  // Named hooks of the start-up, the settings and the map graphics.
  fe_step_proc resetgui_hook = missing_hook<"resetgui_hook", void>;
  fe_step_proc savesetup_hook = missing_hook<"savesetup_hook", void>;
  fe_step_proc freemaps_hook = missing_hook<"freemaps_hook", void>;
  // Leaving a game: the per-cell tile offsets and resource overlay emptied,
  // and the map chosen on the new game page back to the first.
  fe_step_proc clear_cell_tables = missing_hook<"clear_cell_tables", void>;
  fe_step_proc reset_map_choice = missing_hook<"reset_map_choice", void>;
  // Shutdown.
  fe_step_proc free_unit_graphics = missing_hook<"free_unit_graphics", void>;
  fe_step_proc free_gui = missing_hook<"free_gui", void>;
  fe_step_proc free_graphics = missing_hook<"free_graphics", void>;
  // The core reports every in-game dialog change here.
  fe_dialog_proc ScreenChanged = missing_hook<"ScreenChanged", void>;
  // Frame.
  fe_step_proc cycle_palette = missing_hook<"cycle_palette", void>;
  fe_step_proc invalidate_gui = missing_hook<"invalidate_gui", void>;
  fe_state_painter_proc DrawGameState = missing_hook<"DrawGameState", void>;
  // Steps and painters of the in-game painter that other rooms provide.
  fe_step_proc bind_unit_graphics = missing_hook<"bind_unit_graphics", void>;
  fe_canvas_proc draw_units = missing_hook<"draw_units", void>;
  fe_canvas_proc DrawGameMnu = missing_hook<"DrawGameMnu", void>;
  fe_framebase_proc Draw_Framebase = missing_hook<"Draw_Framebase", void>;
  fe_canvas_proc DrawFramemnu = missing_hook<"DrawFramemnu", void>;
  fe_canvas_proc draw_gui = missing_hook<"draw_gui", void>;
  fe_canvas_proc draw_etmnu = missing_hook<"draw_etmnu", void>;
  fe_pointer_painter_proc Draw_Framedyn = missing_hook<"Draw_Framedyn", void>;
  fe_canvas_proc draw_loading_box = missing_hook<"draw_loading_box", void>;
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
  // Text, assets, layout and language.
  fe_text_proc GuiText = missing_hook<"GuiText", void>;
  fe_text_proc DrawTextStyleCentered = missing_hook<"DrawTextStyleCentered", void>;
  fe_text_box_proc DrawTextBoxStyle = missing_hook<"DrawTextBoxStyle", void>;
  fe_sprite_proc cursor_sprite = missing_hook<"cursor_sprite", ptypspr>;
  fe_sprite_proc frame_sprite = missing_hook<"frame_sprite", ptypspr>;
  fe_strip_frame_proc strip_frame = missing_hook<"strip_frame", ptypspr>;
  fe_layout_box_proc layout_box = missing_hook<"layout_box", bool>;
  fe_lang_proc LangStr = lang_key_itself;
  // The map buttons of the game frame, shown with the frame.
  fe_flag_proc enable_map_buttons = missing_hook<"enable_map_buttons", void>;
  // The display: a window size fitted to the desktop, and closing it.
  fe_fit_proc fit_to_desktop = missing_hook<"fit_to_desktop", void>;
  fe_step_proc close_display = missing_hook<"close_display", void>;
};

extern frontend_hooks_rec fe_hooks;

// The names of the procedures still at their defaults, in table order.
std::vector<std::string> frontend_hooks_at_default();
