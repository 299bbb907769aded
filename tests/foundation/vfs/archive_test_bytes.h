// Building blocks for the archive devices' tests: little-endian fields as
// bytes, and reads through the file system at a given position.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/vfs/vfs.h"

inline std::string le16s(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline std::string le32s(uint32_t v) { return le16s(v & 0xFFFF) + le16s(v >> 16); }

// What vfs_read gives for count bytes at pos of the file at path, or
// "<open N>" / "<seek>" when those fail; *moved gets the position change.
inline std::string vfs_read_at(const std::string& path, int32_t pos, int32_t count,
                               int32_t* moved = nullptr) {
  vfile f;
  const int32_t s = vfs_open(f, path, vfs_mode_read);
  if (s != vfs_ok) return "<open " + std::to_string(s) + ">";
  std::string out(size_t(count), '\0');
  std::string result = "<seek>";
  if (pos == 0 || vfs_seek(f, pos)) {
    const int32_t n = vfs_read(f, out.data(), count);
    if (moved) *moved = vfs_pos(f) - pos;
    result = out.substr(0, size_t(n));
  }
  vfs_close(f);
  return result;
}
