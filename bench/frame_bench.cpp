// One whole frame of the spine on the display SDL_VIDEODRIVER names (SDL's
// dummy driver when none is named): the menu state and the loading state with
// the painters still at their defaults (bookkeeping, palette check, lock,
// overlays, flip), and the menu state with a palette entry changed every
// frame (the palette uploaded, and under an X server of another depth the
// whole frame converted and sent), beside a memcpy of the screen's bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/support/program_start.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/spine/frame_overlays.h"
#include "frontend/platform/services/loading_box.h"
#include "support/memcpy_frame.h"

namespace {

// The case's size, on a desktop it fits: the dummy driver reports none, and
// the first window would be kept inside 800 x 600.
bool open_screen(int32_t w, int32_t h) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  fit_desktop(w, h);
  pgame = &game;
  psysrec = &sysrec;
  touch_toolbar = 1;
  OpenScreen(w, h, 8, 0, "bench", FrameCallback, EventCallback);
  return screen_spr.width == w && screen_spr.height == h;
}

void frame(benchmark::State& state, uint8_t loading, bool palette_changes = false) {
  if (!open_screen(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))))
    state.SkipWithError("the screen did not open at the case's size");
  loading_active = loading;
  double t = 0;
  for (auto _ : state) {
    t += 0.016;
    if (palette_changes) ++game_palette[96].g;
    FrameCallback(t, 0.016);
  }
  loading_active = 0;
  CloseDisplay();
}

void BM_EmptyFrame(benchmark::State& state) { frame(state, 0); }
void BM_LoadingFrame(benchmark::State& state) { frame(state, 1); }
void BM_PaletteFrame(benchmark::State& state) { frame(state, 0, true); }

}  // namespace

BENCHMARK(BM_EmptyFrame)->Args({800, 600})->Args({1920, 1080});
BENCHMARK(BM_LoadingFrame)->Args({800, 600})->Args({1920, 1080});
BENCHMARK(BM_PaletteFrame)->Args({800, 600})->Args({1920, 1080});
BENCHMARK(BM_MemcpyFrame)->Args({800, 600})->Args({1920, 1080});
