// One whole frame of the spine on SDL's dummy driver: the menu state and the
// loading state with the painters still at their defaults (bookkeeping,
// palette check, lock, overlays, flip), beside a memcpy of the screen's bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/spine/frame_overlays.h"
#include "frontend/platform/services/loading_box.h"
#include "support/memcpy_frame.h"

namespace {

void open_screen(int32_t w, int32_t h) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  pgame = &game;
  psysrec = &sysrec;
  touch_toolbar = 1;
  OpenScreen(w, h, 8, 0, "bench", FrameCallback, EventCallback);
}

void frame(benchmark::State& state, uint8_t loading) {
  open_screen(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  loading_active = loading;
  double t = 0;
  for (auto _ : state) {
    t += 0.016;
    FrameCallback(t, 0.016);
  }
  loading_active = 0;
  CloseDisplay();
}

void BM_EmptyFrame(benchmark::State& state) { frame(state, 0); }
void BM_LoadingFrame(benchmark::State& state) { frame(state, 1); }

}  // namespace

BENCHMARK(BM_EmptyFrame)->Args({800, 600})->Args({1920, 1080});
BENCHMARK(BM_LoadingFrame)->Args({800, 600})->Args({1920, 1080});
BENCHMARK(BM_MemcpyFrame)->Args({800, 600})->Args({1920, 1080});
