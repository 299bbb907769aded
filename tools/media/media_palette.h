// The game palette of the media set, designed around the front end's rules:
// index 0 black and transparent; 1..6 the fixed interface colours that the
// nearest-colour search can return; 7 and 8 reached only by remapping; 9..31
// the cycled lights and the pulsing green; 32..39 the player-colour ramp of the
// unit pictures; 40..63 and 160..255 ramps of 16 (or 8) searched by every
// colour match; 64..159 the map's own colours (replaced when a map loads).
#pragma once

#include <array>
#include <cstdint>

#include "foundation/text/kv_types.h"

using palette_bgr = std::array<crgb, 256>;

constexpr int player_ramp_first = 32;
constexpr int player_ramp_count = 8;
constexpr int map_colour_first = 64;
constexpr int map_colour_last = 159;

// Interface colours used by name in the drawing code.
constexpr uint8_t pal_white = 1;
constexpr uint8_t pal_deep_red = 2;
constexpr uint8_t pal_yellow = 3;
constexpr uint8_t pal_green = 4;
constexpr uint8_t pal_light_cyan = 5;
constexpr uint8_t pal_panel = 6;
constexpr uint8_t pal_pulse = 31;

const palette_bgr& media_palette();

// The 768 bytes of korvan.pal (blue, green, red per entry).
std::array<uint8_t, 768> palette_file_bytes();

// True for the entries that the front end's colour searches may return
// (0..6, 32..63, 160..255).
bool searched_entry(int i);

// Nearest entry for art colours: the searched ramps without the player ramp
// and without the interface colours 0..8, so pictures never pick the
// transparent index or a colour that the palette cycler animates.
uint8_t nearest_art_index(double r, double g, double b);

// Nearest map-range entry (64..159) for terrain pictures loaded as stored.
uint8_t nearest_map_index(double r, double g, double b);

// The player-ramp entry for a brightness 0..1 (1 the lightest, index 32).
uint8_t player_ramp_index(double brightness);
