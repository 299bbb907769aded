// Indexed PNG pictures for the media set: 8-bit palette images with the
// palette of the picture stored beside the pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/media/media_palette.h"

// One 8-bit picture: width x height palette indices, rows packed.
struct image8 {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> px;
};

image8 make_image8(int width, int height, uint8_t fill = 0);

// The PNG file bytes of the picture with the given palette (blue, green, red).
std::vector<uint8_t> png_encode(const image8& img, const palette_bgr& pal);

// Writes the bytes to path, creating its folders; throws on failure.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
void write_png(const std::string& path, const image8& img, const palette_bgr& pal);
