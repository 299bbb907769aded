// Contact sheets: many pictures laid out on one large picture for people to
// look at (not part of the media set).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/media/png_write.h"

struct sheet {
  image8 img;
  int x = 0, y = 0, row_height = 0;
};

sheet make_sheet(int width, int height, uint8_t background);
// Places a picture at the next free spot, starting a new row when needed;
// index 0 pixels let the background show. A colour map replaces indices.
void sheet_place(sheet& s, const image8& pic, const std::vector<uint8_t>* colour_map = nullptr);
void sheet_newline(sheet& s);
// The picture with its shadow (darkened background) below it.
image8 with_shadow(const image8& body, const image8& shadow, uint8_t shadow_index);
// A colour map that paints the player ramp in the given colour.
std::vector<uint8_t> player_colour_map(int r, int g, int b);
