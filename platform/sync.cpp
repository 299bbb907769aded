/*
 * Builds a counting semaphore from a mutex and a condition variable, and returns the calling
 * thread's kernel id through a direct system call.
 */
#include "platform/platform.h"

#include <condition_variable>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

// A counting semaphore that any thread may release, capped at its maximum.
struct plat_semaphore {
  std::mutex m;
  std::condition_variable cv;
  int count;
  int maximum;
};

plat_semaphore* plat_sem_create(int initial, int maximum) {
  if (maximum < 1 || initial < 0 || initial > maximum) return nullptr;
  auto* s = new plat_semaphore;
  s->count = initial;
  s->maximum = maximum;
  return s;
}

void plat_sem_wait(plat_semaphore* s) {
  std::unique_lock<std::mutex> lock(s->m);
  // The count is tested under the lock before sleeping and after each wakeup, so a spurious wakeup
  // takes nothing.
  s->cv.wait(lock, [s] { return s->count > 0; });
  --s->count;
}

void plat_sem_release(plat_semaphore* s) {
  {
    std::lock_guard<std::mutex> lock(s->m);
    // A release at the maximum is dropped.
    if (s->count >= s->maximum) return;
    ++s->count;
  }
  s->cv.notify_one();
}

void plat_sem_destroy(plat_semaphore* s) { delete s; }

uint32_t plat_thread_id() { return static_cast<uint32_t>(syscall(SYS_gettid)); }
