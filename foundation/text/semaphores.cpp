/*
 * Forwards locking calls to the platform layer; count and maximum 1 make the semaphore binary.
 */
#include "foundation/text/semaphores.h"

plat_semaphore* semaphore_create() { return plat_sem_create(1, 1); }

void semaphore_wait(plat_semaphore* s) { plat_sem_wait(s); }

void semaphore_release(plat_semaphore* s) { plat_sem_release(s); }

uint32_t current_thread_id() { return plat_thread_id(); }
