#include "foundation/vfs/vfs_mount_helpers.h"

#include "foundation/vfs/vfs_listing.h"
#include "foundation/vfs/vfs_tables.h"

static bool is_dot(const vdirtyp& e) { return e.name == "." || e.name == ".."; }
static bool is_folder(const vdirtyp& e) { return (e.flags & vfs_flag_dir) != 0; }

static void mount_archive(const std::string& dir, const std::string& prefix, const vdirtyp& e,
                          size_t ext_len, const std::string& suffix, const std::string& device_name,
                          bool global) {
  std::string stem = e.name.substr(0, e.name.size() - ext_len);
  vfs_mount(dir + "/" + e.name, prefix + stem + suffix, device_name, global);
}

void vfs_mount_files(const std::string& dir, const std::string& prefix, const std::string& ext,
                     const std::string& suffix, const std::string& device_name, bool global) {
  for (const vdirtyp& e : vfs_list(dir + "/*" + ext, vfs_kinds_all))
    if (!is_dot(e) && !is_folder(e) && e.name.size() >= ext.size())
      mount_archive(dir, prefix, e, ext.size(), suffix, device_name, global);
}

static void mount_tree(const std::string& dir, const std::string& prefix, const std::string& ext,
                       const std::string& suffix, const std::string& device_name, bool global,
                       int depth) {
  if (depth > vfs_tree_depth_max) return;
  avdirtyp l = vfs_list(dir + "/*", vfs_kinds_all);
  for (const vdirtyp& e : l)
    if (!is_dot(e) && !is_folder(e) && e.name.ends_with(ext))
      mount_archive(dir, prefix, e, ext.size(), suffix, device_name, global);
  for (const vdirtyp& e : l)
    if (!is_dot(e) && is_folder(e))
      mount_tree(dir + "/" + e.name, prefix + e.name + "/", ext, suffix, device_name, global, depth + 1);
}

void vfs_mount_tree(const std::string& dir, const std::string& prefix, const std::string& ext,
                    const std::string& suffix, const std::string& device_name, bool global) {
  mount_tree(dir, prefix, ext, suffix, device_name, global, 0);
}
