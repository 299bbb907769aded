// The largest picture each use can need. A load made through load_within
// holds the image registry to its bound, so that a larger picture is refused
// from its header, before anything of its size is allocated; the sprite
// loaders then name it in the log (registry_loaders.h).
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/codecs/image_registry.h"
#include "frontend/graphics/sprites.h"

// Map art is drawn for cells of 64 pixels; a unit covers at most 2 x 2
// cells, and its frames may reach a cell past them on every side.
constexpr int64_t map_frame_max = 4 * 64;
// The aspect rule cuts a strip into at most 32 frames.
constexpr int64_t strip_frames_max = 32;
// Strips of map art: paths, tracks, icons, a unit's frames, shadows, icons.
constexpr image_bound map_strip_bound{map_frame_max, strip_frames_max * map_frame_max};
// A unit's video as a strip: at most 16 frames, each no larger than the
// video's FLC form may be.
constexpr image_bound video_strip_bound{320, 16 * 240};
// A unit's pictures are drawn in dialogs laid out in 640 x 480.
constexpr image_bound dialog_picture_bound{640, 480};
// A minimap is shown fitted into 112 x 112; one pixel per cell of a map of
// 1024 cells a side is far more than that needs.
constexpr image_bound minimap_bound{1024, 1024};
// A font picture: a line of all 256 glyphs at the most a glyph may measure
// (32 pixels wide, 255 high).
constexpr image_bound font_picture_bound{256 * 32, 256};
// A theme's resource sheet: 16 x 4 cells of the largest tile size, 128.
constexpr image_bound resource_sheet_bound{16 * 128, 4 * 128};

// What is drawn on the screen (frames, cursors, the pages' pictures): the
// screen, never less than the 2048 x 2048 the frame's edge pieces are made
// for, as the screen may grow later without the pictures being read again;
// a strip of `frames` such pictures stacked.
image_bound screen_bound(const typspr* screen, int64_t frames = 1);

// Runs load with the registry held to bound and gives its result; the
// bound before comes back afterwards, also when load raises.
template <class F>
decltype(auto) load_within(const image_bound& bound, F&& load) {
  struct restore {
    image_bound kept;
    ~restore() { image_set_bound(kept); }
  } const back{image_set_bound(bound)};
  return std::forward<F>(load)();
}
