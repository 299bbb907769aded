/*
 * Reads a file chunk by chunk into a growing vector until the wanted size or a short read, and
 * closes it on every way out.
 */
#include "foundation/vfs/file_bytes.h"

#include <algorithm>

#include "foundation/vfs/vfs_files.h"
#include "platform/platform.h"

bool file_read_bytes(const std::string& name, size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  vfile f;
  if (vfs_open(f, name, vfs_mode_read) != vfs_ok) return false;
  try {
    const size_t want = std::min({size_t{vfs_size(f)}, limit, file_bytes_max});
    while (out.size() < want) {
      const size_t got = out.size();
      const size_t step = std::min(want - got, file_bytes_chunk);
      // Capacity at least doubles, which keeps the copying low: from an empty buffer, full chunks
      // give 1, 2, 4, then 8 MiB.
      if (out.capacity() < got + step) {
        // Its pages mapped in one call before the bytes are cleared and read.
        out.reserve(std::max(got + step, 2 * out.capacity()));
        plat_prefault(out.data() + got, out.capacity() - got);
      }
      out.resize(got + step);
      const int32_t n = vfs_read(f, out.data() + got, static_cast<int32_t>(step));
      // A negative result counts as no bytes, and the cut removes the cleared tail that was not
      // filled.
      out.resize(got + static_cast<size_t>(std::max(n, 0)));
      if (n < static_cast<int32_t>(step)) break;  // the device has no more
    }
  } catch (...) {
    vfs_close(f);
    throw;
  }
  vfs_close(f);
  return true;
}
