// The core's exception guard. Every core procedure runs its body through
// kv_guard: an exception is caught, one log line (the "stderr" text and the
// procedure's name under the module tag) is written, and the neutral result
// (false, -1, empty) is returned instead.
#pragma once

#include <utility>

// Writes the guard's log line. The only place the guard reaches the log.
void guard_report(const char* tag, const char* proc) noexcept;

template <class R, class F>
R kv_guard(const char* tag, const char* proc, R neutral, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    guard_report(tag, proc);
    return neutral;
  }
}

template <class F>
void kv_guard_void(const char* tag, const char* proc, F&& body) noexcept {
  try {
    std::forward<F>(body)();
  } catch (...) {
    guard_report(tag, proc);
  }
}
