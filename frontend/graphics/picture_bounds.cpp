/*
 * Gives the bound for screen pictures: with a null screen and 3 frames it is 2048 wide and 6144
 * high.
 */
#include "frontend/graphics/picture_bounds.h"

#include <algorithm>

namespace {

constexpr int64_t widest_screen = 2048, tallest_screen = 2048;

}  // namespace

image_bound screen_bound(const typspr* screen, int64_t frames) {
  const int64_t w = screen != nullptr ? screen->width : 0, h = screen != nullptr ? screen->height : 0;
  return {std::max(w, widest_screen), std::max<int64_t>(frames, 1) * std::max(h, tallest_screen)};
}
