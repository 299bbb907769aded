/*
 * Resolves a path to a mount, hands the remainder to that mount's device, and follows a reported
 * link by rewriting the path and resolving it again. An open vfile keeps the device and both
 * handles, so later calls reach the device without the path. Reading, writing, seeking, closing
 * and the end-of-file test first check that the vfile is open.
 */
#include "foundation/vfs/vfs_files.h"

#include <limits>

#include "foundation/vfs/vfs_paths.h"
#include "foundation/vfs/vfs_tables.h"

static bool names_nothing(const std::string& p) { return p.empty() || p == "/" || p == "//"; }

// Where a link found at p points: absolute targets stand alone, relative ones
// hang below p's folder.
static std::string link_destination(const std::string& p, const std::string& target) {
  // A link at "/a/b/x" with target "c/d" leads to "/a/b/c/d", and with target "/c" to "/c".
  return vfs_lower(target.starts_with('/') ? target : vfs_parent_dir(p) + target);
}

int32_t vfs_open(vfile& f, const std::string& path, int32_t mode) {
  f = vfile{};
  std::string p = vfs_lower(path);
  for (int links = 0;; ++links) {
    if (names_nothing(p)) return vfs_bad_path;
    pmptyp m;
    std::string r;
    if (!vfs_resolve_locked(p, m, r)) return vfs_not_found;
    f.device = m->device;
    f.mount_handle = m->handle;
    if (!m->device->open) return vfs_no_op;
    int32_t s = m->device->open(m->handle, r, mode, f.entry, f.file_handle);
    if (s == vfs_is_link) {
      // Ten links are followed; an eleventh ends the open with vfs_failed.
      if (links >= vfs_link_max) return vfs_failed;
      std::string target;
      if (int32_t ls = vfs_read_link(*m, r, target); ls != vfs_ok) return ls;
      p = link_destination(p, target);
      continue;
    }
    if (s != vfs_ok) return s;
    // Set only after the device has accepted, so a failed open leaves f closed even though its
    // device and mount handle may be filled in.
    f.is_open = true;
    f.magic = vfile_magic;
    f.dir = vfs_parent_dir(p);
    f.name = vfs_base_name(p);
    f.position = 0;
    return vfs_ok;
  }
}

static bool valid(const vfile& f) { return f.is_open && f.magic == vfile_magic && f.device; }

void vfs_close(vfile& f) {
  if (!valid(f) || !f.device->close) return;
  if (!f.device->close(f.mount_handle, f.file_handle)) return;
  f.is_open = false;
  f.mount_handle = nullptr;
  f.file_handle = nullptr;
  f.dir.clear();
  f.name.clear();
  // Only the entry's name and data are dropped. Its size and time stay, so vfs_size and vfs_time
  // still answer after a close.
  f.entry.name = std::string();
  f.entry.data = std::vector<uint8_t>();
}

// A transfer whose end the 32-bit position could not hold is refused.
static bool transfer_allowed(const vfile& f, int32_t count) {
  // The limit is found by subtraction because position + count could itself overflow. At position
  // 2147483600 at most 47 bytes are allowed.
  return valid(f) && count > 0 && f.position >= 0 && count <= std::numeric_limits<int32_t>::max() - f.position;
}

int32_t vfs_read(vfile& f, void* buffer, int32_t count) {
  if (!transfer_allowed(f, count) || !f.device->read) return 0;
  int32_t r = f.device->read(f.mount_handle, f.file_handle, buffer, count);
  f.position += r;
  return r;
}

int32_t vfs_write(vfile& f, const void* buffer, int32_t count) {
  if (!transfer_allowed(f, count) || !f.device->write) return 0;
  int32_t r = f.device->write(f.mount_handle, f.file_handle, buffer, count);
  f.position += r;
  return r;
}

int32_t vfs_seek(vfile& f, int32_t position) {
  if (!valid(f) || !f.device->seek) return 0;
  int32_t r = f.device->seek(f.mount_handle, f.file_handle, position);
  if (r) f.position = position;
  return r;
}

bool vfs_eof(vfile& f) {
  if (!valid(f) || !f.device->eof) return true;
  return f.device->eof(f.mount_handle, f.file_handle) != 0;
}

uint32_t vfs_size(const vfile& f) { return f.entry.size; }
int32_t vfs_pos(const vfile& f) { return f.position; }
uint32_t vfs_time(const vfile& f) { return f.entry.time; }

bool vfs_exists(const std::string& path) {
  std::string p = vfs_lower(path);
  for (int links = 0; links <= vfs_link_max; ++links) {
    if (p.empty() || p == "//") return false;
    if (p == "/") return true;
    pmptyp m;
    std::string r;
    if (!vfs_resolve_locked(p, m, r)) return false;
    // An empty remainder is the mount point itself, which exists even when its device has no stat,
    // so this test comes before the next.
    if (r.empty()) return true;
    if (!m->device->stat) return false;
    int32_t s = m->device->stat(m->handle, r);
    if (s == vfs_ok) return true;
    std::string target;
    // A relative target gives false here, whereas vfs_open follows it from the link's folder.
    if (s != vfs_is_link || vfs_read_link(*m, r, target) != vfs_ok || !target.starts_with('/'))
      return false;
    p = vfs_lower(target);
  }
  return false;
}
