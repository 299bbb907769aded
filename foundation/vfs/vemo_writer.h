// Writing archives of the own format: a tree of folders, files and links
// built in memory and packed into one byte string. Names are stored as
// given; since the file system asks for lower-case names, callers store
// them in lower case to have them found. The record and header encoders are
// public so that odd archives can be put together by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/vfs/vemo_format.h"

// One node of the tree to pack: a folder (with children), a file (with data)
// or a link (with a target).
struct vemo_node {
  std::string name;
  uint16_t flags = 0;  // vfs_flag_dir, vfs_flag_file or vfs_flag_link
  std::string data;
  std::string link;
  std::vector<vemo_node> children;
};

constexpr uint32_t vemo_default_block = 16;

// The root folder of a new tree.
vemo_node vemo_tree();
// Add a file, an empty folder or a link at a '/'-separated path below the
// root, making the folders on the way. False when a name is empty or over
// 255 bytes, a name on the way is a file or link, the path is taken, or a
// link target is over 65,535 bytes.
bool vemo_add_file(vemo_node& root, const std::string& path, std::string data);
bool vemo_add_dir(vemo_node& root, const std::string& path);
bool vemo_add_link(vemo_node& root, const std::string& path, std::string target);
// The archive of the tree: header, then each folder's file data and
// sub-folders, then its records. block_size must not be 0.
std::string vemo_pack(const vemo_node& root, uint32_t block_size, const std::string& name);

// Appends the header, or one record (the link length from link's size).
void vemo_put_header(std::string& out, const vemo_header& h);
void vemo_put_record(std::string& out, const dirtyp& r);
