/*
 * Tells time from two clocks: ticks and the counter use the steady clock, so setting the system
 * time cannot make them jump, while the date comes from the real-time clock.
 */
#include "platform/platform.h"

#include <chrono>
#include <ctime>
#include <thread>

uint32_t plat_tick_ms() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // The cast keeps the low 32 bits: 4294967301 ms becomes 5, after about 49.7 days.
  return static_cast<uint32_t>(ms);
}

int64_t plat_perf_counter() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t plat_perf_frequency() { return 1000000000; }

plat_datetime plat_local_time() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm lt{};
  localtime_r(&ts.tv_sec, &lt);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return plat_datetime{lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour,
                       lt.tm_min, lt.tm_sec, static_cast<int>(ts.tv_nsec / 1000000)};
}

int plat_timezone_bias_minutes() {
  tzset();
  // timezone holds seconds west of UTC for standard time, which is the bias.
  return static_cast<int>(timezone / 60);
}

void plat_sleep_ms(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
