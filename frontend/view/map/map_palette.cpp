/*
 * Animates game_palette in place once palette_clock has passed 0.15 s, then sets that clock back
 * to zero. The fixed ranges turn by one entry, so their colours move without changing, while entry
 * 31 is worked out afresh from frame_time.
 */
#include "frontend/view/map/map_palette.h"

#include <cmath>

#include "foundation/text/rounding.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/frame_state.h"

namespace {

constexpr double cycle_step = 0.15;
// The pulsing entry fades to this share below full over each second, not
// to black: the texts drawn in it stay readable on a dark ground.
constexpr double pulse_depth = 0.45;

struct cycle_range {
  int32_t first, last;
};
constexpr cycle_range rising[] = {{13, 16}, {17, 20}, {21, 24}, {25, 30}};
constexpr cycle_range rising_map[] = {{96, 102}, {103, 109}, {110, 116}, {117, 122}, {123, 127}};

crgb pulse_color() {
  crgb c{};
  c.g = 255;
  return c;
}

}  // namespace

void pal_rotate_down(crgb* palette, int32_t first, int32_t last) {
  const crgb keep = palette[first];
  // The copy runs upward so that an entry is read before it is overwritten; keep closes the ring.
  for (int32_t i = first; i < last; ++i) palette[i] = palette[i + 1];
  palette[last] = keep;
}

void pal_rotate_up(crgb* palette, int32_t first, int32_t last) {
  const crgb keep = palette[last];
  for (int32_t i = last; i > first; --i) palette[i] = palette[i - 1];
  palette[first] = keep;
}

void pal_scale_entry(crgb* palette, int32_t index, double factor, const crgb& base) {
  palette[index].b = static_cast<uint8_t>(round_even(base.b * factor));
  palette[index].g = static_cast<uint8_t>(round_even(base.g * factor));
  palette[index].r = static_cast<uint8_t>(round_even(base.r * factor));
}

void cycle_palette() {
  if (!(palette_clock > cycle_step)) return;
  palette_clock = 0;
  pal_rotate_down(game_palette, 9, 12);
  for (const cycle_range& r : rising) pal_rotate_up(game_palette, r.first, r.last);
  // Scaled from full green, not from the entry's last value, so the fading never adds up: half a
  // second in, the factor is 0.775 and green is 198.
  pal_scale_entry(game_palette, 31, 1 - pulse_depth * (frame_time - std::floor(frame_time)), pulse_color());
  for (const cycle_range& r : rising_map) pal_rotate_up(game_palette, r.first, r.last);
}
