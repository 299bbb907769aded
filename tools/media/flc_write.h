// FLC animations for the media set: every frame stored whole (byte-run
// packed), the palette once in the first frame.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/media/png_write.h"

// The file bytes of the frames (all of one size) shown `speed_ms` apart, in
// the given palette; throws std::invalid_argument on no frames, mixed sizes
// or sizes an FLC cannot hold.
std::vector<uint8_t> flc_file_bytes(const std::vector<image8>& frames, uint32_t speed_ms, const palette_bgr& pal);
