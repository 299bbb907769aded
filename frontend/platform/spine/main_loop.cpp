/*
 * Paces the program and drives its frame callback. Each round waits out the frame period, updates
 * the FPS figure and caption, drains events and then draws. frame_count is raised in BeginFrame
 * and reset here, so the FPS figure counts frames begun, not rounds of the loop.
 */
#include "frontend/platform/spine/main_loop.h"

#include <csignal>

#include "foundation/text/num_text.h"
#include "foundation/text/stopwatch.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/shell.h"
#include "platform/platform.h"

namespace {

constexpr int64_t us_per_second = 1000000;
constexpr int64_t caption_interval_us = 100000;
constexpr double dt_min = 0.001;

// Only passes the request on; the loop sees it through quit_pending.
extern "C" void on_terminate(int) { core_request_stop(); }

bool loop_ends() { return quit_pending() || exit_requested; }

}  // namespace

bool quit_pending() { return quit_requested || core_stop_pending(); }

void CatchQuitSignals() {
  for (int sig : {SIGTERM, SIGHUP}) std::signal(sig, on_terminate);
}

void MainLoop() {
  CatchQuitSignals();  // again: opening the display may have put its own in place
  const int32_t clock = timer_alloc();
  timer_start(clock);
  const int64_t start = timer_elapsed_us(clock);
  int64_t frame_start = 0, last_fps = 0, last_caption = 0;
  while (!loop_ends()) {
    // A limit of 0 or less counts as 1 frame a second, which avoids dividing by zero; 60 gives
    // 16666 microseconds.
    const int64_t period = us_per_second / (FPS_Limit > 0 ? FPS_Limit : 1);
    while (timer_elapsed_us(clock) - frame_start < period) plat_sleep_ms(1);
    const int64_t now = timer_elapsed_us(clock);
    const int64_t frame_us = now - frame_start;
    frame_start = now;
    if (now - last_fps >= us_per_second) {
      fps_value = frame_count;
      frame_count = 0;
      last_fps = now;
    }
    if (now - last_caption >= caption_interval_us) {
      if (show_fps)
        SetCaption((window_caption + " FPS=" + int_to_str(fps_value) + " MDT=" +
                    real_to_str(static_cast<double>(frame_us) / us_per_second, -99))
                       .c_str());
      last_caption = now;
    }
    // The frame callback presents the frame; polling here must not flip a
    // second time.
    DrainEvents();
    // Draining events may have requested the exit; no further frame is drawn then.
    if (exit_requested) break;
    const double time = static_cast<double>(now - start) / us_per_second;
    double dt = static_cast<double>(frame_us) / us_per_second;
    // Gives the callback at least 1 ms: a 500 microsecond frame passes 0.001, not 0.0005.
    if (dt < dt_min) dt = dt_min;
    if (display_active && frame_callback != nullptr) frame_callback(time, dt);
  }
  timer_free(clock);
}
