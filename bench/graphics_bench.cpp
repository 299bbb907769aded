// The frame's heavy drawing beside the memory-bandwidth limit: zoomed unit
// blits, a full-field copy (plain and through a colour table) against memcpy
// of the same bytes, and quantising a true-colour picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/graphics/blitters.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/graphics/sprites.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/zoom_tables.h"

namespace {

// Owns a target and a source sprite of one size and points the global game field at the whole of
// it. A benchmark therefore builds its pair before drawing, and building another pair resets the
// field.
struct canvas_pair {
  ptypspr screen;
  ptypspr field;
  canvas_pair(int32_t w, int32_t h) : screen(sprite_new(w, h)), field(sprite_new(w, h)) {
    // The cast keeps the value modulo 256. As 7 is odd, 256 successive pixels take all the values:
    // pixel 37 gives 259, stored as 3.
    for (int32_t i = 0; i < w * h; ++i) field->pixels[i] = static_cast<uint8_t>(i * 7);
    gamefield_x = 0;
    gamefield_y = 0;
    gamefield_w = w;
    gamefield_h = h;
  }
  ~canvas_pair() {
    sprite_delete(screen);
    sprite_delete(field);
  }
};

// A disc around (32, 32) on index 0, using colours 160 to 223; the caller deletes it. At y = 32, x
// = 61 gives 29 * 29 = 841, inside, with colour 160 + 29 = 189, while x = 62 gives 900 and stays
// 0.
ptypspr unit_sprite() {
  ptypspr spr = sprite_new(64, 64);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      int32_t dx = x - 32, dy = y - 32;
      spr->pixels[y * 64 + x] = dx * dx + dy * dy < 900 ? static_cast<uint8_t>(160 + (x ^ y) % 64) : 0;
    }
  return spr;
}

void BM_ZoomedUnitBlits(benchmark::State& state) {
  InitRenderTables();
  // The argument is in tenths, so 10 means a zoom of 1.0 and 25 means 2.5.
  double zoom = static_cast<double>(state.range(0)) / 10.0;
  BuildZoomTables(zoom);
  canvas_pair c(800, 600);
  ptypspr unit = unit_sprite();
  std::vector<int32_t> xs(1000), ys(1000);
  uint32_t seed = 12345;
  for (int i = 0; i < 1000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The result runs from -10 to 749. The cast comes before the subtraction, which in unsigned
    // arithmetic would wrap instead of going negative.
    xs[i] = static_cast<int32_t>(seed % 760) - 10;  // some cross the field's edges
    seed = seed * 1664525u + 1013904223u;
    ys[i] = static_cast<int32_t>(seed % 560) - 10;
  }
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) PutZoomedSprite(c.screen, unit, xs[i], ys[i]);
    // Makes the compiler treat the drawn pixels as read, so the blits cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetLabel("1000 blits of 64x64");
  sprite_delete(unit);
  // The zoom tables are global, so 1.0 is put back for the benchmarks that follow.
  BuildZoomTables(1.0);
}
BENCHMARK(BM_ZoomedUnitBlits)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_FieldCopy(benchmark::State& state) {
  canvas_pair c(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    PutSprite(c.screen, c.field, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_FieldCopy)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void BM_FieldTableCopy(benchmark::State& state) {
  canvas_pair c(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    // The same pixels as BM_FieldCopy, each through one colour table, so the difference between
    // the two is the cost of the lookup.
    PutSpriteMapped(c.screen, c.field, 0, 0, color_tables[color_table_shadow]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_FieldTableCopy)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void BM_FieldMemcpy(benchmark::State& state) {
  canvas_pair c(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  // Pixels are one byte each, so this is the byte count the two sprite copies report too.
  size_t n = static_cast<size_t>(state.range(0)) * state.range(1);
  for (auto _ : state) {
    std::memcpy(c.screen->pixels, c.field->pixels, n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_FieldMemcpy)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void BM_QuantizeRGBA(benchmark::State& state) {
  // A fixed palette for repeatable matching; the third channel wraps, so i = 100 gives 300, stored
  // as 44.
  for (int i = 0; i < 256; ++i)
    game_palette[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i * 3)};
  constexpr int32_t w = 640, h = 480;
  std::vector<crgba> picture(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      picture[static_cast<size_t>(y) * w + x] =
          crgba{static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                static_cast<uint8_t>((x + y) % 256), 255};
  for (auto _ : state) {
    // Starts null in each iteration and is released below, so the time includes allocating and
    // freeing the result.
    uint8_t* out = nullptr;
    QuantizeRGBA(picture.data(), out, w, h, game_palette);
    benchmark::DoNotOptimize(out);
    std::free(out);
  }
}
BENCHMARK(BM_QuantizeRGBA)->Unit(benchmark::kMillisecond);

}  // namespace
