#include "foundation/vfs/parse_file.h"

#include <vector>

#include "foundation/vfs/vfs_files.h"

preca parse_file(const std::string& path, int32_t keep_blanks, char separator, bool brace_comments) {
  vfile f;
  if (vfs_open(f, path, vfs_mode_read) != vfs_ok) return {};
  std::vector<char> buffer(vfs_size(f));
  int32_t got = buffer.empty() ? 0 : vfs_read(f, buffer.data(), static_cast<int32_t>(buffer.size()));
  vfs_close(f);
  if (got <= 0) return {};
  return parse_text(buffer.data(), static_cast<uint32_t>(got), keep_blanks, separator, brace_comments);
}
