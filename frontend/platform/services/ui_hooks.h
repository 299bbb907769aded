// How the widget and input room reaches what the display, the asset
// start-up and the map view own without including them, and the sound
// player its tests listen to: the spine installs these procedures once at
// module initialisation (program_entry, the ui room's own through
// install_ui_room_hooks). Each default is the core's (core/model/hooks.h):
// it writes "<name> not available" under "KVR" and gives the neutral result
// (nothing, false, 0, null, an empty text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/hooks.h"

struct ui_hooks_rec {
  // The sound module's player; the widget tests hear the sounds through it.
  void (*play_sound)(uint8_t id) = missing_hook<"play_sound", void>;
  // The clipboard's text in Windows-1251; false when it cannot be read.
  bool (*clipboard_text)(std::string& text) = missing_hook<"clipboard_text", bool>;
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
