// The zip device "zip": mounts a zip archive read-only as a folder tree.
// Only the local file headers are read, from the archive's first byte on (the
// central directory never is), so an entry that carries its sizes in a data
// descriptor ends the scan, and an entry listed before its folder's own entry
// is dropped. A folder is an entry stored (method 0) with no data. Entries are
// stored or deflated; one is read and inflated whole at open and checked by
// its CRC-32, and then served from memory until it is closed.
#pragma once

#include "foundation/vfs/vfs_types.h"

// The descriptor, filled when the program starts; register it by value.
extern fstyp fs_zip;
