// The files of one generated map in the maps folder: <name>.cfg, its tile
// map, passage, tile pictures and minimap, and <name>.txt with its texts.
#pragma once

#include <string>

#include "tools/dataset/source_blocks.h"

// Draws the map of one block of dataset/maps.txt into maps_dir. Throws
// std::runtime_error on a malformed block or a map without its landings.
void write_map(const source_block& b, const std::string& maps_dir);
