// Stopwatches on the platform's high-resolution counter. Slots 0..100; slot 0
// is the program clock, started before main runs, and is never handed out.
// A slot keeps its readings after it is freed, and any slot may be started
// whether or not it is allocated.
#pragma once

#include <cstdint>

constexpr int32_t timer_slots = 101;

// Records the counter as the slot's start. Slots outside 0..100 are ignored.
void timer_start(int32_t slot);
// Microseconds since timer_start of the slot (from counter 0 if never started),
// rounded half to even; 0 for a slot outside 0..100.
int64_t timer_elapsed_us(int32_t slot);
// Takes the highest free slot from 100 down to 1; 0 when all are taken.
int32_t timer_alloc();
// Marks the slot free. Slots outside 0..100 are ignored.
void timer_free(int32_t slot);
// counts / frequency seconds in microseconds, in double precision, rounded
// half to even; frequency in counts per second, > 0.
int64_t timer_counts_to_us(int64_t counts, int64_t frequency_hz);
