// A disk that fills up mid-write, for the tests of the writers: while a
// full_disk lives, every write of ours to a file whose name ends in ".tmp"
// delivers half of its bytes, and once no byte is left to halve it fails
// with ENOSPC. The test binary is linked with write wrapped
// (tests/core/persist/CMakeLists.txt).
#pragma once

struct full_disk {
  full_disk();
  ~full_disk();
  full_disk(const full_disk&) = delete;
  full_disk& operator=(const full_disk&) = delete;
};
