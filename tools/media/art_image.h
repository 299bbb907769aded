// True-colour drawing surface of the media generators: every picture is drawn
// in real colours with coverage and a player-colour mark per pixel, then
// quantised once into the media palette.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/media/png_write.h"

struct rgbf {
  double r = 0, g = 0, b = 0;
};

rgbf operator*(rgbf c, double k);
rgbf operator+(rgbf a, rgbf b);
rgbf mix(rgbf a, rgbf b, double t);
rgbf rgb255(int r, int g, int b);

struct art_pixel {
  rgbf c;
  double a = 0;         // coverage 0..1
  bool player = false;  // drawn in the owner's colour ramp
};

struct art_image {
  int width = 0;
  int height = 0;
  std::vector<art_pixel> px;
  art_pixel& at(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
  const art_pixel& at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

art_image make_art(int width, int height);

// Palette indices: coverage below one half is index 0; player pixels take the
// player ramp by brightness; the rest the nearest art colour.
image8 quantize(const art_image& img);
// The same for pictures drawn opaquely: index 0 (transparent) becomes the
// darkest grey.
image8 quantize_opaque(const art_image& img);

// Deterministic value noise in 0..1 for textures.
double hash_noise(int x, int y, int seed);
double smooth_noise(double x, double y, int seed);

// 2-D painting helpers used by pictures and interface pieces.
void fill_rect(art_image& img, int x0, int y0, int x1, int y1, rgbf c);
void vertical_gradient(art_image& img, int x0, int y0, int x1, int y1, rgbf top, rgbf bottom);
// A raised (or sunken) bevelled panel with a dark outline.
void bevel_box(art_image& img, int x0, int y0, int x1, int y1, rgbf face, int bevel, bool sunken);
void fill_circle(art_image& img, double cx, double cy, double r, rgbf c);
void draw_line(art_image& img, double x0, double y0, double x1, double y1, double width, rgbf c);
// Adds brushed-metal or grain noise of the given strength.
void add_grain(art_image& img, int x0, int y0, int x1, int y1, double strength, int seed);
// A dark one-pixel edge around every covered area.
void outline(art_image& img, rgbf edge);

// Copies src into dst at (x, y) where src is covered.
void blit_art(art_image& dst, const art_image& src, int x, int y);
