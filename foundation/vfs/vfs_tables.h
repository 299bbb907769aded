// The tables of devices and mounts. There is one table per thread that has
// used the file system, made on first use, and one process-wide table.
// Resolution consults the thread's table before the process-wide one at each
// folder level. Tables only grow until vfs_shutdown, so a mount or device
// record found under the lock stays valid after it is released. vfs_sem
// guards resolution and mounting; device operations run outside it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vfs/vfs_types.h"

// One mount.
struct mptyp {
  std::string mount_point;  // trimmed, lower case, ending in '/'
  std::string parent;       // parent of the mount point
  std::string source;       // trimmed, as the device's mount received it
  std::string device_name;  // exactly as the caller gave it
  std::string name;         // last component of the mount point
  vfs_handle handle = nullptr;
  pfstyp device = nullptr;  // the descriptor copy in the table that supplied it
  int32_t slot = 0;
};
using pmptyp = mptyp*;

// One table of devices and mounts; an empty slot is free.
struct procinfo {
  uint32_t thread_id = 0;  // 0 for the process-wide table
  std::vector<std::unique_ptr<mptyp>> mounts;
  std::vector<std::unique_ptr<fstyp>> devices;
  int32_t mount_count = 0;   // number of slots
  int32_t device_count = 0;
};

// The process-wide table (global) or the calling thread's, made when missing.
procinfo* vfs_procinfo(bool global);
// The deepest mount containing the lower-cased path, and the path below it.
// The caller holds the tables' lock. False when nothing covers the path.
bool vfs_resolve(const std::string& path, pmptyp& mount, std::string& remainder);
// vfs_resolve under the tables' lock.
bool vfs_resolve_locked(const std::string& path, pmptyp& mount, std::string& remainder);
// The mounts whose parent is dir: the thread's, then the process-wide ones,
// in slot order.
std::vector<const mptyp*> vfs_child_mounts(const std::string& dir);

// Room the core gives a device's readlink.
constexpr int32_t vfs_link_room = 1024;
// A link target through the mount's device: its status (vfs_no_op without
// readlink); target is set on 0.
int32_t vfs_read_link(const mptyp& mount, const std::string& remainder, std::string& target);

// Adds a copy of the device to the chosen table; false when that table
// already holds a device of that name, or on any exception.
bool vfs_register_device(fstyp device, bool global);
// Mounts source through the named device at the mount point; false when the
// device is unknown or has no mount, the mount point is empty or in use, the
// device refuses, or on any exception. The source keeps its letter case.
bool vfs_mount(const std::string& source, const std::string& mount_point, const std::string& device_name,
               bool global);
// Unmounts everything, frees every device copy and every table.
void vfs_shutdown();
