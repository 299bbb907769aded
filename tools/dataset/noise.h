// Deterministic value noise for the terrain: integer hashing only, so every
// build on every machine draws the same maps.
#pragma once

#include <cstdint>

// A well-mixed 32-bit hash of a lattice point and a seed.
uint32_t lattice_hash(int32_t x, int32_t y, uint32_t seed);

// Smooth value noise in [0, 1) at (x, y) in lattice units. With period > 0
// the lattice wraps every period units in both directions (a tileable
// texture).
double value_noise(double x, double y, uint32_t seed, int32_t period);

// Sum of octaves of value_noise, the first with lattice spacing `spacing`
// (in the units of x and y), each next one half as wide and half as strong;
// normalised to [0, 1). With period > 0 the sum wraps every `period` units
// (spacing and period must then be powers of two with spacing <= period).
double fractal_noise(double x, double y, double spacing, int octaves, uint32_t seed, int32_t period);
