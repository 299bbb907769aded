// The program's lock: a counting semaphore of count 1 and maximum 1, which
// any thread may release, and the calling thread's identifier. Semaphores live
// until the program ends; nothing frees them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A new unnamed semaphore with count 1 and maximum 1; null when the platform
// cannot make one.
plat_semaphore* semaphore_create();
// Waits without time-out until the semaphore can be taken.
void semaphore_wait(plat_semaphore* s);
// Gives one count back (never above the maximum).
void semaphore_release(plat_semaphore* s);
// Identifier of the calling thread: the key of per-thread tables.
uint32_t current_thread_id();
