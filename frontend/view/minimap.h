// The minimap: the whole map in a 112 x 112 picture, the map's minimap
// picture where the player sees, its darkened copy elsewhere, and a pixel
// per visible unit in its owner's colour.
#pragma once

#include "frontend/graphics/sprites.h"

constexpr int32_t minimap_side = 112;
extern typspr minimap_canvas;
// The map's minimap picture and its darkened copy (112 x 112 each), as the
// map graphics loader leaves them; null while no map is loaded.
extern const typspr* minimap_picture;
extern const typspr* minimap_dark;

void draw_minimap();
