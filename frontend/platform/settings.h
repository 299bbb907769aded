// The front-end settings that the spine reads at start-up and every frame,
// at their defaults until the settings block "vke" is loaded into them.
#pragma once

#include <cstdint>
#include <string>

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

extern grpcfgtyp grpcfg;
extern int32_t window_x, window_y;  // -1: not set
extern uint8_t mapedge;
extern uint8_t all_scale;  // tile size 32
extern uint8_t up_scale;   // tile size 128 unless all_scale
// Folders under the runtime root ("Пути"), and the memory-saving mode.
extern std::string path_graph, path_maps, path_int, path_flic, path_units;
extern std::string path_unitsgrp;  // never stored
extern uint8_t mem_short;
