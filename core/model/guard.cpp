#include "core/model/guard.h"

#include <cstdio>

void guard_report(const char* tag, const char* proc) noexcept {
  // Until the core log exists the line goes to standard error.
  std::fprintf(stderr, "%11s| stderr %s\n", tag, proc);
}
