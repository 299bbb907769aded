// The front end's graphics of maps: for the map pickers a 112 x 112 minimap,
// its grey copy and the palette of every listed map; for the map in play the
// tile strip and its darkened copy, the minimap and its darkened copy, the
// map's 96 colours (entries 64..159) and every cell's tile offset. The texts
// of the list come from the core's map list, handed in by the spine.
// Rules of this module:
// - File names from a map description must stay inside their folder; one
//   that does not counts as a missing file.
// - A load checks everything before it changes anything: a refused load
//   leaves the previous map's palette, strips and offsets as they were.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/kv_types.h"
#include "frontend/graphics/sprites.h"

constexpr int32_t map_gfx_side_max = 32767;  // the core's own limit
constexpr int32_t map_default_side = 112;
constexpr int32_t map_colours_first = 64;
constexpr int32_t map_colours_last = 159;

struct map_pal {
  pallette3 c;
};

extern int32_t map_count;
extern std::vector<std::string> map_names, map_dirs, map_cfgs, map_infos;
extern std::vector<map_pal> map_palettes;
extern std::vector<ptypspr> map_minimaps;       // null when the minimap is missing
extern std::vector<ptypspr> map_minimaps_grey;

// 0 tile strip, 1 minimap 112 x 112, 2 darkened minimap, 3 darkened strip.
extern std::array<ptypspr, 4> map_gfx;
extern pallette3 map_palette;
extern std::vector<int32_t> cell_tile_ofs;  // x + y * width: tile index * tile_size^2
extern int32_t map_tile_count;              // tiles in the loaded strip

// Frees the list's pictures and sizes every list to n empty entries.
void map_list_reset(int32_t n);
// Fills entry i from the core's four texts and loads its minimap. False
// when the minimap named by the description is missing: path gets it.
bool map_list_load_entry(int32_t i, const std::array<std::string, 4>& texts, std::string& path);
// Frees the pictures of every list entry.
void free_map_list_pictures();
// Copies entries 64..159 of map_palettes[bank] into game_palette; a bank
// outside the list changes nothing.
void set_map_palette(int32_t bank);
// The first entry whose name equals name, both lowered and trimmed; -1.
int32_t find_map_by_name(const std::string& name);

enum class map_load_status { ok, bad_index, no_description, files_missing, bad_size };

struct map_load_result {
  map_load_status status = map_load_status::bad_index;
  std::string missing;  // files_missing: the missing paths, ", " before each but the map file
  int32_t width = 0, height = 0;
};

// Loads map index's graphics. maps_folder is the maps folder setting;
// core_w and core_h the size the core holds (0 when it holds none): a
// description of another size is refused (bad_size), as is one outside
// 1..map_gfx_side_max.
map_load_result load_map_graphics(int32_t index, const std::string& maps_folder, int32_t tile_size,
                                  int32_t core_w, int32_t core_h);
// Frees the four sprites of map_gfx.
void free_map_graphics();
