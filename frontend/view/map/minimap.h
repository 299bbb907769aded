// The minimap: the whole map in a 112 x 112 picture, the map's minimap
// picture where the player sees, its darkened copy elsewhere, and a pixel
// per visible unit in its owner's colour.
#pragma once

#include <cstdint>

constexpr int32_t minimap_side = 112;

void draw_minimap();
