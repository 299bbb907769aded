/*
 * Turns archive bytes into headers and directory records, reading field by field from the file's
 * current position. Both readers seek first and then rely on each read leaving the position at the
 * next field, so the order of the reads is the stored layout.
 */
#include "foundation/vfs/vemo_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/vfs/vfs_files.h"

constexpr uint64_t seek_limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

// A read that would carry the position past a 32-bit seek is refused.
static bool read_exact(vfile& f, void* buffer, size_t count) {
  if (count == 0) return true;
  // Subtracting avoids overflow: at position 2147483640 only 7 more bytes are allowed. It also
  // keeps count within the int32_t casts below.
  if (count > seek_limit - static_cast<uint64_t>(vfs_pos(f))) return false;
  return vfs_read(f, buffer, static_cast<int32_t>(count)) == static_cast<int32_t>(count);
}

template <class T>
static bool read_value(vfile& f, T& v) {
  // The bytes land in v as stored, so a little-endian host is needed.
  return read_exact(f, &v, sizeof v);
}

static bool read_text(vfile& f, size_t n, std::string& out) {
  out.assign(n, '\0');
  return read_exact(f, out.data(), n);
}

bool vemo_read_header(vfile& f, vemo_header& h) {
  h = vemo_header{};
  uint8_t n = 0;
  bool ok = vfs_seek(f, 0) && read_value(f, h.magic) && read_value(f, h.version) &&
            read_value(f, h.spare_byte1) && read_value(f, h.spare_byte2) && read_value(f, h.block_size) &&
            read_value(f, h.root) && read_value(f, h.spare1) && read_value(f, h.spare2) && read_value(f, n) &&
            read_text(f, n, h.name);
  if (!ok) h = vemo_header{};
  return ok;
}

bool vemo_byte_position(uint64_t block, uint32_t block_size, uint64_t offset, uint64_t length, int32_t& out) {
  out = 0;
  // Block 3 of 512 bytes with offset 10 gives 1546. Each check subtracts from or divides the
  // limit, so no product or sum can wrap before it is tested.
  if (block_size != 0 && block > seek_limit / block_size) return false;
  uint64_t start = block * block_size;
  if (offset > seek_limit - start || length > seek_limit - start - offset) return false;
  out = static_cast<int32_t>(start + offset);
  return true;
}

bool vemo_clean_link(std::string_view raw, std::string& out) {
  out.clear();
  std::string body;
  size_t start = 0;
  // "a//./b/" becomes "a/b/"; any ".." refuses the whole target and leaves out empty.
  while (start <= raw.size()) {
    size_t end = std::min(raw.find('/', start), raw.size());
    std::string_view c = raw.substr(start, end - start);
    if (c == "..") return false;
    if (!c.empty() && c != ".") {
      if (!body.empty()) body += '/';
      body += c;
    }
    start = end + 1;
  }
  if (raw.starts_with('/')) out += '/';
  out += body;
  if (raw.ends_with('/') && !body.empty()) out += '/';
  return true;
}

// One record after its name length n (1..255).
static bool read_record(vfile& f, uint8_t n, dirtyp& r) {
  uint16_t link_len = 0;
  std::string raw;
  if (!read_text(f, n, r.name) || !read_value(f, r.flags) || !read_value(f, r.position) ||
      !read_value(f, r.size) || !read_value(f, r.time) || !read_value(f, link_len) || !read_text(f, link_len, raw))
    return false;
  raw.resize(strnlen(raw.c_str(), raw.size()));
  // A refused target leaves r.link empty, so the record stays listed but leads nowhere.
  vemo_clean_link(raw, r.link);
  return true;
}

bool vemo_read_dir(vfile& f, uint32_t block_size, uint64_t block, arrdirtyp& out) {
  out.clear();
  int32_t at;
  if (!vemo_byte_position(block, block_size, 0, 1, at) || !vfs_seek(f, at)) return false;
  for (;;) {
    uint8_t n = 0;
    dirtyp r;
    // The closing zero is tested before the record limit, so a directory of exactly
    // vemo_records_max records still loads. A failure drops the records already read.
    bool ok = read_value(f, n) && (n == 0 || (out.size() < vemo_records_max && read_record(f, n, r)));
    if (!ok) out.clear();
    if (!ok || n == 0) return ok;
    out.push_back(std::move(r));
  }
}
