#include "foundation/vfs/kres_device.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/vfs/archive_reads.h"
#include "foundation/vfs/vfs_entry_buffer.h"
#include "foundation/vfs/vfs_files.h"

constexpr uint32_t kres_header_size = 12;
constexpr uint32_t kres_item_size = 16;  // typdiritem: name[8], offset, size
constexpr size_t kres_name_size = 8;

// One item of the directory; also the open file, whose read position moves.
struct rfrec {
  std::string name;  // stored name up to its first zero, A-Z lower-cased
  uint32_t offset = 0;
  uint32_t position = 0;
  uint32_t size = 0;
};

// One mounted resource file: the instance handle.
struct kres_mount {
  std::string path;
  vfile kres_file;  // open from mount to unmount
  std::vector<rfrec> kres_table;
};

static rfrec parse_item(const uint8_t* p) {
  rfrec r;
  const uint8_t* end = std::find(p, p + kres_name_size, uint8_t(0));
  for (const uint8_t* c = p; c < end; c++) r.name += char(*c >= 'A' && *c <= 'Z' ? *c + ('a' - 'A') : *c);
  r.offset = le32(p + 8);
  r.size = le32(p + 12);
  return r;
}

// Reads the item table. False when the header or the table does not lie
// inside the file: such a file is damaged (random bytes, a cut copy) and is
// not mounted, so the mount pass names it.
static bool load_directory(kres_mount& m) {
  uint8_t head[kres_header_size];
  if (!archive_read_at(m.kres_file, 0, head, sizeof head)) return false;
  const uint64_t dir_offset = le32(head + 4);
  const uint64_t count = le32(head + 8) / kres_item_size;
  std::vector<uint8_t> items;
  if (!archive_holds(m.kres_file, dir_offset, count * kres_item_size)) return false;
  items.resize(count * kres_item_size);
  if (!archive_read_at(m.kres_file, dir_offset, items.data(), items.size())) return false;
  m.kres_table.reserve(count);
  for (uint64_t i = 0; i < count; i++) m.kres_table.push_back(parse_item(items.data() + i * kres_item_size));
  return true;
}

static const rfrec* find_item(const kres_mount* m, const std::string& name) {
  if (!m) return nullptr;
  for (const rfrec& r : m->kres_table)
    if (r.name == name) return &r;
  return nullptr;
}

static int32_t kres_list(vfs_handle h, int32_t op, const std::string&, findrec*& state, uint8_t* buffer,
                         int32_t size) {
  if (op != 0) return vfs_list_protocol(op, state, buffer, size);
  state = nullptr;
  const kres_mount* m = static_cast<kres_mount*>(h);
  if (!m) return vfs_ok;
  avdirtyp entries;
  for (const rfrec& r : m->kres_table) entries.push_back(vdirtyp{r.name, vfs_flag_file, r.size, 0, {}});
  state = vfs_listing_state(std::move(entries));
  return vfs_ok;
}

static int32_t kres_stat(vfs_handle h, const std::string& path) {
  return path.empty() || find_item(static_cast<kres_mount*>(h), path) ? vfs_ok : vfs_failed;
}

static int32_t kres_open(vfs_handle h, const std::string& path, int32_t mode, vdirtyp& entry,
                         vfs_handle& file) {
  file = nullptr;
  if (mode != vfs_mode_read) return vfs_read_only;
  const kres_mount* m = static_cast<kres_mount*>(h);
  const rfrec* item = find_item(m, path);
  // An item whose data pass the end of the file does not open, so no reader
  // trusts a size the file cannot give.
  if (!item || !archive_holds(m->kres_file, item->offset, item->size)) return vfs_failed;
  entry.name = path;
  entry.flags = vfs_flag_file;
  entry.size = item->size;
  file = new rfrec(*item);
  return vfs_ok;
}

static int32_t kres_close(vfs_handle, vfs_handle& file) {
  delete static_cast<rfrec*>(file);
  file = nullptr;
  return 1;
}

static int32_t kres_read(vfs_handle h, vfs_handle& file, void* buffer, int32_t count) {
  kres_mount* m = static_cast<kres_mount*>(h);
  rfrec* r = static_cast<rfrec*>(file);
  if (!m || !r || count <= 0) return 0;
  const uint64_t at = uint64_t(r->offset) + r->position;
  const uint64_t file_size = vfs_size(m->kres_file);
  const uint64_t n = at < file_size ? std::min<uint64_t>(uint64_t(count), file_size - at) : 0;
  if (n == 0 || !archive_read_at(m->kres_file, at, buffer, n)) return 0;
  r->position += uint32_t(n);
  return int32_t(n);
}

static int32_t kres_write(vfs_handle, vfs_handle&, const void*, int32_t) { return 0; }

static int32_t kres_seek(vfs_handle, vfs_handle& file, int32_t position) {
  rfrec* r = static_cast<rfrec*>(file);
  if (!r) return 0;
  r->position = uint32_t(position);
  return 1;
}

static int32_t kres_eof(vfs_handle, vfs_handle& file) {
  const rfrec* r = static_cast<rfrec*>(file);
  return !r || r->position >= r->size;
}

static int32_t kres_mkdir(vfs_handle, const std::string&) { return 0; }

static int32_t kres_mount_file(const std::string& source, vfs_handle& handle) {
  handle = nullptr;
  auto m = std::make_unique<kres_mount>();
  m->path = source;
  if (!archive_open_parsed(m->kres_file, source, [&] { return load_directory(*m); })) return 0;
  handle = m.release();
  return 1;
}

static int32_t kres_unmount(vfs_handle& handle) {
  kres_mount* m = static_cast<kres_mount*>(handle);
  if (m) vfs_close(m->kres_file);
  delete m;
  handle = nullptr;
  return 1;
}

fstyp fs_kres = {
    .flag = 0,
    .name = "kres",
    .list = kres_list,
    .readlink = nullptr,
    .stat = kres_stat,
    .open = kres_open,
    .close = kres_close,
    .read = kres_read,
    .write = kres_write,
    .seek = kres_seek,
    .eof = kres_eof,
    .mkdir = kres_mkdir,
    .reserved = nullptr,
    .mount = kres_mount_file,
    .unmount = kres_unmount,
};
