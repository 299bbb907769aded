/*
 * Serves a virtual file system device from a folder on the host through the call table at the end.
 * Mounting allocates an instance that holds the root; the calls that take a path get it back from
 * the mount handle, resolve the remainder to a real host path and only then go to the platform
 * layer. An open hands out a host_file, on which reads, writes, seeks and closes work without the
 * mount. The listing memo is kept by real path, so all mounts share it.
 */
#include "foundation/vfs/hostfs.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "foundation/vfs/host_file.h"
#include "foundation/vfs/host_path.h"
#include "foundation/vfs/vfs_entry_buffer.h"
#include "foundation/vfs/vfs_paths.h"
#include "foundation/vfs/vfs_tables.h"

// One mounted host folder.
struct hostfs_instance {
  std::string root;  // ends in '/'
};

static const std::string& root_of(vfs_handle h) { return static_cast<hostfs_instance*>(h)->root; }

// Fits 64-bit sizes and times into the 32-bit entry fields without wrapping: -5 becomes 0 and
// 5000000000 becomes 4294967295.
static uint32_t clamp_u32(int64_t v) {
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<uint32_t>::max()));
}

static int32_t hostfs_mount(const std::string& source, vfs_handle& handle) {
  // Cleared first, so a refused mount leaves no stale handle behind.
  handle = nullptr;
  std::string root = source.ends_with('/') ? source : source + "/";
  plat_file_info info;
  if (root.find('\0') != std::string::npos || !plat_path_stat(root, info) || !info.is_dir) return 0;
  handle = new hostfs_instance{root};
  return 1;
}

static int32_t hostfs_unmount(vfs_handle& handle) {
  delete static_cast<hostfs_instance*>(handle);
  handle = nullptr;
  return 1;
}

// The false given to host_path_resolve asks for a path that exists; creating a file or folder
// passes true, as its last component may be new.
static int32_t hostfs_stat(vfs_handle h, const std::string& path) {
  std::string real;
  plat_file_info info;
  return host_path_resolve(root_of(h), path, false, real) && plat_path_stat(real, info) ? vfs_ok : vfs_failed;
}

// The listings of the living memo by host folder; none kept while none lives.
static bool memo_lives = false;
static std::map<std::string, std::vector<plat_file_info>> memo_listings;

hostfs_listing_memo::hostfs_listing_memo() { memo_lives = true; }

// Flag and map belong to the whole program, so an inner memo's end would also empty an outer one.
// Clearing makes the next memo list the host afresh.
hostfs_listing_memo::~hostfs_listing_memo() {
  memo_lives = false;
  memo_listings.clear();
}

// A failed listing is not kept, so the next call asks the host again.
static bool list_host_folder(const std::string& real, std::vector<plat_file_info>& found) {
  if (!memo_lives) return plat_dir_list(real, found);
  auto kept = memo_listings.find(real);
  if (kept == memo_listings.end()) {
    if (!plat_dir_list(real, found)) return false;
    kept = memo_listings.emplace(real, found).first;
  }
  // A copy, because read_folder moves the names out of what it gets.
  found = kept->second;
  return true;
}

static avdirtyp read_folder(const std::string& root, const std::string& path) {
  std::string real;
  std::vector<plat_file_info> found;
  // A folder that can't be resolved or listed looks like an empty one, and hostfs_list answers
  // vfs_ok for both.
  if (!host_path_resolve(root, path, false, real) || !list_host_folder(real, found)) return {};
  avdirtyp out;
  out.reserve(found.size());
  for (plat_file_info& e : found)
    out.push_back(vdirtyp{std::move(e.name), e.is_dir ? vfs_flag_dir : vfs_flag_file, clamp_u32(e.size),
                          clamp_u32(e.mtime_local), {}});
  std::sort(out.begin(), out.end(), [](const vdirtyp& a, const vdirtyp& b) { return a.name < b.name; });
  return out;
}

static int32_t hostfs_list(vfs_handle h, int32_t op, const std::string& path, findrec*& state, uint8_t* buffer,
                           int32_t size) {
  // Only op 0 reads the host, taking the whole folder into state; the other ops work on that state
  // and ignore the path.
  if (op != 0) return vfs_list_protocol(op, state, buffer, size);
  state = vfs_listing_state(read_folder(root_of(h), path));
  return vfs_ok;
}

// The folder part of a remainder: "a/b/c" and "a/b/c/" give "a/b".
static std::string folder_of(const std::string& path) {
  // Only one trailing slash is dropped. A plain "a" gives an empty result, which means the mounted
  // folder itself.
  const std::string trimmed = path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
  const size_t cut = trimmed.rfind('/');
  return cut == std::string::npos ? std::string() : trimmed.substr(0, cut);
}

static int32_t hostfs_open(vfs_handle h, const std::string& path, int32_t mode, vdirtyp& entry, vfs_handle& file) {
  file = nullptr;
  if (mode < vfs_mode_read || mode > vfs_mode_read_write) return vfs_failed;
  plat_open_mode how = mode == vfs_mode_read     ? plat_open_mode::read
                       : mode == vfs_mode_create ? plat_open_mode::create
                                                 : plat_open_mode::read_write;
  // For "a/b/new.txt" this checks "a/b", since the file may not exist yet. It comes before the
  // open, so a refusal leaves the host unchanged.
  if (mode != vfs_mode_read && !host_path_stays_inside(root_of(h), folder_of(path))) return vfs_failed;
  std::string real;
  if (!host_path_resolve(root_of(h), path, mode == vfs_mode_create, real)) return vfs_failed;
  plat_file_info info;
  host_file* f = host_file_open(real, how, info);
  if (!f) return vfs_failed;
  // The entry is filled only on success, and its name is the full host path, unlike the bare names
  // in a listing.
  entry.name = real;
  entry.flags = vfs_flag_file;
  entry.size = clamp_u32(info.size);
  entry.time = clamp_u32(info.mtime_local);
  file = f;
  return vfs_ok;
}

// The open file; a file whose close failed is gone, and using it raises.
static host_file& file_of(vfs_handle file) {
  if (!file) throw plat_io_error("host file: not open");
  return *static_cast<host_file*>(file);
}

static int32_t hostfs_close(vfs_handle, vfs_handle& file) {
  host_file* f = static_cast<host_file*>(file);
  // Cleared before the close, which may raise, so a failed close can't be repeated on the same
  // host_file.
  file = nullptr;
  host_file_close(f);
  return 1;
}

static int32_t hostfs_read(vfs_handle, vfs_handle& file, void* buffer, int32_t count) {
  host_file_read(file_of(file), buffer, count);
  return count;
}

static int32_t hostfs_write(vfs_handle, vfs_handle& file, const void* buffer, int32_t count) {
  host_file_write(file_of(file), buffer, count);
  return count;
}

static int32_t hostfs_seek(vfs_handle, vfs_handle& file, int32_t position) {
  host_file_seek(file_of(file), position);
  return 1;
}

// No open file counts as the end, tested before file_of would raise, so a loop that reads until
// the end stops.
static int32_t hostfs_eof(vfs_handle, vfs_handle& file) { return !file || host_file_eof(file_of(file)); }

static int32_t hostfs_mkdir(vfs_handle h, const std::string& path) {
  std::string real;
  return host_path_stays_inside(root_of(h), folder_of(path)) && host_path_resolve(root_of(h), path, true, real) &&
         plat_dir_make(real);
}

bool hostfs_identity(vfs_handle h, const std::string& path, std::string& out) {
  std::string real;
  plat_file_info info;
  if (!host_path_resolve(root_of(h), path, false, real) || !plat_path_stat(real, info)) return false;
  // Node numbers are unique only within one device, so both go in: device 8 and node 42 give "host
  // 8:42".
  out = "host " + std::to_string(info.device_id) + ":" + std::to_string(info.node_id);
  return true;
}

bool hostfs_locate(const std::string& path, std::string& root, std::string& remainder) {
  pmptyp mount = nullptr;
  // The device is known by its stat function rather than by the address of fs_hostfs, because
  // registering by value makes a copy. Another device that reused hostfs_stat would be taken for
  // this one.
  if (!vfs_resolve_locked(vfs_lower(path), mount, remainder) || mount->device->stat != hostfs_stat) return false;
  root = root_of(mount->handle);
  return true;
}

bool hostfs_path_stays_inside(const std::string& path) {
  std::string root, remainder;
  return !hostfs_locate(path, root, remainder) || host_path_stays_inside(root, remainder);
}

fstyp fs_hostfs = {
    .flag = 1,
    .name = "hostfs",
    .list = hostfs_list,
    .readlink = nullptr,
    .stat = hostfs_stat,
    .open = hostfs_open,
    .close = hostfs_close,
    .read = hostfs_read,
    .write = hostfs_write,
    .seek = hostfs_seek,
    .eof = hostfs_eof,
    .mkdir = hostfs_mkdir,
    .reserved = nullptr,
    .mount = hostfs_mount,
    .unmount = hostfs_unmount,
};
