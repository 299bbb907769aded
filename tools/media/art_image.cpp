/*
 * Painters put true-colour pixels into an art_image, and quantize turns the finished picture into
 * palette indices. The shapes clip themselves to the picture, so callers may pass coordinates that
 * lie partly outside. Each shape replaces what is below it and sets full coverage, so the order of
 * calls decides what stays visible. add_grain changes colour only, and outline reads the coverage,
 * so it belongs after the shapes and before quantize. The noise depends only on coordinates and
 * seed, which keeps pictures repeatable.
 */
#include "tools/media/art_image.h"

#include <algorithm>
#include <cmath>

#include "tools/media/media_palette.h"

rgbf operator*(rgbf c, double k) { return {c.r * k, c.g * k, c.b * k}; }
rgbf operator+(rgbf a, rgbf b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
rgbf mix(rgbf a, rgbf b, double t) { return a * (1 - t) + b * t; }
rgbf rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

art_image make_art(int width, int height) {
  art_image img;
  img.width = width;
  img.height = height;
  img.px.assign(static_cast<size_t>(width) * static_cast<size_t>(height), art_pixel{});
  return img;
}

namespace {

// Art colours cached on a 6-bit grid per channel: one search per cell.
uint8_t cached_art_index(rgbf c) {
  // Kept between calls. -1 marks a cell not searched yet, which is why the entries are wider than
  // a byte.
  static std::vector<int16_t> cache(64 * 64 * 64, -1);
  // The clamp matters: grain and highlights can push a channel above 1, which would index past the
  // cache.
  auto q = [](double v) { return std::clamp(static_cast<int>(v * 63.0 + 0.5), 0, 63); };
  int key = (q(c.r) * 64 + q(c.g)) * 64 + q(c.b);
  if (cache[key] < 0) {
    // Searches for the colour of the cell, not for c itself, so the result does not depend on
    // which colour reached the cell first.
    double r = (key / 4096) / 63.0 * 255, g = (key / 64 % 64) / 63.0 * 255, b = (key % 64) / 63.0 * 255;
    cache[key] = nearest_art_index(r, g, b);
  }
  return static_cast<uint8_t>(cache[key]);
}

double brightness(rgbf c) { return 0.30 * c.r + 0.59 * c.g + 0.11 * c.b; }

}  // namespace

image8 quantize(const art_image& img) {
  image8 out = make_image8(img.width, img.height);
  for (size_t i = 0; i < img.px.size(); ++i) {
    const art_pixel& p = img.px[i];
    if (p.a < 0.5) continue;
    // Brightness 0.12 maps to 0 and about 0.79 to 1 before the ramp is chosen.
    out.px[i] = p.player ? player_ramp_index((brightness(p.c) - 0.12) * 1.5) : cached_art_index(p.c);
  }
  return out;
}

image8 quantize_opaque(const art_image& img) {
  image8 out = quantize(img);
  for (uint8_t& p : out.px)
    if (p == 0) p = 240;
  return out;
}

double hash_noise(int x, int y, int seed) {
  // The casts to unsigned make negative coordinates and overflow wrap in a defined way.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double smooth_noise(double x, double y, int seed) {
  // floor, not a plain cast, keeps cells even below zero: x = -0.25 gives ix = -1 and fx = 0.75.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  double fx = x - ix, fy = y - iy;
  // Flattens the slope at the grid points so that no creases show between cells; 0.25 becomes
  // about 0.156.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = hash_noise(ix, iy, seed), b = hash_noise(ix + 1, iy, seed);
  double c = hash_noise(ix, iy + 1, seed), d = hash_noise(ix + 1, iy + 1, seed);
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

void fill_rect(art_image& img, int x0, int y0, int x1, int y1, rgbf c) {
  // Both corners are inclusive: x0 = 3 and x1 = 12 fill ten columns.
  for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) img.at(x, y) = {c, 1.0, false};
}

void vertical_gradient(art_image& img, int x0, int y0, int x1, int y1, rgbf top, rgbf bottom) {
  for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y) {
    // A single row takes the top colour and avoids a division by zero.
    double t = y1 > y0 ? static_cast<double>(y - y0) / (y1 - y0) : 0.0;
    for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) img.at(x, y) = {mix(top, bottom, t), 1.0, false};
  }
}

void bevel_box(art_image& img, int x0, int y0, int x1, int y1, rgbf face, int bevel, bool sunken) {
  rgbf light = mix(face, {1, 1, 1}, 0.45), dark = face * 0.45;
  if (sunken) std::swap(light, dark);
  for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) {
      int dl = x - x0, dt = y - y0, dr = x1 - x, db = y1 - y;
      rgbf c = face;
      // Ties go to the light side, so the top-right and bottom-left corners are lit on the
      // diagonal.
      if (std::min(dl, dt) < bevel && std::min(dl, dt) <= std::min(dr, db)) c = light;
      else if (std::min(dr, db) < bevel) c = dark;
      double shade = 1.0 - 0.12 * (static_cast<double>(dt) / std::max(1, y1 - y0));
      c = c * shade;
      // Comes last and covers the outermost ring of the bevel: a bevel of 2 shows one row of light
      // or dark inside the outline.
      if (dl == 0 || dt == 0 || dr == 0 || db == 0) c = face * 0.18;
      img.at(x, y) = {c, 1.0, false};
    }
}

void fill_circle(art_image& img, double cx, double cy, double r, rgbf c) {
  for (int y = std::max(0, static_cast<int>(cy - r - 1)); y <= std::min(img.height - 1, static_cast<int>(cy + r + 1)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - r - 1)); x <= std::min(img.width - 1, static_cast<int>(cx + r + 1)); ++x) {
      // Measures from pixel centres, so a whole-number cx lies on the border between two pixels.
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) img.at(x, y) = {c, 1.0, false};
    }
}

void draw_line(art_image& img, double x0, double y0, double x1, double y1, double width, rgbf c) {
  double len = std::hypot(x1 - x0, y1 - y0);
  // Two discs per pixel of length leave no gaps. At least one step lets a line of no length draw a
  // dot.
  int steps = std::max(1, static_cast<int>(len * 2));
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    fill_circle(img, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
  }
}

void add_grain(art_image& img, int x0, int y0, int x1, int y1, double strength, int seed) {
  for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) {
      art_pixel& p = img.at(x, y);
      // Stretching the smooth part three times wider than high gives horizontal streaks; the
      // second part adds single-pixel speckle.
      double n = 0.6 * smooth_noise(x / 9.0, y / 3.0, seed) + 0.4 * hash_noise(x, y, seed);
      // Strength 0.3 scales the colour by 0.85 to 1.15.
      p.c = p.c * (1.0 + strength * (n - 0.5));
    }
}

void outline(art_image& img, rgbf edge) {
  // Tests run against a copy; otherwise each new edge pixel would count as covered and the edge
  // would spread.
  art_image src = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (src.at(x, y).a >= 0.5) continue;
      bool near = false;
      for (int k = 0; k < 4 && !near; ++k) {
        // Tries left and right, then above and below; diagonal neighbours do not count.
        int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        near = nx >= 0 && ny >= 0 && nx < img.width && ny < img.height && src.at(nx, ny).a >= 0.5;
      }
      if (near) img.at(x, y) = {edge, 1.0, false};
    }
}

void blit_art(art_image& dst, const art_image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) {
      int dx = x + sx, dy = y + sy;
      // Covered pixels replace the target whole, player mark included, without blending.
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height || src.at(sx, sy).a < 0.5) continue;
      dst.at(dx, dy) = src.at(sx, sy);
    }
}
