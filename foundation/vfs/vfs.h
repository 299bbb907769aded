// The virtual file system's public interface: one namespace of '/'-separated
// paths laid over devices (host folders, archives, an empty root). Register
// every device first (vfs_register_device), then mount (vfs_mount and the
// helpers), then open, list and test paths. Every path is lower-cased before
// use; mount points end in '/'. Failures come back as results; an exception
// raised by a device (plat_io_error from host folders) passes to the caller,
// except in vfs_mount and vfs_register_device, which answer false.
#pragma once

#include "foundation/vfs/vfs_entry_buffer.h"
#include "foundation/vfs/vfs_files.h"
#include "foundation/vfs/vfs_listing.h"
#include "foundation/vfs/vfs_mount_helpers.h"
#include "foundation/vfs/vfs_paths.h"
#include "foundation/vfs/vfs_tables.h"
#include "foundation/vfs/vfs_types.h"
