// Readers of the earlier game's four image formats, all little-endian 8-bit
// palette indices: a picture with its own palette and run-length coding, a
// plain image, and multi-frame sprite and shadow files. Each validates the
// whole file strictly and fails (false, nothing allocated for the caller)
// on any fault; none logs. Pixel buffers handed out are std::malloc'ed and
// owned by the caller. Sizes are 1..640 x 1..480, hot spots within +-640,
// +-480; sizes are checked before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/text/kv_types.h"
#include "frontend/graphics/sprites.h"

constexpr int32_t first_game_max_width = 640;
constexpr int32_t first_game_max_height = 480;
constexpr size_t first_game_picture_header = 776;  // 4 unread, size, 768 palette bytes
constexpr size_t first_game_image_header = 8;
constexpr int32_t first_game_sprite_kind = 0;
constexpr int32_t first_game_shadow_kind = 3;

// The picture's pixels and its palette, reordered to blue, green, red.
bool decode_first_game_picture(const uint8_t* data, size_t size, int32_t& width, int32_t& height,
                               uint8_t*& pixels, pallette3& palette);
// The plain image's pixels (its hot spot is checked, not returned).
bool decode_first_game_image(const uint8_t* data, size_t size, int32_t& width, int32_t& height,
                             uint8_t*& pixels);
// The frames of a multi-frame file into set (emptied first): kind 0 sprite
// runs, kind 3 shadow runs of 0 and 1. The set gets the file's frame count;
// on a fault the frames before the faulty one stay decoded.
bool decode_first_game_frames(const uint8_t* data, size_t size, int32_t kind, typuspr& set);

// The same for files of the virtual file system; false for a missing file.
bool ReadFirstGamePicture(const std::string& path, int32_t& width, int32_t& height,
                          uint8_t*& pixels, pallette3& palette);
bool ReadFirstGameImage(const std::string& path, int32_t& width, int32_t& height, uint8_t*& pixels);
bool ReadFirstGameSprites(const std::string& path, typuspr& set);
bool ReadFirstGameShadows(const std::string& path, typuspr& set);
