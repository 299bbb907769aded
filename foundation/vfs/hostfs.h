// The host-folder device "hostfs": mounts a host folder (the source, in its
// real letter case) and serves the files and folders below it. Remainders are
// matched to host names without regard to letter case and may not leave the
// folder (host_path.h). Reads follow links; files are made, written and
// folders made only where no link on the way leads out of the mounted
// folder, and never through a link in the last component. Listings come
// sorted by name. Reads, writes, seeks and closes that fail raise
// plat_io_error; opens that fail answer vfs_failed.
#pragma once

#include <string>

#include "foundation/vfs/vfs_types.h"

// The descriptor, filled when the program starts; register it by value.
extern fstyp fs_hostfs;

// What a remainder really names on the host, the same text for every name of
// one file or folder (links followed); false when it does not exist.
bool hostfs_identity(vfs_handle h, const std::string& path, std::string& out);

// The mounted folder (ending in '/') and the remainder of a virtual path
// that lies on a host-folder mount; false on any other device.
bool hostfs_locate(const std::string& path, std::string& root, std::string& remainder);
// Whether a virtual path, as far as it exists, stays inside its mounted
// folder with every link followed (host_path_stays_inside); true on any
// other device, whose files are no host files.
bool hostfs_path_stays_inside(const std::string& path);

// While one lives, the device lists each host folder once and gives that
// listing again from memory: for passes that walk one tree several times and
// change nothing in it meanwhile. Memos do not nest.
struct hostfs_listing_memo {
  hostfs_listing_memo();
  ~hostfs_listing_memo();
  hostfs_listing_memo(const hostfs_listing_memo&) = delete;
  hostfs_listing_memo& operator=(const hostfs_listing_memo&) = delete;
};
