/*
 * Resamples and recolours 8-bit palette sprites. The in-place resizers read the old buffer into a
 * newly allocated one, then free the old one and update pixels, size and hot spot together; the
 * 112x112 functions build a separate sprite instead. Pixel values are palette indices, so
 * resampling picks source pixels and does not average them, while colour changes look up a near
 * palette entry. The allocating functions do their work inside a gfx_guard lambda.
 */
#include "frontend/graphics/sprite_transforms.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/text/rounding.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/palette_tools.h"

namespace {

bool has_pixels(ptypspr spr) { return spr && spr->loaded && spr->pixels; }

// Keeps every n-th pixel of every n-th row.
void shrink(typspr& spr, int32_t n) {
  // Integer division drops the remainder: a width of 65 at n = 2 gives 32 columns, read from 0, 2
  // up to 62, so reads stay inside the source row.
  int32_t w = spr.width / n, h = spr.height / n;
  uint8_t* out = sprite_pixels_new(w, h);
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i)
      out[static_cast<size_t>(j) * w + i] = spr.pixels[static_cast<size_t>(n * j) * spr.width + n * i];
  // The old buffer can go only now, because the loop above reads from it. If the allocation
  // throws, the sprite still holds its old pixels and size.
  std::free(spr.pixels);
  spr.pixels = out;
  spr.width = w;
  spr.height = h;
  spr.hot_x /= n;
  spr.hot_y /= n;
}

// Repeats each source pixel as an n x n block: at n = 2 the target columns 6 and 7 both read
// source column 3.
void grow(typspr& spr, int32_t n) {
  int32_t w = spr.width * n, h = spr.height * n;
  uint8_t* out = sprite_pixels_new(w, h);
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i)
      out[static_cast<size_t>(j) * w + i] = spr.pixels[static_cast<size_t>(j / n) * spr.width + i / n];
  std::free(spr.pixels);
  spr.pixels = out;
  spr.width = w;
  spr.height = h;
  spr.hot_x *= n;
  spr.hot_y *= n;
}

}  // namespace

void ScaleSpriteToTile(ptypspr spr, int32_t tile_size) {
  if (!has_pixels(spr)) return;
  gfx_guard_void("ScaleSpriteToTile", [&] {
    // Works from the current pixels and records no target size, so a second call with 32 halves
    // the sprite again.
    if (tile_size == 32) shrink(*spr, 2);
    else if (tile_size == 128) grow(*spr, 2);
  });
}

void ShrinkSpriteSet(ptypuspr set, int32_t mode) {
  if (!set || (mode != 1 && mode != 2)) return;
  gfx_guard_void("ShrinkSpriteSet", [&] {
    for (typspr& f : set->frames)
      if (has_pixels(&f)) shrink(f, mode == 1 ? 2 : 4);
  });
}

namespace {

// Where each of n target positions takes its source along an axis of
// length from: the rounded real position, worked out once per axis.
std::vector<int64_t> resize_sources(int64_t from, int32_t n) {
  std::vector<int64_t> at(static_cast<size_t>(n));
  // An entry can equal from, one past the last index: stretching 3 to 9 gives 0, 0, 1, 1, 1, 2, 2,
  // 2, 3. ResizeSprite has to allow for that.
  for (int32_t i = 0; i < n; ++i) at[static_cast<size_t>(i)] = round_even(static_cast<double>(i) * from / n);
  return at;
}

// The first n target pixels of a row from their source columns, eight to a
// store: byte stores one at a time would hold the copy back.
void gather_row(uint8_t* out, const uint8_t* src, const int64_t* cols, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word = 0;
    // Byte b fills bits 8b to 8b + 7, which a little-endian store lays out left to right.
    for (size_t b = 0; b < 8; ++b) word |= uint64_t{src[cols[i + b]]} << (8 * b);
    // memcpy, because out + i need not be aligned for a 64-bit store.
    std::memcpy(out + i, &word, sizeof word);
  }
  for (; i < n; ++i) out[i] = src[cols[i]];
}

}  // namespace

void ResizeSprite(ptypspr spr, int32_t width, int32_t height) {
  // The sizes are divisors further down, both in resize_sources and for the hot spot, so zero must
  // be turned away here.
  if (!has_pixels(spr) || width <= 0 || height <= 0 || spr->width <= 0 || spr->height <= 0) return;
  gfx_guard_void("ResizeSprite", [&] {
    const int64_t w = spr->width, h = spr->height, total = w * h;
    const std::vector<int64_t> cols = resize_sources(w, width), rows = resize_sources(h, height);
    uint8_t* out = sprite_pixels_new(width, height);  // cleared, so no stale memory shows
    const size_t row_bytes = static_cast<size_t>(width);
    for (int32_t j = 0; j < height; ++j) {
      uint8_t* o = out + static_cast<size_t>(j) * row_bytes;
      const int64_t row = rows[static_cast<size_t>(j)];
      // Enlarged rows repeat the row above.
      if (j > 0 && row == rows[static_cast<size_t>(j) - 1]) {
        // The row above is already complete, including any zero tail, so the whole row can be
        // copied.
        std::memcpy(o, o - row_bytes, row_bytes);
        continue;
      }
      // Columns ascend: those whose offset passes the buffer come last.
      const size_t within = static_cast<size_t>(std::lower_bound(cols.begin(), cols.end(), total - row * w) - cols.begin());
      // The limit is what is left of the buffer from this row on. For 3x3 stretched to 9x9, row 2
      // leaves 9 - 6 = 3, so the eight columns below 3 are copied and the ninth stays 0; row 3
      // leaves 0 and copies nothing.
      gather_row(o, spr->pixels + row * w, cols.data(), within);
    }
    std::free(spr->pixels);
    spr->pixels = out;
    spr->hot_x = round_even32(static_cast<double>(spr->hot_x) * width / w);
    spr->hot_y = round_even32(static_cast<double>(spr->hot_y) * height / h);
    spr->width = spr->target_width = width;
    spr->height = spr->target_height = height;
    spr->rescale_mode = 1;
  });
}

// The result may be spr itself, so a caller that owns both pointers must compare them before
// deleting either.
ptypspr FitSprite112(ptypspr spr, bool free_source) {
  if (!has_pixels(spr)) return nullptr;
  if (spr->width == portrait_size && spr->height == portrait_size) return spr;
  if (spr->width <= 0 || spr->height <= 0) return nullptr;
  return gfx_guard<ptypspr>("FitSprite112", nullptr, [&] {
    // Zero-filled as a whole: the cleared margins the picture leaves.
    ptypspr out = sprite_new(portrait_size, portrait_size);
    out->rescale_mode = 2;
    out->target_width = out->target_height = portrait_size;
    float sx = static_cast<float>(portrait_size) / static_cast<float>(spr->width);
    float sy = static_cast<float>(portrait_size) / static_cast<float>(spr->height);
    // The smaller ratio makes both sides fit: 224x100 gives 0.5 and 1.12, so 0.5 is used and the
    // picture becomes 112x50.
    float s = sx < sy ? sx : sy;
    if (s > 1) s = 1;
    // Half of the unused space goes before the picture: for 224x100 that is 0 columns and 62 / 2 =
    // 31 rows.
    int32_t ox = round_even32(portrait_size - spr->width * static_cast<double>(s)) / 2;
    int32_t oy = round_even32(portrait_size - spr->height * static_cast<double>(s)) / 2;
    for (int32_t y = 0; y < spr->height; ++y) {
      // Maps source to target, which leaves no holes because s is at most 1. When several source
      // pixels land on one target pixel, the last one written stays.
      int32_t ty = trunc_zero32(y * static_cast<double>(s) + oy);
      for (int32_t x = 0; x < spr->width; ++x) {
        int32_t tx = trunc_zero32(x * static_cast<double>(s) + ox);
        if (tx >= 0 && tx < portrait_size && ty >= 0 && ty < portrait_size)
          out->pixels[ty * portrait_size + tx] = spr->pixels[static_cast<size_t>(y) * spr->width + x];
      }
    }
    // Must follow the loop that reads the source; the record goes too, so spr is dangling
    // afterwards.
    if (free_source) sprite_delete(spr);
    return out;
  });
}

ptypspr MakeGreyCopy112(ptypspr spr, const crgb* pal, bool free_pixels) {
  if (!has_pixels(spr) || !pal) return nullptr;
  if (spr->width != portrait_size || spr->height != portrait_size) return nullptr;
  return gfx_guard<ptypspr>("MakeGreyCopy112", nullptr, [&] {
    // This table is shared, so each call overwrites the greys built for an earlier palette.
    uint8_t* grey = color_tables[color_table_grey];
    for (int i = 0; i < 256; ++i) {
      const crgb& e = pal[i];
      // The weights add up to 1, so grey stays within 0 to 255: b = 100, g = 200, r = 50 gives 11
      // + 118 + 15 = 144.
      int64_t g = round_even((e.b * 0.11 + e.g * 0.59 + e.r * 0.30) / 255 * 255);
      uint8_t v = static_cast<uint8_t>(g > 255 ? 255 : g);
      grey[i] = NearestColor(crgb{v, v, v});
    }
    ptypspr out = sprite_new(portrait_size, portrait_size);
    for (int i = 0; i < portrait_size * portrait_size; ++i) out->pixels[i] = grey[spr->pixels[i]];
    // The record survives with loaded cleared, the same state UnloadSprite leaves.
    if (free_pixels) {
      std::free(spr->pixels);
      spr->pixels = nullptr;
      spr->loaded = 0;
    }
    return out;
  });
}

void DarkenByFog(ptypspr spr, int32_t width, int32_t height, const crgb* pal) {
  if (!has_pixels(spr) || !pal || width <= 0 || height <= 0) return;
  int64_t n = static_cast<int64_t>(width) * height;
  // Compares pixel counts, not sides, and the pixels are taken as one run: 50x10 on a sprite 100
  // wide darkens its first 5 full rows.
  if (n > static_cast<int64_t>(spr->width) * spr->height) return;
  map_each_index(spr->pixels, static_cast<size_t>(n), [&](uint8_t v) {
    const crgb& e = pal[v];
    return NearestMapColor(
        crgb{scale_channel(e.b, fog_density), scale_channel(e.g, fog_density),
             scale_channel(e.r, fog_density)},
        pal);
  });
}
