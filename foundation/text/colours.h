// Constructors of the colour records: the arguments come red first, the
// records hold blue first.
#pragma once

#include <cstdint>

#include "foundation/text/kv_types.h"

constexpr crgb make_crgb(uint8_t r, uint8_t g, uint8_t b) { return crgb{b, g, r}; }
constexpr crgba make_crgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return crgba{b, g, r, a}; }
