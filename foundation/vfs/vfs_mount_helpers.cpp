#include "foundation/vfs/vfs_mount_helpers.h"

#include <exception>
#include <set>

#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs_files.h"
#include "foundation/vfs/vfs_listing.h"
#include "foundation/vfs/vfs_paths.h"
#include "foundation/vfs/vfs_tables.h"

// One mount pass: what it has listed or mounted, by identity, and the steps
// it may still take.
struct mount_walk {
  std::string ext, suffix, device_name;
  bool global;
  vfs_skipped_list* skipped;
  std::set<std::string> seen;
  int steps_left = vfs_tree_steps_max;
};

static void skip(mount_walk& w, const std::string& path, const char* reason) {
  if (w.skipped) w.skipped->push_back({path, reason});
}

// What a path (without a final '/') really names: links that the devices
// report followed, a host file or folder by its host identity, anything else
// by its mount point and the rest of the path. Taken in lower case, as the
// listing and every open take it: host names that differ only in case are
// one name to the program.
static std::string identity(std::string path) {
  for (int i = 0; i <= vfs_link_max; ++i) {
    path = vfs_lower(path);
    pmptyp m;
    std::string r, target;
    if (!vfs_resolve_locked(path, m, r)) return path;
    if (r.ends_with('/')) r.pop_back();
    if (!r.empty() && vfs_read_link(*m, r, target) == vfs_ok) {
      path = target.starts_with('/') ? target : vfs_parent_dir(path) + target;
      continue;
    }
    std::string host;
    if (m->device->stat == fs_hostfs.stat && hostfs_identity(m->handle, r, host)) return host;
    return m->mount_point + r;
  }
  return path;
}

// A step of the walk on path, taken once per identity: false when the path
// was met before, or (reported) when a device fails on it or no step is left.
static bool first_step(mount_walk& w, const std::string& path) {
  try {
    if (!w.seen.insert(identity(path)).second) return false;
  } catch (const std::exception&) {
    skip(w, path, vfs_skip_unreadable);
    return false;
  }
  if (w.steps_left-- > 0) return true;
  skip(w, path, vfs_skip_bound);
  return false;
}

static bool is_dot(const vdirtyp& e) { return e.name == "." || e.name == ".."; }
static bool is_folder(const vdirtyp& e) { return (e.flags & vfs_flag_dir) != 0; }

static void mount_archive(mount_walk& w, const std::string& dir, const std::string& prefix, const vdirtyp& e,
                          size_t ext_len) {
  const std::string source = dir + "/" + e.name;
  std::string stem = e.name.substr(0, e.name.size() - ext_len);
  if (first_step(w, source) && !vfs_mount(source, prefix + stem + w.suffix, w.device_name, w.global))
    skip(w, source, vfs_skip_refused);
}

// The listing of a folder; empty, and reported, when a device fails on it.
static bool list_folder(mount_walk& w, const std::string& pattern, const std::string& dir, avdirtyp& out) {
  if (!first_step(w, dir)) return false;
  try {
    out = vfs_list(pattern, vfs_kinds_all);
    return true;
  } catch (const std::exception&) {
    skip(w, dir, vfs_skip_unreadable);
    return false;
  }
}

void vfs_mount_files(const std::string& dir, const std::string& prefix, const std::string& ext,
                     const std::string& suffix, const std::string& device_name, bool global,
                     vfs_skipped_list* skipped) {
  mount_walk w{ext, suffix, device_name, global, skipped, {}};
  avdirtyp l;
  if (!list_folder(w, dir + "/*" + ext, dir, l)) return;
  for (const vdirtyp& e : l)
    if (!is_dot(e) && !is_folder(e) && e.name.size() >= ext.size()) mount_archive(w, dir, prefix, e, ext.size());
}

static void mount_tree(mount_walk& w, const std::string& dir, const std::string& prefix, int depth) {
  const std::string& ext = w.ext;
  avdirtyp l;
  if (depth > vfs_tree_depth_max || !list_folder(w, dir + "/*", dir, l)) return;
  for (const vdirtyp& e : l)
    if (!is_dot(e) && !is_folder(e) && e.name.ends_with(ext)) mount_archive(w, dir, prefix, e, ext.size());
  for (const vdirtyp& e : l)
    if (!is_dot(e) && is_folder(e)) mount_tree(w, dir + "/" + e.name, prefix + e.name + "/", depth + 1);
}

void vfs_mount_tree(const std::string& dir, const std::string& prefix, const std::string& ext,
                    const std::string& suffix, const std::string& device_name, bool global,
                    vfs_skipped_list* skipped) {
  mount_walk w{ext, suffix, device_name, global, skipped, {}};
  mount_tree(w, dir, prefix, 0);
}
