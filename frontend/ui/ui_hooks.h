// How the widget and input room reaches what the spine and the map view own
// without including them: the spine installs these procedures once at
// module initialisation (program_entry). Defaults are harmless: no sound, a
// key shows itself, no pictures, no game record, an empty clipboard, no map
// under the pointer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontend/graphics/sprites.h"

struct gametyp;
struct kv_sysrec;
struct menusrec;
struct typunits;

struct ui_hooks_rec {
  void (*play_sound)(uint8_t id);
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
  // A map click for the core (cells, press cells, the click's flag byte).
  void (*mouse_event)(int32_t x, int32_t y, int32_t press_x, int32_t press_y, uint8_t flags);
  // The map view: centre (map pixels; a cell c as -(c + 1)), the zoom slider
  // (0..1, kept around the screen point (sx, sy) unless it is -1), whether
  // the game frame is shown, and the tile size in pixels.
  void (*center_view)(double x, double y);
  double (*zoom_to_slider)(double zoom);
  void (*set_zoom_slider)(double pos, int32_t sx, int32_t sy);
  bool (*frame_shown)();
  int32_t (*tile_size)();
  // The pointer settings: edge scrolling, map orders through the minimap,
  // the wheel's zoom speed.
  void (*pointer_settings)(uint8_t& edge_scroll, uint8_t& minimap_orders, float& zoom_speed);
  // The screen edges the pointer touches; the in-game painter scrolls there.
  void (*set_edge_scroll)(uint8_t left, uint8_t up, uint8_t right, uint8_t down);
  // The core's unit property test; the core's system record, null before start.
  bool (*unit_prop)(const typunits& unit, int32_t property);
  kv_sysrec* (*sysrec)();
};

extern ui_hooks_rec ui_hooks;

// The names of the procedures still at their defaults, in table order.
std::vector<std::string> ui_hooks_at_default();
