#include "platform/platform.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Smaller buffers mostly come from memory the allocator has mapped already.
constexpr size_t prefault_least = size_t{256} * 1024;

}  // namespace

void plat_prefault(void* p, size_t n) {
  if (n < prefault_least) return;
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n) & ~(page - 1);
  // A kernel before 5.14 refuses the advice: the pages then fault one by one.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}
