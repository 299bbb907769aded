/*
 * Checks a byte range before seeking and reading, which also makes the narrowing to 32-bit
 * positions and counts lossless.
 */
#include "foundation/vfs/archive_reads.h"

#include <limits>

#include "foundation/vfs/vfs_files.h"

bool archive_holds(const vfile& f, uint64_t pos, uint64_t count) {
  constexpr uint64_t vfile_limit = uint64_t(std::numeric_limits<int32_t>::max());
  // Comparing count with the remainder avoids a sum that could wrap; pos + count is formed only
  // once both are bounded by the size.
  return pos <= vfs_size(f) && count <= vfs_size(f) - pos && pos + count <= vfile_limit;
}

bool archive_read_at(vfile& f, uint64_t pos, void* buffer, uint64_t count) {
  if (!archive_holds(f, pos, count)) return false;
  if (count == 0) return true;
  if (!vfs_seek(f, int32_t(pos))) return false;
  return vfs_read(f, buffer, int32_t(count)) == int32_t(count);
}
