/*
 * Undoes the sRGB curve of each channel, weights the channels into a luminance, and divides the
 * lighter by the darker, so argument order does not matter.
 */
#include "support/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(const crgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrast_ratio(const crgb& a, const crgb& b) {
  const double x = relative_luminance(a), y = relative_luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
