#include "tools/media/media_palette.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "foundation/text/colours.h"

namespace {

struct stop {
  double r, g, b;
};

// Fills count entries from first with a piecewise-linear ramp through stops.
void ramp(palette_bgr& pal, int first, int count, std::initializer_list<stop> stops) {
  std::vector<stop> s(stops);
  for (int i = 0; i < count; ++i) {
    double t = count > 1 ? static_cast<double>(i) / (count - 1) * (s.size() - 1) : 0.0;
    size_t k = std::min(static_cast<size_t>(t), s.size() - 2);
    double f = t - static_cast<double>(k);
    auto mix = [&](double a, double b) { return static_cast<uint8_t>(std::lround(a + (b - a) * f)); };
    pal[first + i] = make_crgb(mix(s[k].r, s[k + 1].r), mix(s[k].g, s[k + 1].g), mix(s[k].b, s[k + 1].b));
  }
}

void fixed(palette_bgr& pal, int first, std::initializer_list<stop> colours) {
  int i = first;
  for (const stop& c : colours)
    pal[i++] = make_crgb(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
}

palette_bgr build_palette() {
  palette_bgr pal{};
  // Entry 2 is the ink of the highlighted style on the dark panels and
  // title bands, and of the figures of the floating statistics over the
  // darkened map: a light red, light enough to read on both.
  fixed(pal, 0, {{0, 0, 0}, {252, 252, 252}, {255, 192, 172}, {255, 216, 32}, {48, 232, 64},
                 {160, 232, 255}, {20, 28, 36}, {80, 80, 88}, {140, 140, 148}});
  // Cycled lights: a beacon running down, three lamp chains and a fire running up.
  fixed(pal, 9, {{255, 40, 20}, {160, 22, 10}, {84, 12, 6}, {40, 6, 2}});
  fixed(pal, 13, {{255, 204, 40}, {182, 132, 20}, {104, 72, 10}, {52, 36, 6}});
  fixed(pal, 17, {{204, 240, 255}, {100, 172, 255}, {40, 92, 204}, {20, 42, 102}});
  fixed(pal, 21, {{124, 255, 124}, {42, 192, 42}, {22, 112, 22}, {10, 52, 10}});
  fixed(pal, 25, {{255, 255, 184}, {255, 222, 82}, {255, 162, 32}, {232, 92, 12}, {172, 42, 6}, {102, 22, 2}});
  fixed(pal, 31, {{0, 255, 0}});
  // Player ramp: the neutral steel blue at the shades the colour maps use.
  for (int i = 0; i < player_ramp_count; ++i) {
    double f = (40.0 - (player_ramp_first + i)) / 8.0 * 200.0 / 255.0;
    pal[player_ramp_first + i] = make_crgb(static_cast<uint8_t>(std::lround(110 * f)),
                                           static_cast<uint8_t>(std::lround(150 * f)),
                                           static_cast<uint8_t>(std::lround(235 * f)));
  }
  ramp(pal, 40, 8, {{196, 208, 226}, {92, 106, 126}, {14, 18, 26}});
  // Its dark end holds the shallows of every climate under fog, which can
  // only be matched outside the map's cycled water entries.
  ramp(pal, 48, 16, {{224, 255, 255}, {60, 200, 210}, {30, 100, 112}, {0, 26, 36}});
  // The map's colours (the default for pictures drawn before a map loads).
  ramp(pal, 64, 16, {{22, 38, 14}, {70, 112, 40}, {152, 192, 92}});
  ramp(pal, 80, 16, {{38, 26, 14}, {120, 90, 56}, {204, 174, 122}});
  ramp(pal, 96, 7, {{20, 60, 110}, {60, 120, 170}, {24, 66, 118}});
  ramp(pal, 103, 7, {{16, 52, 100}, {50, 108, 160}, {20, 58, 108}});
  ramp(pal, 110, 7, {{12, 44, 90}, {42, 96, 150}, {16, 50, 98}});
  ramp(pal, 117, 6, {{40, 110, 150}, {120, 190, 215}, {44, 116, 156}});
  ramp(pal, 123, 5, {{150, 200, 220}, {230, 245, 250}, {156, 206, 226}});
  ramp(pal, 128, 16, {{92, 80, 50}, {180, 160, 110}, {242, 228, 174}});
  ramp(pal, 144, 16, {{28, 28, 32}, {110, 108, 104}, {204, 202, 206}});
  // Searched ramps of 16.
  ramp(pal, 160, 16, {{255, 250, 214}, {255, 220, 120}, {210, 140, 30}, {110, 62, 10}, {46, 26, 4}});
  ramp(pal, 176, 14, {{42, 4, 4}, {150, 10, 8}, {236, 40, 28}, {255, 150, 130}, {255, 214, 204}});
  // 190 + i are the row bands of the player table (13 rows), under light
  // text: two dark tones, then the blue ramp from its dark end.
  fixed(pal, 190, {{72, 26, 30}, {46, 38, 74}});
  ramp(pal, 192, 16, {{2, 2, 22}, {0, 12, 70}, {0, 36, 210}, {70, 120, 255}, {206, 224, 255}});
  ramp(pal, 208, 16, {{208, 255, 196}, {60, 226, 50}, {0, 130, 0}, {0, 54, 4}, {2, 18, 2}});
  ramp(pal, 224, 16, {{244, 234, 196}, {184, 172, 112}, {116, 104, 54}, {64, 54, 26}, {26, 22, 10}});
  ramp(pal, 240, 16, {{14, 14, 16}, {128, 128, 132}, {255, 255, 255}});
  // The edge colours of the caption styles mark ink pixels of their glyphs:
  // light tones near their inks, so that whole glyphs read on dark faces.
  fixed(pal, 56, {{96, 200, 228}});
  fixed(pal, 175, {{236, 180, 84}});
  return pal;
}

double distance(const crgb& p, double r, double g, double b) {
  double dr = p.r - r, dg = p.g - g, db = p.b - b;
  return 30 * dr * dr + 59 * dg * dg + 11 * db * db;
}

template <class Accept>
uint8_t nearest(double r, double g, double b, Accept accept) {
  const palette_bgr& pal = media_palette();
  int best = 0;
  double best_d = 1e300;
  for (int i = 0; i < 256; ++i) {
    if (!accept(i)) continue;
    double d = distance(pal[i], r, g, b);
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

const palette_bgr& media_palette() {
  static const palette_bgr pal = build_palette();
  return pal;
}

std::array<uint8_t, 768> palette_file_bytes() {
  std::array<uint8_t, 768> out{};
  const palette_bgr& pal = media_palette();
  for (int i = 0; i < 256; ++i) {
    out[3 * i] = pal[i].b;
    out[3 * i + 1] = pal[i].g;
    out[3 * i + 2] = pal[i].r;
  }
  return out;
}

bool searched_entry(int i) { return (i >= 0 && i <= 6) || (i >= 32 && i <= 63) || (i >= 160 && i <= 255); }

uint8_t nearest_art_index(double r, double g, double b) {
  return nearest(r, g, b, [](int i) { return (i >= 40 && i <= 63) || i >= 160; });
}

uint8_t nearest_map_index(double r, double g, double b) {
  return nearest(r, g, b, [](int i) { return i >= map_colour_first && i <= map_colour_last; });
}

uint8_t player_ramp_index(double brightness) {
  double t = std::clamp(1.0 - brightness, 0.0, 1.0);
  return static_cast<uint8_t>(player_ramp_first + std::min(player_ramp_count - 1, static_cast<int>(t * player_ramp_count)));
}
