// How the widget and input room reaches what the spine and the map view own
// without including them: the spine installs these procedures once at
// module initialisation (program_entry). Defaults are harmless: no sound, no
// command, a key shows itself, no pictures, no game record, an empty
// clipboard, no map under the pointer, and the later stages of each input
// handler (frame panel, dialog, page, map) drop their event.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontend/graphics/sprites.h"

struct gametyp;
struct menusrec;

struct ui_hooks_rec {
  void (*play_sound)(uint8_t id);
  void (*do_command)(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d);
  std::string (*lang_str)(const std::string& key);
  // Frame `frame` of GUI strip `strip`, and frame picture `index`; null when missing.
  ptypspr (*strip_frame)(int32_t strip, int32_t frame);
  ptypspr (*frame_sprite)(int32_t index);
  // The game record; null before the core started.
  gametyp* (*game)();
  menusrec* (*menus)();
  // The screen size and the last pointer position.
  void (*screen_size)(int32_t& w, int32_t& h);
  void (*set_pointer)(int32_t x, int32_t y);
  void (*pointer)(int32_t& x, int32_t& y);
  // The clipboard's text in Windows-1251; false when it cannot be read.
  bool (*clipboard_text)(std::string& text);
  // The map window's screen-to-cell tables for each axis and its scroll
  // offsets in map pixels; false while no map is shown.
  bool (*cell_tables)(std::span<const int32_t>& cols, std::span<const int32_t>& rows, int32_t& left,
                      int32_t& top);
  // Hides or shows the game frame.
  void (*toggle_fullmap)();
  // What a handler does once the toolbar, the error box and the widgets
  // have not taken the event.
  void (*page_key_up)(int32_t key, uint32_t flags);
  void (*page_key_down)(int32_t key, uint32_t flags);
  void (*page_mouse_move)(uint32_t flags, int32_t x, int32_t y);
  void (*page_mouse_up)(uint32_t flags, int32_t x, int32_t y);
  void (*page_mouse_down)(uint32_t flags, int32_t x, int32_t y);
  void (*page_wheel)(int32_t direction, uint32_t flags);
};

extern ui_hooks_rec ui_hooks;

// The names of the procedures still at their defaults, in table order.
std::vector<std::string> ui_hooks_at_default();
