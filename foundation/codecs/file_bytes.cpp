/*
 * Sizes the buffer from the reported file size cut to the limit, fills it with repeated reads and
 * trims it to what arrived.
 */
#include "foundation/codecs/file_bytes.h"

#include <algorithm>
#include <limits>

#include "foundation/vfs/vfs.h"

bool file_read_bytes(const std::string& name, size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  vfile f;
  if (vfs_open(f, name, vfs_mode_read) != vfs_ok) return false;
  try {
    size_t want = std::min<size_t>(vfs_size(f), limit);
    out.resize(want);
    size_t got = 0;
    while (got < want) {
      size_t step = std::min<size_t>(want - got, std::numeric_limits<int32_t>::max());
      int32_t n = vfs_read(f, out.data() + got, static_cast<int32_t>(step));
      // A short read still succeeds: with 100 bytes wanted and 60 delivered, out keeps 60.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    out.resize(got);
  } catch (...) {
    vfs_close(f);
    throw;
  }
  vfs_close(f);
  return true;
}
