/*
 * Hashes lattice points into fixed pseudo-random values and blends them into smooth noise. Each
 * octave of the fractal sum asks for blended noise at its own spacing and seed, which in turn
 * mixes four hashed corner values. Nothing is stored between calls, so equal arguments give equal
 * results.
 */
#include "tools/dataset/noise.h"

#include <cmath>

uint32_t lattice_hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

namespace {

double lattice_value(int32_t x, int32_t y, uint32_t seed, int32_t period) {
  if (period > 0) {
    // The double modulo brings negative coordinates into range too: with period 4, x = -1 gives
    // (-1 + 4) % 4 = 3.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  return (lattice_hash(x, y, seed) >> 8) / 16777216.0;
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

double value_noise(double x, double y, uint32_t seed, int32_t period) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const double sx = smooth(x - fx), sy = smooth(y - fy);
  const double a = lattice_value(ix, iy, seed, period), b = lattice_value(ix + 1, iy, seed, period);
  const double c = lattice_value(ix, iy + 1, seed, period), d = lattice_value(ix + 1, iy + 1, seed, period);
  const double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}

double fractal_noise(double x, double y, double spacing, int octaves, uint32_t seed, int32_t period) {
  double sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    // The wrap is counted in cells of this octave: period 64 with spacing 16 gives 4, then 8, 16
    // and so on.
    const int32_t cells = period > 0 ? static_cast<int32_t>(period / spacing) : 0;
    sum += amplitude * value_noise(x / spacing, y / spacing, seed + static_cast<uint32_t>(o) * 7919u, cells);
    weight += amplitude;
    amplitude *= 0.5;
    spacing *= 0.5;
  }
  return sum / weight;
}
