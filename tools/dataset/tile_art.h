// The pictures of a map: its 96 colours (palette entries 64..159) and its
// 64 x 64 tiles, drawn from the cell corners so that shores run on smoothly
// from tile to tile. Water is drawn in the entries the front end cycles
// (96..127), so it ripples on screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/dataset/map_layout.h"
#include "tools/media/media_palette.h"

constexpr int tile_side = 64;
constexpr int tile_pixels = tile_side * tile_side;

// Tile numbers: 0..80 the corner combinations (NW, NE, SW, SE levels in base
// 3, NW highest), 81..96 rock by the mask of rock neighbours (N 1, E 2, S 4,
// W 8), 97..102 land: with shrubs, stones or bare soil, then three more
// grains of plain land.
constexpr int corner_tiles = 81;
constexpr int rock_tile_first = 81;
constexpr int land_variant_first = 97;
constexpr int land_variants = 6;
constexpr int tile_count = land_variant_first + land_variants;

struct rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// 256 entries; 64..159 belong to the map, the rest is the game's own
// palette, which the front end's fog matching searches in this palette.
using map_palette = std::array<rgb, 256>;

// The colours of a climate ("temperate", "arid", "frost"); throws
// std::runtime_error for another name.
map_palette climate_palette(const std::string& climate);

// The pixels of every tile, tile after tile, each top row first.
std::vector<uint8_t> draw_tiles(uint32_t seed);

// Terrain class of each tile: 0 land, 1 water, 2 coast, 3 blocked.
std::vector<uint8_t> tile_classes();

// The tile of every cell of a layout, row by row.
std::vector<uint16_t> assign_tiles(const map_layout& m, uint32_t seed);

// The palette entry (64..159) nearest to the mean colour of each tile.
std::vector<uint8_t> tile_mean_colours(const std::vector<uint8_t>& tiles, const map_palette& p);
