// How the widget and input room and the shared room under it reach what the
// spine and the map view own without including them: the spine installs
// these procedures once at module initialisation (program_entry, the ui
// room's own through install_ui_room_hooks). Each default is the core's
// (core/model/hooks.h): it writes "<name> not available" under "KVR" and
// gives the neutral result (nothing, false, 0, null, an empty text).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/model/hooks.h"
#include "frontend/graphics/canvas_record.h"

struct kv_sysrec;
struct typunits;

struct ui_hooks_rec {
  void (*play_sound)(uint8_t id) = missing_hook<"play_sound", void>;
  std::string (*lang_str)(const std::string& key) = missing_hook<"lang_str", std::string>;
  // Frame `frame` of GUI strip `strip`, and frame picture `index`; null when missing.
  ptypspr (*strip_frame)(int32_t strip, int32_t frame) = missing_hook<"strip_frame", ptypspr>;
  ptypspr (*frame_sprite)(int32_t index) = missing_hook<"frame_sprite", ptypspr>;
  // The clipboard's text in Windows-1251; false when it cannot be read.
  bool (*clipboard_text)(std::string& text) = missing_hook<"clipboard_text", bool>;
  // The map window's screen-to-cell tables for each axis and its scroll
  // offsets in map pixels; false while no map is shown.
  bool (*cell_tables)(std::span<const int32_t>& cols, std::span<const int32_t>& rows, int32_t& left,
                      int32_t& top) = missing_hook<"cell_tables", bool>;
  // Hides or shows the game frame.
  void (*toggle_fullmap)() = missing_hook<"toggle_fullmap", void>;
  // A map click for the core (cells, press cells, the click's flag byte).
  void (*mouse_event)(int32_t x, int32_t y, int32_t press_x, int32_t press_y, uint8_t flags) = missing_hook<"mouse_event", void>;
  // The map view: centre (map pixels; a cell c as -(c + 1)), the zoom slider
  // (0..1, kept around the screen point (sx, sy) unless it is -1).
  void (*center_view)(double x, double y) = missing_hook<"center_view", void>;
  double (*zoom_to_slider)(double zoom) = missing_hook<"zoom_to_slider", double>;
  void (*set_zoom_slider)(double pos, int32_t sx, int32_t sy) = missing_hook<"set_zoom_slider", void>;
  // The screen edges the pointer touches; the in-game painter scrolls there.
  void (*set_edge_scroll)(uint8_t left, uint8_t up, uint8_t right, uint8_t down) = missing_hook<"set_edge_scroll", void>;
  // The core's unit property test; the core's system record, null before start.
  bool (*unit_prop)(const typunits& unit, int32_t property) = missing_hook<"unit_prop", bool>;
  kv_sysrec* (*sysrec)() = missing_hook<"sysrec", kv_sysrec*>;
  // The display: the desktop size (800 x 600 when it reports none), and the
  // pending events handed on without presenting a frame.
  void (*desktop_size)(int32_t& w, int32_t& h) = missing_hook<"desktop_size", void>;
  void (*poll_events)() = missing_hook<"poll_events", void>;
  // The asset start-up: a map of the list by index or by name (false when
  // it cannot be loaded), and the unit graphics with the purchase list.
  bool (*load_map)(int32_t index) = missing_hook<"load_map", bool>;
  bool (*load_map_by_name)(const std::string& name) = missing_hook<"load_map_by_name", bool>;
  void (*load_unit_db)() = missing_hook<"load_unit_db", void>;
  // The map view: the resource markers per cell, and the units a report
  // page lists (the player's own, or the enemies' it sees).
  void (*calc_res_overlay)() = missing_hook<"calc_res_overlay", void>;
  std::vector<int32_t> (*report_units)(bool enemy) = missing_hook<"report_units", std::vector<int32_t>>;
};

extern ui_hooks_rec ui_hooks;

// The names of the procedures still at their defaults, in table order.
std::vector<std::string> ui_hooks_at_default();
