// Colour arithmetic on the one 256-entry display palette: nearest-colour
// searches, remapping an indexed image into the game palette, quantising a
// true-colour image, and the eleven colour tables that turn an index into a
// darkened, fogged, shadowed or tinted index with one look-up. Palettes are
// 256 entries of blue, green, red.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/text/kv_types.h"

extern pallette3 game_palette;

constexpr int color_table_count = 11;
constexpr int color_table_dim = 0;
constexpr int color_table_fog = 3;
constexpr int color_table_shadow = 9;
constexpr int color_table_grey = 10;
extern uint8_t color_tables[color_table_count][256];

// Factors of the dimmed, fogged and shadowed tables 0, 3 and 9 (single
// precision); the front-end settings read and write the last two.
extern float dim_factor;
extern float fog_density;
extern float shadow_density;

// Nearest entry of game_palette among 0..6, 32..63 and 160..255 (the colour
// as stored: blue, green, red); the lowest index wins a tie.
uint8_t NearestColor(crgb c);
// Nearest entry of pal among 0..6, 32..95 and 128..255.
uint8_t NearestMapColor(crgb c, const crgb* pal);
// The remap search: target entries 0..8, 32..63 and 160..255, weight 30 on
// the colour's byte 0 and 11 on its byte 2; swap 1 pairs the colour's byte 0
// with the entry's byte 2 (a red, green, blue source).
uint8_t NearestRemapColor(crgb c, const crgb* pal, uint8_t swap);
// The quantise search: entries 0..6, 32..63 and 160..255, weights as the
// remap search's without swapping.
uint8_t NearestQuantColor(crgb c, const crgb* pal);

// Re-expresses every pixel of src_pal in dst_pal, one search per distinct
// index. swap 1: src_pal's entries are red, green, blue.
void RemapPalette(uint8_t* pixels, int32_t width, int32_t height, const crgb* src_pal,
                  const crgb* dst_pal, uint8_t swap);
// Matches every pixel (alpha ignored) in pal, one search per distinct colour.
// out gets a new std::malloc buffer of width x height bytes (nil for an
// empty picture); throws std::bad_alloc.
void QuantizeRGBA(const crgba* src, uint8_t*& out, int32_t width, int32_t height, const crgb* pal);
// A channel times a factor (single precision), rounded half to even into
// 0..255.
uint8_t scale_channel(uint8_t v, float factor);

// Replaces every pixel v by match(v), calling match once per distinct index.
template <class F>
void map_each_index(uint8_t* pixels, size_t n, F&& match) {
  bool seen[256] = {};
  uint8_t result[256] = {};
  for (size_t i = 0; i < n; ++i) {
    uint8_t v = pixels[i];
    if (!seen[v]) {
      seen[v] = true;
      result[v] = match(v);
    }
    pixels[i] = result[v];
  }
}

// Rebuilds all eleven tables from game_palette and the factors.
void BuildColorTables();
