/*
 * Draws the tile set as palette indices, not colours, so the same pixels serve each climate and
 * only the palette changes. A corner tile interpolates a height field from its four corner levels
 * and turns height into water, surf, sand or grass; rock tiles and land variants start from the
 * same grass routine. The tile numbering links drawing, classes and assignment: all three build or
 * decode it the same way and must change together. Noise depends on the seed and repeats with a
 * period of one tile.
 */
#include "tools/dataset/tile_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/dataset/noise.h"

namespace {

// Palette ranges of the map colours.
struct range {
  int first, count;
};
// The ranges adjoin without gaps from 64 to 159, and climate_palette loops over the whole span by
// its first and last range. The five water ranges fill 96 to 127.
constexpr range grass{64, 16}, soil{80, 16}, deep{96, 7}, water{103, 7}, shallow{110, 7}, surf{117, 6},
    wash{123, 5}, sand{128, 10}, stone{138, 16}, shade{154, 6};

struct climate {
  const char* name;
  rgb grass_dark, grass_light, soil_dark, soil_light, deep, water, shallow, surf, wash, sand_dark,
      sand_light, stone_dark, stone_light, shade_dark, shade_light;
};

constexpr climate climates[] = {
    {"temperate", {34, 70, 28}, {132, 178, 82}, {70, 52, 32}, {160, 128, 88}, {12, 30, 70},
     {22, 60, 116}, {44, 108, 152}, {186, 212, 222}, {120, 150, 140}, {150, 130, 88},
     {232, 214, 160}, {58, 56, 54}, {196, 190, 178}, {14, 20, 14}, {58, 62, 50}},
    {"arid", {96, 72, 36}, {214, 176, 108}, {88, 44, 28}, {192, 112, 70}, {14, 40, 72},
     {24, 82, 112}, {48, 132, 142}, {196, 214, 204}, {150, 150, 120}, {170, 140, 96},
     {242, 222, 172}, {78, 54, 38}, {204, 164, 122}, {30, 18, 12}, {82, 56, 40}},
    {"frost", {150, 160, 178}, {246, 250, 255}, {70, 72, 64}, {150, 150, 136}, {8, 20, 42},
     {18, 44, 72}, {52, 88, 114}, {204, 222, 232}, {120, 140, 150}, {96, 96, 96},
     {182, 180, 172}, {44, 46, 54}, {152, 154, 164}, {20, 24, 36}, {72, 82, 102}},
};

rgb mix(rgb a, rgb b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

rgb scaled(rgb c, double f) {
  auto s = [f](uint8_t x) { return static_cast<uint8_t>(std::clamp<long>(std::lround(x * f), 0, 255)); };
  return {s(c.r), s(c.g), s(c.b)};
}

void fill_ramp(map_palette& p, range r, rgb dark, rgb light) {
  for (int i = 0; i < r.count; ++i) p[r.first + i] = mix(dark, light, double(i) / (r.count - 1));
}

// A cycled range: one colour whose brightness swells and ebbs round the
// range, so the rotation reads as moving ripples.
void fill_cycle(map_palette& p, range r, rgb base, double depth) {
  // Dividing by count, not count - 1, makes the last entry lead back into the first, so rotation
  // shows no jump.
  for (int i = 0; i < r.count; ++i) p[r.first + i] = scaled(base, 1.0 + depth * std::cos(6.2831853 * i / r.count));
}

// The status line darkens the map under it by half: no map colour may be
// brighter than 196 in any channel, or the line's light text would not read
// on its darkened copy. Brighter colours are scaled down, keeping their hue.
rgb within_status_tint(rgb c) {
  constexpr int brightest = 196;
  const int top = std::max({c.r, c.g, c.b});
  return top <= brightest ? c : scaled(c, static_cast<double>(brightest) / top);
}

uint8_t ramp_index(range r, double v) {
  // A v outside 0 to 1 is clamped to the ends of the range, so callers can add up light terms
  // freely. For grass, v = 0.5 gives 7.5, rounded to 8, entry 72.
  return static_cast<uint8_t>(r.first + std::clamp<int>(static_cast<int>(std::lround(v * (r.count - 1))), 0, r.count - 1));
}

// ---- texture fields, all tileable over 64 pixels ----------------------------

double texture(double u, double v, uint32_t seed) { return fractal_noise(u, v, 16.0, 4, seed, tile_side); }

// Fine grain only: no feature large enough to show the tile repeating.
double grain(double u, double v, uint32_t seed) { return fractal_noise(u, v, 8.0, 3, seed, tile_side); }

// Light from the north-west: the height difference across the pixel.
double relief(double u, double v, uint32_t seed, double strength) {
  // At the tile's rim this samples -1 and 64, which the noise period wraps to 63 and 0, so the
  // light shows no seam.
  return (texture(u - 1, v - 1, seed) - texture(u + 1, v + 1, seed)) * strength;
}

double corner_height(uint8_t level) { return level == level_land ? 1.0 : level == level_shallow ? 0.3 : 0.0; }

// Shore field of a corner tile: bilinear between the corner heights, bent by
// a shared tileable noise, so neighbouring tiles agree along their edges.
double shore_field(const std::array<uint8_t, 4>& c, double u, double v, uint32_t seed) {
  const double s = (u + 0.5) / tile_side, t = (v + 0.5) / tile_side;
  const double top = corner_height(c[0]) + (corner_height(c[1]) - corner_height(c[0])) * s;
  const double bottom = corner_height(c[2]) + (corner_height(c[3]) - corner_height(c[2])) * s;
  return top + (bottom - top) * t + 0.22 * (fractal_noise(u, v, 16.0, 3, seed ^ 0xC0A57u, tile_side) - 0.5);
}

uint8_t ripple(range r, double u, double v, uint32_t seed) {
  // The diagonal term grows by exactly 2 over a tile's width or height, and only the fraction is
  // used, so the bands meet across tile borders.
  const double phase = 2.0 * (u + v) / tile_side + 0.6 * fractal_noise(u, v, 32.0, 2, seed ^ 0x3A7Eu, tile_side);
  const double f = phase - std::floor(phase);
  return static_cast<uint8_t>(r.first + std::min(r.count - 1, static_cast<int>(f * r.count)));
}

uint8_t land_pixel(double u, double v, uint32_t seed) {
  const double g = grain(u, v, seed);
  const double light = 0.52 + (g - grain(u + 1, v + 1, seed)) * 5.0 + 0.7 * (g - 0.5);
  return ramp_index(grass, light);
}

uint8_t shore_pixel(double f, double u, double v, uint32_t seed) {
  // The noise moves the field by at most 0.11. A tile with four shallow corners stays within 0.19
  // to 0.41, inside the shallow band, and one with four land corners stays above 0.72, so neither
  // shows a shore; moving these limits or the corner heights can break that.
  if (f < 0.09) return ripple(deep, u, v, seed);
  if (f < 0.18) return ripple(water, u, v, seed);
  if (f < 0.56) return ripple(shallow, u, v, seed);
  if (f < 0.61) return ripple(surf, u, v, seed);
  if (f < 0.635) return ripple(wash, u, v, seed);
  if (f < 0.72) return ramp_index(sand, 0.3 + (f - 0.635) * 6.0 + relief(u, v, seed + 2, 4.0));
  return land_pixel(u, v, seed);
}

std::array<uint8_t, 4> combo_corners(int combo) {
  // Undoes the base 3 sum of assign_tiles: 5 is 0, 0, 1, 2, so deep water in the north, shallow
  // south-west, land south-east.
  return {static_cast<uint8_t>(combo / 27), static_cast<uint8_t>(combo / 9 % 3),
          static_cast<uint8_t>(combo / 3 % 3), static_cast<uint8_t>(combo % 3)};
}

void draw_corner_tile(uint8_t* px, int combo, uint32_t seed) {
  const std::array<uint8_t, 4> c = combo_corners(combo);
  for (int v = 0; v < tile_side; ++v)
    for (int u = 0; u < tile_side; ++u) px[u + v * tile_side] = shore_pixel(shore_field(c, u, v, seed), u, v, seed);
}

// Distance in tile widths from the nearest side that has no rock beyond it.
double open_side_distance(int mask, double u, double v) {
  const double s = (u + 0.5) / tile_side, t = (v + 0.5) / tile_side;
  // With rock on all four sides (mask 15) d stays 1.0 and draw_rock_tile draws no rim: its noise
  // can take at most 0.3 off.
  double d = 1.0;
  if (!(mask & 1)) d = std::min(d, t);
  if (!(mask & 2)) d = std::min(d, 1.0 - s);
  if (!(mask & 4)) d = std::min(d, 1.0 - t);
  if (!(mask & 8)) d = std::min(d, s);
  return d;
}

void draw_rock_tile(uint8_t* px, int mask, uint32_t seed) {
  const uint32_t rs = seed ^ 0xB0CCu;
  for (int v = 0; v < tile_side; ++v)
    for (int u = 0; u < tile_side; ++u) {
      // The outline lies on average 0.22 tile widths, about 14 pixels, inside an open side, and
      // the noise shifts that by up to 0.3 to roughen it.
      const double edge = open_side_distance(mask, u, v) + 0.6 * (texture(u, v, rs + 5) - 0.5) - 0.22;
      uint8_t& p = px[u + v * tile_side];
      if (edge < -0.04) {
        p = land_pixel(u, v, seed);
      } else if (edge < 0) {
        p = ramp_index(shade, 0.5 + 8.0 * (edge + 0.04));
      } else {
        const double ridge = 1.0 - 2.0 * std::fabs(0.5 * (texture(u, v, rs) + grain(u, v, rs + 1)) - 0.5);
        const double light = 0.5 + relief(u, v, rs, 9.0) + 0.8 * (ridge - 0.5) + std::min(0.0, edge * 3 - 0.15);
        p = ridge < 0.22 ? ramp_index(shade, ridge * 4.0) : ramp_index(stone, light);
      }
    }
}

// Plain land of another grain (variants 3 to 5), or with shrubs (0), stones
// (1) or a patch of bare soil (2).
void draw_land_variant(uint8_t* px, int variant, uint32_t seed) {
  // The last corner tile has land at all four corners. Variants below 3 keep the base seed, so
  // their edges match it and only the blobs differ.
  draw_corner_tile(px, corner_tiles - 1, variant >= 3 ? seed + 101u * variant : seed);
  if (variant >= 3) return;
  const int blobs = variant == 2 ? 1 : 7;
  for (int k = 0; k < blobs; ++k) {
    const uint32_t h = lattice_hash(variant, k, seed ^ 0xD3C0u);
    const double radius = variant == 2 ? 12 : 2.0 + (h >> 16) % 3;
    // Centres far enough in that no blob reaches the tile's edge.
    const double cx = 22 + h % 21, cy = 22 + (h >> 8) % 21;
    for (int v = 0; v < tile_side; ++v)
      for (int u = 0; u < tile_side; ++u) {
        const double dx = (u - cx) / radius, dy = (v - cy) / radius;
        // Noise can stretch the soil patch to 1.45 times its radius, 17.4 pixels; from a centre
        // between 22 and 42 it still ends between 4 and 60.
        const double d = std::sqrt(dx * dx + dy * dy) + (variant == 2 ? 0.9 * (texture(u, v, seed + 9) - 0.5) : 0);
        if (d > 1.0) continue;
        // Light falls from the north-west: on the rim this gives about 0.9 there and about 0 in
        // the south-east.
        const double lit = 0.75 - 0.45 * (dx + dy) / 1.4 - 0.3 * d;
        uint8_t& p = px[u + v * tile_side];
        if (variant == 0) p = ramp_index(grass, lit * 0.6);
        if (variant == 1) p = ramp_index(stone, lit);
        if (variant == 2) p = ramp_index(soil, 0.45 + relief(u, v, seed + 3, 6.0) + 0.4 * (texture(u, v, seed + 4) - 0.5));
      }
  }
}

const climate& find_climate(const std::string& name) {
  for (const climate& c : climates)
    if (name == c.name) return c;
  throw std::runtime_error("unknown climate " + name);
}

int rock_mask(const map_layout& m, int32_t x, int32_t y) {
  auto rock = [&](int32_t cx, int32_t cy) {
    // Cells beyond the map count as rock, so rock at the map's border runs on without an open rim.
    return cx < 0 || cy < 0 || cx >= m.width || cy >= m.height || m.is_rock(cx, cy);
  };
  return (rock(x, y - 1) ? 1 : 0) | (rock(x + 1, y) ? 2 : 0) | (rock(x, y + 1) ? 4 : 0) | (rock(x - 1, y) ? 8 : 0);
}

}  // namespace

map_palette climate_palette(const std::string& name) {
  const climate& c = find_climate(name);
  map_palette p;
  for (int i = 0; i < 256; ++i) p[i] = {media_palette()[i].r, media_palette()[i].g, media_palette()[i].b};
  fill_ramp(p, grass, c.grass_dark, c.grass_light);
  fill_ramp(p, soil, c.soil_dark, c.soil_light);
  fill_cycle(p, deep, c.deep, 0.10);
  fill_cycle(p, water, c.water, 0.10);
  fill_cycle(p, shallow, c.shallow, 0.09);
  fill_cycle(p, surf, c.surf, 0.06);
  fill_cycle(p, wash, c.wash, 0.08);
  fill_ramp(p, sand, c.sand_dark, c.sand_light);
  fill_ramp(p, stone, c.stone_dark, c.stone_light);
  fill_ramp(p, shade, c.shade_dark, c.shade_light);
  // This has to follow the fills, since fill_cycle lifts a base colour by up to a tenth and could
  // pass the limit again.
  for (int i = grass.first; i < shade.first + shade.count; ++i) p[i] = within_status_tint(p[i]);
  return p;
}

std::vector<uint8_t> draw_tiles(uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(tile_count) * tile_pixels);
  for (int t = 0; t < corner_tiles; ++t) draw_corner_tile(&px[t * tile_pixels], t, seed);
  for (int m = 0; m < 16; ++m) draw_rock_tile(&px[(rock_tile_first + m) * tile_pixels], m, seed);
  for (int k = 0; k < land_variants; ++k) draw_land_variant(&px[(land_variant_first + k) * tile_pixels], k, seed);
  return px;
}

std::vector<uint8_t> tile_classes() {
  std::vector<uint8_t> classes(tile_count, 0);
  for (int t = 0; t < corner_tiles; ++t) {
    const std::array<uint8_t, 4> c = combo_corners(t);
    const int land = static_cast<int>(std::count(c.begin(), c.end(), level_land));
    // Only land corners count: a mix of deep and shallow is water, and one to three land corners
    // make coast. The land variants keep the initial 0.
    classes[t] = land == 4 ? 0 : land == 0 ? 1 : 2;
  }
  for (int m = 0; m < 16; ++m) classes[rock_tile_first + m] = 3;
  return classes;
}

std::vector<uint16_t> assign_tiles(const map_layout& m, uint32_t seed) {
  std::vector<uint16_t> tiles(static_cast<size_t>(m.width) * m.height);
  for (int32_t y = 0; y < m.height; ++y)
    for (int32_t x = 0; x < m.width; ++x) {
      // Land in the north and deep water in the south gives 54 + 18 = 72. Rock replaces this
      // number whatever the corners are.
      int t = m.corner(x, y) * 27 + m.corner(x + 1, y) * 9 + m.corner(x, y + 1) * 3 + m.corner(x + 1, y + 1);
      if (m.is_rock(x, y)) t = rock_tile_first + rock_mask(m, x, y);
      else if (t == corner_tiles - 1) {
        // Mostly plain land of four grains, now and then shrubs, stones or soil.
        const uint32_t h = lattice_hash(x, y, seed ^ 0x7111u) % 40;
        // Of the 40 hash values, 0 to 2 pick shrubs, stones or soil, 3 to 20 one of three grains,
        // six values each, and the other 19 leave tile 80.
        if (h < 3) t = land_variant_first + static_cast<int>(h);
        else if (h < 21) t = land_variant_first + 3 + static_cast<int>(h % 3);
      }
      tiles[x + y * m.width] = static_cast<uint16_t>(t);
    }
  return tiles;
}

std::vector<uint8_t> tile_mean_colours(const std::vector<uint8_t>& tiles, const map_palette& p) {
  std::vector<uint8_t> means;
  // The size must be a whole number of tiles, since each round reads a full 4096 pixels.
  for (size_t t = 0; t * tile_pixels < tiles.size(); ++t) {
    long r = 0, g = 0, b = 0;
    for (int i = 0; i < tile_pixels; ++i) {
      const rgb c = p[tiles[t * tile_pixels + i]];
      r += c.r, g += c.g, b += c.b;
    }
    r /= tile_pixels, g /= tile_pixels, b /= tile_pixels;
    int best = map_colour_first;
    long best_d = -1;
    for (int i = map_colour_first; i <= map_colour_last; ++i) {
      const long d = (p[i].r - r) * (p[i].r - r) + (p[i].g - g) * (p[i].g - g) + (p[i].b - b) * (p[i].b - b);
      // A negative best_d means no candidate yet; the strict comparison keeps the lowest entry on
      // a tie.
      if (best_d < 0 || d < best_d) best = i, best_d = d;
    }
    means.push_back(static_cast<uint8_t>(best));
  }
  return means;
}
