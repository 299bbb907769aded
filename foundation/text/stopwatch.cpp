/*
 * Keeps a fixed table of counter readings and turns their differences into microseconds, using a
 * frequency read once during static initialisation. Allocation only flags a slot; starting and
 * reading go by the index alone.
 */
#include "foundation/text/stopwatch.h"

#include "foundation/text/rounding.h"
#include "platform/platform.h"

namespace {

struct timer_slot {
  int64_t start = 0;
  int64_t last = 0;
  bool allocated = false;
};

}  // namespace

static timer_slot slots[timer_slots];
static int64_t frequency = 1;

static bool valid_slot(int32_t slot) { return slot >= 0 && slot < timer_slots; }

// Runs with the program's static initialisation, so slot 0 measures from start-up.
[[maybe_unused]] static const bool program_clock_started = [] {
  // The table and the frequency are defined above this object, so they are initialised before the
  // lambda fills them.
  frequency = plat_perf_frequency();
  slots[0].allocated = true;
  timer_start(0);
  return true;
}();

void timer_start(int32_t slot) {
  if (valid_slot(slot)) slots[slot].start = plat_perf_counter();
}

int64_t timer_elapsed_us(int32_t slot) {
  if (!valid_slot(slot)) return 0;
  timer_slot& s = slots[slot];
  s.last = plat_perf_counter();
  return timer_counts_to_us(s.last - s.start, frequency);
}

int32_t timer_alloc() {
  // Stopping at 1 leaves 0 free to mean that no slot was found.
  for (int32_t slot = timer_slots - 1; slot >= 1; --slot) {
    if (!slots[slot].allocated) {
      slots[slot].allocated = true;
      return slot;
    }
  }
  return 0;
}

void timer_free(int32_t slot) {
  if (valid_slot(slot)) slots[slot].allocated = false;
}

int64_t timer_counts_to_us(int64_t counts, int64_t frequency_hz) {
  return round_even(static_cast<double>(counts) / static_cast<double>(frequency_hz) * 1000000.0);
}
