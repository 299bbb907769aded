// BMP reader for the image registry (registered third) and the 8-bit writer
// of screenshots and crash pictures. Reads uncompressed files with the 40-byte
// information header at 1, 4, 8, 24 and 32 bits, bottom row first (a negative,
// top-down height is refused); the pixel data is taken right after the colour
// table, whose size comes from the colours-used field (0: the full table of
// the depth). Palette indices beyond the colour table draw black.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/codecs/image_registry.h"

// Registers BMP with the image registry (third).
void bmp_init();

// At least 54 bytes, type "BM", 1, 4, 8, 24 or 32 bits per pixel.
grfmt_probe_memory bmp_probe_memory;
// The same with 1, 4 or 8 bits per pixel.
grfmt_probe_memory bmp_probe_memory_paletted;

// Decodes to blue, green, red, alpha pixels (1 bit: black and white whatever
// the table; 32 bits keep the stored alpha and ignore the key). nil for an
// unsupported file or one whose pixel data is shorter than its rows need.
// Width, height and pixels are 0/nil first. `extra` is unused.
grfmt_decode_rgba bmp_decode_memory_rgba;
// Decodes a 1-, 4- or 8-bit file to indices and copies its colour table as
// stored (at most 1,024 bytes) into the caller's palette. use_key, opaque, key
// and extra are unused.
grfmt_decode_indexed bmp_decode_memory_indexed;

// Builds an 8-bit file of width x height indices with the 256-entry palette
// (1,024 bytes). flip_rows: the caller's rows are top row first; swap_rb: the
// palette entries are red, green, blue, x. False (out empty) for a size the
// decoders would refuse or a missing buffer.
bool bmp_encode8(const uint8_t* pixels, int32_t width, int32_t height, bool flip_rows,
                 bool swap_rb, const uint8_t* palette, std::vector<uint8_t>& out);

// Writes bmp_encode8's file through the VFS (created or emptied). False when
// the picture is refused, the file cannot be created or not all of it is
// written.
bool bmp_write8(const std::string& name, const uint8_t* pixels, int32_t width, int32_t height,
                bool flip_rows, bool swap_rb, const uint8_t* palette);
