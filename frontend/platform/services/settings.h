// The front-end settings: display, graphics options, folders, debug switches,
// pointer and zoom behaviour and the language. They live as the text block
// "vke" of the core's main configuration: DefaultSetup, then VKE_LoadSetup at
// start-up; the options page edits the variables; VKE_SaveSetup hands the
// block back to the core, which writes it into the file at its shutdown.
// The settings of other modules (screen size, FPS_Limit, show_fps, runcnt)
// stay declared with their modules and are read and written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct grpcfgtyp {
  std::string UnitGraphSet = "korvanoriginal";
  std::string language = "rus";
  std::string Interface = "default";
  uint8_t fog_of_war = 1;
  uint8_t unit_shadows = 1;
  uint8_t edge_scrolling = 0;
  uint8_t system_cursor = 1;  // "Мышь": the platform's own pointer is shown
  uint8_t minimap_control = 0;
};

// The smallest screen the pages fit on: a smaller size read from the
// settings falls back to the default.
constexpr int32_t min_screen_width = 640, min_screen_height = 480;

extern grpcfgtyp grpcfg;
extern int32_t window_x, window_y;  // -1: not set
extern uint8_t vke_checkres;        // kept for the options page only
extern uint8_t mapedge;
extern uint8_t ut_circle;  // range and scan circles of the selected unit
extern uint8_t ut_square;  // outline marks of its targets
extern uint8_t ut_offset;  // unit-info marks at the unit (0) or the target (1)
extern uint8_t sound_on, music_on;
extern uint8_t mem_short;  // fewer pictures are loaded and shown
extern uint8_t all_scale;  // tile size 32
extern uint8_t up_scale;   // tile size 128 unless all_scale
extern uint8_t center_zoom;  // zooming keeps the point under the pointer
extern float zoom_speed;     // zoom step factor of the wheel
extern uint8_t see_all;      // no key: every cell shown as seen
extern uint8_t map_background;  // no key: colour of the map view outside the map
// Folders below "/kvrruntime/".
extern std::string path_graph, path_maps, path_lingvo, path_int, path_sound, path_flic, path_music,
    path_units, path_unitsgrp;

// Every setting (and those without key) to its default.
void DefaultSetup();
// Fills the settings from the block "vke" when the core has one. Names and
// folders that would leave their folder keep their defaults. Afterwards the
// requested screen size is cut to the desktop (DesktopSize) and FPS_Limit is
// at least 1.
void VKE_LoadSetup();
// Hands the block, CR LF lines, to the core as "vke".
void VKE_SaveSetup();
// Appends text and CR LF to block.
void AppendSetupLine(std::string& block, std::string_view text);
// False for a name or folder taken from settings that would leave the folder
// it is put in: empty, starting with "/" or "\", or with a ".." component.
bool setting_name_stays_inside(std::string_view name);
