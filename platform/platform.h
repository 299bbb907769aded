// Platform layer: the only place that talks to the host system.
// Everything above reaches time, locks, the program's folder, libraries and the
// clipboard through the plat_ calls declared here; host files and folders are
// in host_files.h. Nothing here logs; failures come back as results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host_files.h"

// Milliseconds since an arbitrary start; wraps like a 32-bit tick counter.
uint32_t plat_tick_ms();
// High-resolution counter and its ticks per second (never 0).
int64_t plat_perf_counter();
int64_t plat_perf_frequency();

struct plat_datetime {
  int year, month, day;            // month 1..12, day 1..31
  int hour, minute, second, msec;  // 0..23, 0..59, 0..59, 0..999
};
// The current local wall-clock time.
plat_datetime plat_local_time();
// Minutes to add to local standard time to get UTC (UTC = local + bias).
int plat_timezone_bias_minutes();

void plat_sleep_ms(uint32_t ms);

// Counting semaphore; a null handle means creation failed.
struct plat_semaphore;
plat_semaphore* plat_sem_create(int initial, int maximum);
void plat_sem_wait(plat_semaphore* s);
void plat_sem_release(plat_semaphore* s);
void plat_sem_destroy(plat_semaphore* s);

// Identifier of the calling thread, stable for its lifetime.
uint32_t plat_thread_id();
// Maps the whole pages of the n bytes at p in one call where the system can:
// a large fresh buffer about to be filled then takes no fault a page, which
// costs far more. Changes no byte; does nothing below 256 KB or where the
// system cannot.
void plat_prefault(void* p, size_t n);

// Absolute folder of the running executable, ending in '/'; "." if unknown.
std::string plat_exe_dir();

// Shared libraries, by absolute path only (never the library search path).
// Null on failure.
void* plat_lib_open(const std::string& absolute_path);
void* plat_lib_symbol(void* lib, const char* name);
void plat_lib_close(void* lib);

// Clipboard stand-in: a process-wide text slot (no desktop clipboard here).
void plat_clipboard_set(const std::string& text);
std::string plat_clipboard_get();
