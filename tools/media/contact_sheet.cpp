/*
 * Keeps a cursor in the sheet that moves right past each placed picture and drops below the
 * tallest one of the row when the next does not fit. The gap between pictures is 4 pixels.
 */
#include "tools/media/contact_sheet.h"

#include <algorithm>

#include "tools/media/media_palette.h"

sheet make_sheet(int width, int height, uint8_t background) {
  sheet s;
  s.img = make_image8(width, height, background);
  s.x = s.y = 4;
  return s;
}

void sheet_newline(sheet& s) {
  s.x = 4;
  s.y += s.row_height + 4;
  s.row_height = 0;
}

void sheet_place(sheet& s, const image8& pic, const std::vector<uint8_t>* colour_map) {
  if (s.x + pic.width > s.img.width) sheet_newline(s);
  // Pictures that reach past the right or bottom edge are cropped.
  for (int y = 0; y < pic.height && s.y + y < s.img.height; ++y)
    for (int x = 0; x < pic.width && s.x + x < s.img.width; ++x) {
      uint8_t v = pic.px[static_cast<size_t>(y) * pic.width + x];
      if (v == 0) continue;
      s.img.px[static_cast<size_t>(s.y + y) * s.img.width + s.x + x] = colour_map ? (*colour_map)[v] : v;
    }
  s.x += pic.width + 4;
  s.row_height = std::max(s.row_height, pic.height);
}

image8 with_shadow(const image8& body, const image8& shadow, uint8_t shadow_index) {
  image8 out = body;
  // Pixels are paired by position in the array, so body and shadow need the same width to line up.
  for (size_t i = 0; i < out.px.size(); ++i)
    if (out.px[i] == 0 && i < shadow.px.size() && shadow.px[i]) out.px[i] = shadow_index;
  return out;
}

std::vector<uint8_t> player_colour_map(int r, int g, int b) {
  std::vector<uint8_t> map(256);
  for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
  for (int i = player_ramp_first; i < player_ramp_first + player_ramp_count; ++i) {
    // Higher indices are darker: the factor is 0.78 at index 32 and half that at 36.
    double f = (40.0 - i) / 8.0 * 200.0 / 255.0;
    map[i] = nearest_art_index(r * f, g * f, b * f);
  }
  return map;
}
