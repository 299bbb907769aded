// The procedures of the rooms the spine drives but does not own: the widget,
// map-view and screen painters, the input handlers, and the start-up steps
// that load settings, language, layout and graphics assets. They are one
// table of procedure variables, like the core's hooks: each starts at a
// harmless default, the program's module initialisation (program_entry.h)
// sets the real ones once, and frontend_hooks_at_default names those still
// unset.
// Defaults: a painter draws nothing (a state then shows only what the spine
// itself draws), a handler drops its event, a step does nothing, a look-up
// finds nothing (no sprite, no layout box) and LangStr gives the key itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/graphics/sprites.h"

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

// Layout elements the spine asks for.
enum : int32_t { layout_fps_box = 0, layout_udc_box = 1 };

struct frontend_hooks_rec {
  // Start-up, in InitVKE and InitLoad order.
  fe_step_proc DefaultSetup;
  fe_step_proc VKE_LoadSetup;
  fe_step_proc VKE_Loadlang;
  fe_step_proc LoadInt;
  fe_step_proc InitGraph;
  fe_step_proc VKE_GetMaps;
  fe_step_proc InitInt;
  // Named hooks of the start-up, the settings and the map graphics.
  fe_step_proc resetgui_hook;
  fe_step_proc savesetup_hook;
  fe_step_proc freemaps_hook;
  // Leaving a game: the per-cell tile offsets and resource overlay emptied,
  // and the map chosen on the new game page back to the first.
  fe_step_proc clear_cell_tables;
  fe_step_proc reset_map_choice;
  // Shutdown.
  fe_step_proc free_unit_graphics;
  fe_step_proc free_gui;
  fe_step_proc free_graphics;
  // The core reports every in-game dialog change here.
  fe_dialog_proc ScreenChanged;
  // Frame.
  fe_step_proc cycle_palette;
  fe_step_proc invalidate_gui;
  fe_state_painter_proc DrawGameState;
  // Steps and painters of the in-game painter that other rooms provide.
  fe_step_proc bind_unit_graphics;
  fe_step_proc DoShSnd;
  fe_canvas_proc draw_units;
  fe_canvas_proc DrawGameMnu;
  fe_framebase_proc Draw_Framebase;
  fe_canvas_proc DrawFramemnu;
  fe_canvas_proc draw_gui;
  fe_canvas_proc draw_etmnu;
  fe_pointer_painter_proc Draw_Framedyn;
  fe_canvas_proc draw_loading_box;
  fe_prepare_proc PrepareScreen;
  // Input.
  fe_key_proc KeyUp;
  fe_key_proc kv_keydown;
  fe_mouse_proc MouseMove;
  fe_mouse_proc MouseUp;
  fe_mouse_proc MouseDown;
  fe_wheel_proc MWheel;
  // Text, assets, layout and language.
  fe_text_proc GuiText;
  fe_text_proc DrawTextStyleCentered;
  fe_text_box_proc DrawTextBoxStyle;
  fe_sprite_proc cursor_sprite;
  fe_sprite_proc frame_sprite;
  fe_strip_frame_proc strip_frame;
  fe_layout_box_proc layout_box;
  fe_lang_proc LangStr;
};

extern frontend_hooks_rec fe_hooks;

// The names of the procedures still at their defaults, in table order.
std::vector<std::string> frontend_hooks_at_default();
