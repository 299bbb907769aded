// Canvas bytes into the window's 32-bit pixels through the palette. Where the
// processor has 64-byte byte permutes the look-up takes 64 pixels at a time:
// a frame whose palette changed converts the whole screen, and a scalar
// look-up per pixel was most of such a frame's time.
#pragma once

#include <cstddef>
#include <cstdint>

// The window's pixel of each canvas byte, and the same split into its four
// bytes (planes[b][i] is byte b of table[i]), which the wide path looks up.
struct pixel_lookup {
  uint32_t table[256];
  uint8_t planes[4][256];
};

// Sets the pixel of canvas byte i.
void set_lookup_pixel(pixel_lookup& l, int i, uint32_t pixel);

// n bytes of src into n pixels of dst; with keep, the bytes are also copied
// there.
void convert_pixels(const pixel_lookup& l, const uint8_t* src, uint32_t* dst, uint8_t* keep, size_t n);
