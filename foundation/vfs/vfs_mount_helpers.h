// Mounting every archive of a folder, or of a folder tree, through one
// device. An archive "name" + ext is mounted at prefix + name + suffix;
// refused mounts are passed over. Tree walks go at most
// vfs_tree_depth_max folders deep, so mount points that lead back into
// themselves cannot recurse without end.
#pragma once

#include <string>

constexpr int vfs_tree_depth_max = 16;

// Every file of dir whose name ends in ext, letter case ignored.
void vfs_mount_files(const std::string& dir, const std::string& prefix, const std::string& ext,
                     const std::string& suffix, const std::string& device_name, bool global);
// Every file of dir and of the folders and mount points below it whose name
// ends in ext exactly (letter case counts); a folder "f" of dir is walked
// with the prefix prefix + "f/".
void vfs_mount_tree(const std::string& dir, const std::string& prefix, const std::string& ext,
                    const std::string& suffix, const std::string& device_name, bool global);
