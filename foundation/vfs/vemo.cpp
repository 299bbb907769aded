/*
 * Serves paths inside a mounted archive by walking its directory records from the root block, one
 * name at a time, and keeps the folders found in a per-archive cache. Stat, open and readlink
 * split a path into folder and name, fetch the folder through vemo_get_dir and look the name up in
 * it; list wants the folder itself. Opening copies the record into a vemofile, which read, seek
 * and eof then use without going back to the directories. A vemofile points to its vemodev, so no
 * file may be read after its archive is unmounted.
 */
#include "foundation/vfs/vemo.h"

#include <array>
#include <exception>
#include <memory>

#include "foundation/text/semaphores.h"
#include "foundation/vfs/archive_reads.h"
#include "foundation/vfs/vemo_reader.h"
#include "foundation/vfs/vfs_entry_buffer.h"
#include "foundation/vfs/vfs_files.h"

// One cached directory.
struct dstkrec {
  arrdirtyp dir;
  bool used = false;
  std::string path;  // as it was asked for
};

// One mounted archive.
struct vemodev {
  vfile archive;
  vemo_header header;
  std::string path;  // of the archive in the file system
  std::array<dstkrec, vemo_cache_slots> cache;
};

// One open file.
struct vemofile {
  vemodev* dev = nullptr;
  dirtyp rec;
  uint64_t position = 0;  // bytes
};

// Guards the cache slots: their search and their filling.
static plat_semaphore* vemo_sem = semaphore_create();

// A directory found by path: its records, or where a link on the way leads.
// failed: the archive could not be read there.
struct dir_result {
  // Also empty when the path leads to nothing, so a lookup in an absent folder simply finds no
  // name.
  arrdirtyp dir;
  bool is_link = false;
  std::string link;
  bool failed = false;
};

static const dirtyp* record_named(const arrdirtyp& dir, const std::string& name) {
  for (const dirtyp& r : dir)
    if (r.name == name) return &r;
  return nullptr;
}

static bool read_dir(vemodev& d, uint64_t block, dir_result& out) {
  out.failed = !vemo_read_dir(d.archive, d.header.block_size, block, out.dir);
  return !out.failed;
}

// Where a link record met on the walk leads: its target, '/', and the rest
// of the path; a relative target hangs below the walked folder's archive
// path. A refused target leads nowhere (false).
static bool link_report(const dirtyp& r, const std::string& rest, const std::string& prefix, std::string& out) {
  if (r.link.empty()) return false;
  // With prefix "/a", link "x" and rest "c/", this gives "x/c/" and the next line makes it
  // "/a/x/c/". The '/' before rest stays even when rest is empty, so vemo_readlink can append a
  // file name directly.
  out = r.link + (r.link.ends_with('/') ? "" : "/") + rest;
  if (!out.starts_with('/')) out = prefix + "/" + out;
  return true;
}

// Walks from the root along q (beginning with '/').
static dir_result walk(vemodev& d, const std::string& q) {
  dir_result out;
  uint64_t block = d.header.root;
  std::string rest = q, prefix;
  for (;;) {
    // A trailing '/' ends here: "/a/" becomes "/" after one step, with a's records just read.
    if (!read_dir(d, block, out) || rest == "/") return out;
    size_t slash = rest.find('/', 1);
    std::string c = rest.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    // The records move to a local so that r stays valid below while the early returns hand back an
    // empty folder.
    arrdirtyp here = std::move(out.dir);
    out.dir.clear();
    const dirtyp* r = record_named(here, c);
    if (!r || r->position == 0) return out;
    std::string after = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (r->flags & vfs_flag_link) {
      out.is_link = link_report(*r, after, prefix, out.link);
      return out;
    }
    if (!(r->flags & vfs_flag_dir)) return out;
    if (slash == std::string::npos) {
      // The last name has no '/' after it, as in a listing of "/a", so its records are read here
      // instead of on another pass.
      read_dir(d, r->position, out);
      return out;
    }
    block = r->position;
    // "/a/b/" becomes "/b/" and prefix becomes "/a". Each pass drops one name, so the loop ends
    // even when folder blocks in the archive point back at each other.
    rest = rest.substr(slash);
    prefix += "/" + c;
  }
}

static dstkrec* cached(vemodev& d, const std::string& q) {
  for (dstkrec& s : d.cache)
    if (s.used && s.path == q) return &s;
  return nullptr;
}

// The directory of archive path q, from the cache when there.
static dir_result vemo_get_dir(vemodev& d, const std::string& q) {
  // The records are copied while the semaphore is held; after the release, hit serves only as a
  // yes or no. The walk runs without the semaphore, so a slow archive does not hold up cache hits,
  // and two callers missing the same path may both store it; the search then takes the first.
  semaphore_wait(vemo_sem);
  dstkrec* hit = cached(d, q);
  dir_result out;
  if (hit) out.dir = hit->dir;
  semaphore_release(vemo_sem);
  if (hit) return out;
  out = walk(d, q);
  // Links and failed reads are not cached, so the next request walks again. A path that leads to
  // nothing is cached as an empty folder.
  if (out.is_link || out.failed) return out;
  semaphore_wait(vemo_sem);
  // Slots are filled once and not replaced. When all are used, further folders are still served,
  // but walked on each request. The key is the exact text, so "/a" from a listing and "/a/" from a
  // lookup take separate slots.
  for (dstkrec& s : d.cache)
    if (!s.used) {
      s = dstkrec{out.dir, true, q};
      break;
    }
  semaphore_release(vemo_sem);
  return out;
}

static vemodev& dev_of(vfs_handle h) { return *static_cast<vemodev*>(h); }

// The archive path of a remainder: '/' in front and every run of '/' made
// one, as host folders read doubled separators.
static std::string archive_path(const std::string& r) {
  std::string q = "/";
  // "a//b/" becomes "/a/b/", and an empty remainder becomes "/", the root. A leading '/' merges
  // with the one already in q.
  for (char c : r)
    if (c != '/' || q.back() != '/') q += c;
  return q;
}

// Splits a remainder's archive path after its last '/': the folder part (with
// that '/') and the name.
static void split_last(const std::string& r, std::string& dir, std::string& name) {
  const std::string q = archive_path(r);
  const size_t at = q.rfind('/');
  // "/a/b" splits into "/a/" and "b"; a path ending in '/' gives an empty name, which no record
  // has.
  dir = q.substr(0, at + 1);
  name = q.substr(at + 1);
}

static int32_t vemo_list(vfs_handle h, int32_t op, const std::string& path, findrec*& state, uint8_t* buffer,
                         int32_t size) {
  // Only op 0 needs the archive: it builds the whole listing in state, and the other operations
  // work on that.
  if (op != 0) return vfs_list_protocol(op, state, buffer, size);
  dir_result d = vemo_get_dir(dev_of(h), archive_path(path));
  if (d.is_link) return vfs_is_link;
  avdirtyp entries;
  for (const dirtyp& r : d.dir)
    entries.push_back(vdirtyp{r.name, r.flags, static_cast<uint32_t>(r.size), 0,
                              std::vector<uint8_t>(r.link.begin(), r.link.end())});
  state = vfs_listing_state(std::move(entries));
  return vfs_ok;
}

static int32_t vemo_readlink(vfs_handle h, const std::string& path, char* buffer, int32_t size) {
  std::string dir, name, target;
  split_last(path, dir, name);
  dir_result d = vemo_get_dir(dev_of(h), dir);
  const dirtyp* r = d.is_link ? nullptr : record_named(d.dir, name);
  // A link in the folder part comes first: for "l/f" with l leading to "/x/", the answer is
  // "/x/f". Otherwise the named record must itself be a link.
  if (d.is_link) target = d.link + name;
  else if (r && (r->flags & vfs_flag_link) && !r->link.empty()) target = r->link;
  else return vfs_failed;
  // One byte is kept for the closing zero: a target of 5 characters needs a size of at least 6.
  if (static_cast<int64_t>(target.size()) >= size) return vfs_too_long;
  target.copy(buffer, target.size());
  buffer[target.size()] = 0;
  return vfs_ok;
}

static int32_t vemo_stat(vfs_handle h, const std::string& path) {
  // The mount point itself exists without a look into the archive.
  if (path.empty()) return vfs_ok;
  std::string dir, name;
  split_last(path, dir, name);
  dir_result d = vemo_get_dir(dev_of(h), dir);
  if (d.is_link) return vfs_is_link;
  // A link as the last name counts as existing; only a link in the folder part answers
  // vfs_is_link. vemo_open answers vfs_is_link for both.
  return record_named(d.dir, name) ? vfs_ok : vfs_failed;
}

static int32_t vemo_open(vfs_handle h, const std::string& path, int32_t mode, vdirtyp& entry, vfs_handle& file) {
  file = nullptr;
  if (mode != vfs_mode_read) return vfs_read_only;
  std::string dir, name;
  split_last(path, dir, name);
  vemodev& d = dev_of(h);
  dir_result found = vemo_get_dir(d, dir);
  if (found.is_link) return vfs_is_link;
  const dirtyp* r = record_named(found.dir, name);
  if (!r) return vfs_failed;
  if (r->flags & vfs_flag_link) return vfs_is_link;
  // The data must lie inside the archive, so no reader trusts a size the
  // file cannot give.
  int32_t at;
  if (!vemo_byte_position(r->position, d.header.block_size, 0, r->size, at) ||
      !archive_holds(d.archive, uint64_t(at), r->size))
    return vfs_failed;
  entry.name = r->name;
  entry.flags = r->flags;
  entry.size = static_cast<uint32_t>(r->size);
  // The record is copied because found, which r points into, ends with this call. vemo_close
  // deletes the vemofile.
  file = new vemofile{&d, *r, 0};
  return vfs_ok;
}

static vemofile* file_of(vfs_handle file) { return static_cast<vemofile*>(file); }

static int32_t vemo_close(vfs_handle, vfs_handle& file) {
  if (!file) return 0;
  delete file_of(file);
  file = nullptr;
  return 1;
}

static int32_t vemo_read(vfs_handle, vfs_handle& file, void* buffer, int32_t count) {
  vemofile* f = file_of(file);
  // The position is compared first, since a seek may have gone past the end and the subtraction
  // would then wrap. A request for more than is left gives 0, not a shorter read: at byte 8 of 10,
  // a count of 4 reads nothing.
  if (!f || count <= 0 || f->position > f->rec.size || static_cast<uint64_t>(count) > f->rec.size - f->position)
    return 0;
  int32_t at;
  // The archive's read position is shared by its open files and directory reads, so each read
  // seeks to its own place first.
  if (!vemo_byte_position(f->rec.position, f->dev->header.block_size, f->position, static_cast<uint64_t>(count), at) ||
      !vfs_seek(f->dev->archive, at))
    return 0;
  int32_t got = vfs_read(f->dev->archive, buffer, count);
  f->position += static_cast<uint64_t>(got);
  return got;
}

static int32_t vemo_write(vfs_handle, vfs_handle&, const void*, int32_t) { return 0; }

static int32_t vemo_seek(vfs_handle, vfs_handle& file, int32_t position) {
  vemofile* f = file_of(file);
  // Positions past the end are accepted; eof is then true and reads give 0.
  if (!f || position < 0) return 0;
  f->position = static_cast<uint64_t>(position);
  return 1;
}

static int32_t vemo_eof(vfs_handle, vfs_handle& file) {
  const vemofile* f = file_of(file);
  return !f || f->position >= f->rec.size;
}

static int32_t vemo_mkdir(vfs_handle, const std::string&) { return 0; }

static bool header_valid(const vemo_header& h) {
  return h.magic == vemo_magic && h.version == vemo_version && h.block_size != 0;
}

static bool load_archive(vemodev& d) {
  // The order matters: the header can be read only once the archive is open, and d.path must be
  // set before the call.
  return vfs_open(d.archive, d.path, vfs_mode_read) == vfs_ok && vemo_read_header(d.archive, d.header) &&
         header_valid(d.header);
}

static int32_t vemo_mount(const std::string& source, vfs_handle& handle) {
  handle = nullptr;
  if (!vfs_exists(source)) return 0;
  auto d = std::make_unique<vemodev>();
  d->path = source;
  bool ok = false;
  // An exception is held until the archive is closed, then passed on, so a failed mount leaves no
  // open file behind. The handle stays null until everything has succeeded.
  std::exception_ptr failure;
  try {
    ok = load_archive(*d);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!ok) vfs_close(d->archive);
  if (failure) std::rethrow_exception(failure);
  if (!ok) return 0;
  handle = d.release();
  return 1;
}

static int32_t vemo_unmount(vfs_handle& handle) {
  // Needs a handle given by a successful mount; the archive is closed before the vemodev that
  // holds it is deleted.
  vemodev* d = static_cast<vemodev*>(handle);
  handle = nullptr;
  vfs_close(d->archive);
  delete d;
  return 1;
}

// Designated initialisers must keep the order in which fstyp declares its fields.
fstyp fs_vemo = {
    .flag = 0,
    .name = "vemo",
    .list = vemo_list,
    .readlink = vemo_readlink,
    .stat = vemo_stat,
    .open = vemo_open,
    .close = vemo_close,
    .read = vemo_read,
    .write = vemo_write,
    .seek = vemo_seek,
    .eof = vemo_eof,
    .mkdir = vemo_mkdir,
    .reserved = nullptr,
    .mount = vemo_mount,
    .unmount = vemo_unmount,
};
