// Sprites, sets and short animations from PNG, PCX or BMP files through the
// image registry. Colours are brought into game_palette: an indexed image is
// remapped from its own palette, a true-colour one quantised (magenta is the
// colour key). A missing or undecodable file is no error: sprite loaders
// return nil, set and animation loaders mark the record not loaded.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/codecs/flc.h"
#include "foundation/text/kv_types.h"
#include "frontend/graphics/sprites.h"

// An indexed image with its indices as stored; reload_mode 4.
ptypspr LoadSprite8(const std::string& path);
// As LoadSprite8, also handing back the image's palette; hot spot (0, 0).
ptypspr LoadSprite8Pal(const std::string& path, pallette3& pal);
// Remapped or quantised into game_palette; reload_mode 6.
ptypspr LoadSpriteRemap(const std::string& path);
// The image cut into frames stacked top to bottom (frame_count 0: by the
// image's aspect), each tile-scaled.
void LoadSpriteStrip(const std::string& path, ptypuspr set, int32_t tile_size, int32_t frame_count);
// The image cut into the frames of a short animation (1, 8 or 16 by aspect).
void LoadStripAnim(const std::string& path, shortvid8typ& anim);

// The most the program reads of an animation: the saved-games animation
// plays inside its 640 x 480 page, a unit's video inside the unit view and
// the gallery's cells; more frames or larger ones are never decoded.
constexpr int32_t anim_frame_limit = 64;
constexpr flc_limits saveload_anim_limits{anim_frame_limit, 640, 480};
constexpr flc_limits unit_video_limits{anim_frame_limit, 320, 240};
// An FLC animation read within the limits, its frames mapped from its own
// palette (red, green, blue) into game_palette.
void LoadFlcAnim(const std::string& path, const flc_limits& limits, shortvid8typ& anim);

// Frames of a strip w x h: the count and height of each; a given count n > 0
// gives h div n rows each. anim: without the 4- and 32-frame rules.
struct strip_cut {
  int32_t frames = 0;
  int32_t frame_height = 0;
};
strip_cut strip_frames(int32_t w, int32_t h, int32_t given, bool anim);
