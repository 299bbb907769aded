// Writers of the earlier game's four image formats, the exact inverse of the
// readers in first_game_formats.h: generators of the default media set and
// the tests make their files with them. Each gives false (out empty) for a
// picture the readers would refuse.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/text/kv_types.h"

// One frame of a multi-frame file: width x height indices, rows top first.
struct first_game_frame {
  int32_t width = 0, height = 0;
  int32_t hot_x = 0, hot_y = 0;
  std::vector<uint8_t> pixels;
};

// Picture with its palette (blue, green, red; stored red first) and
// run-length packets: runs of three or more equal bytes repeat, the rest is
// literal.
bool encode_first_game_picture(const uint8_t* pixels, int32_t width, int32_t height,
                               const pallette3& palette, std::vector<uint8_t>& out);
// Plain image with its hot spot.
bool encode_first_game_image(const uint8_t* pixels, int32_t width, int32_t height, int32_t hot_x,
                             int32_t hot_y, std::vector<uint8_t>& out);
// Multi-frame sprite file: per row, skip runs over index 0 and copy runs of
// the rest.
bool encode_first_game_sprites(const std::vector<first_game_frame>& frames, std::vector<uint8_t>& out);
// Multi-frame shadow file: per row, runs of 0 and of shadow (any non-zero
// pixel).
bool encode_first_game_shadows(const std::vector<first_game_frame>& frames, std::vector<uint8_t>& out);
