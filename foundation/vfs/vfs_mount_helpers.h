// Mounting every archive of a folder, or of a folder tree, through one
// device. An archive "name" + ext is mounted at prefix + name + suffix.
// A walk remembers what it has listed and mounted by what the paths really
// name (links followed, host files by their host identity), so folders that
// lead back into themselves are walked once; it goes at most
// vfs_tree_depth_max folders deep and takes at most vfs_tree_steps_max steps
// (folders listed and archives mounted). What it passes over (a refused or
// damaged archive, an unreadable folder, the rest after the last step) is
// handed back in an optional list, so the caller can log it; the pass goes on.
#pragma once

#include <string>
#include <vector>

constexpr int vfs_tree_depth_max = 16;
constexpr int vfs_tree_steps_max = 4096;

// Why a mount pass passed over a path.
constexpr const char* vfs_skip_refused = "refused";        // the device did not mount the archive
constexpr const char* vfs_skip_unreadable = "unreadable";  // the folder or archive could not be read
constexpr const char* vfs_skip_bound = "walk bound";       // the walk had taken its last step

struct vfs_skipped {
  std::string path;
  const char* reason;
};
using vfs_skipped_list = std::vector<vfs_skipped>;

// Every file of dir whose name ends in ext, letter case ignored.
void vfs_mount_files(const std::string& dir, const std::string& prefix, const std::string& ext,
                     const std::string& suffix, const std::string& device_name, bool global,
                     vfs_skipped_list* skipped = nullptr);
// Every file of dir and of the folders and mount points below it whose name
// ends in ext exactly (letter case counts); a folder "f" of dir is walked
// with the prefix prefix + "f/".
void vfs_mount_tree(const std::string& dir, const std::string& prefix, const std::string& ext,
                    const std::string& suffix, const std::string& device_name, bool global,
                    vfs_skipped_list* skipped = nullptr);
