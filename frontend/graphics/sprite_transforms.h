// Whole-sprite transforms: tile-size scaling, shrinking a set, resizing to a
// target size, fitting into a 112x112 portrait, a grey copy and darkening by
// fog. Each works only on a loaded sprite with pixels and does nothing (nil)
// otherwise; a failed allocation is reported through the graphics guard.
#pragma once

#include <cstdint>

#include "foundation/text/kv_types.h"
#include "frontend/graphics/sprites.h"

constexpr int32_t portrait_size = 112;

// 32 halves the sprite, 128 doubles it; any other size leaves it as stored.
void ScaleSpriteToTile(ptypspr spr, int32_t tile_size);
// Mode 1 halves every frame, mode 2 quarters it, others change nothing.
void ShrinkSpriteSet(ptypuspr set, int32_t mode);
// Nearest-neighbour resize to exactly width x height, remembered as the
// target size that a reload repeats. Target pixels whose source lies past
// the buffer stay 0.
void ResizeSprite(ptypspr spr, int32_t width, int32_t height);
// A new 112x112 sprite holding the picture reduced to fit and centred (never
// enlarged); the sprite itself when it already is 112x112. free_source frees
// the source record when a new sprite was made.
ptypspr FitSprite112(ptypspr spr, bool free_source);
// A new 112x112 sprite of the nearest grey of every pixel in pal; rebuilds
// colour table 10 as the grey table. free_pixels frees the source's pixels.
ptypspr MakeGreyCopy112(ptypspr spr, const crgb* pal, bool free_pixels);
// Darkens the first width x height pixels in place by fog_density within pal.
void DarkenByFog(ptypspr spr, int32_t width, int32_t height, const crgb* pal);
