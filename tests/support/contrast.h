// The contrast of two colours as the web's accessibility rules measure it:
// (lighter + 0.05) / (darker + 0.05) of their relative luminances, from 1
// (the same) to 21 (black on white). Texts must read at 4.5 or more.
#pragma once

#include "foundation/text/kv_types.h"

constexpr double least_text_contrast = 4.5;

double relative_luminance(const crgb& c);
double contrast_ratio(const crgb& a, const crgb& b);
