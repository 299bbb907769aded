/*
 * Joins file_read_bytes to parse_text: the whole file is read into a local buffer first, then
 * parsed in one call.
 */
#include "foundation/vfs/parse_file.h"

#include <vector>

#include "foundation/vfs/file_bytes.h"

preca parse_file(const std::string& path, int32_t keep_blanks, char separator, bool brace_comments) {
  std::vector<uint8_t> buffer;
  if (!file_read_bytes(path, file_bytes_all, buffer) || buffer.empty()) return {};
  return parse_text(buffer.data(), static_cast<uint32_t>(buffer.size()), keep_blanks, separator, brace_comments);
}
