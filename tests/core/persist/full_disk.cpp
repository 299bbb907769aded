/*
 * Makes writes to temporary files fall short while a flag, raised and lowered by a full_disk
 * object, is set.
 */
#include "full_disk.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

bool disk_full = false;

bool writes_a_temporary_file(int fd) {
  char path[4096] = {};
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return n > 0 && std::string(path, static_cast<size_t>(n)).ends_with(".tmp");
}

}  // namespace

extern "C" ssize_t __real_write(int fd, const void* buffer, size_t count);
extern "C" ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
  if (!disk_full || !writes_a_temporary_file(fd)) return __real_write(fd, buffer, count);
  // A caller that retries with the rest gets 5 bytes out as 2, 1 and 1 before the last one fails.
  if (count < 2) {
    errno = ENOSPC;
    return -1;
  }
  return __real_write(fd, buffer, count / 2);
}

full_disk::full_disk() { disk_full = true; }
full_disk::~full_disk() { disk_full = false; }
