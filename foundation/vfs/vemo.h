// The own-archive device "vemo": mounts an archive of the own format (itself
// a path of the virtual file system, usually a host file) as a read-only
// tree. Directories are read on demand and kept in a cache of
// vemo_cache_slots per archive; archives never change, so nothing goes
// stale. Records may be links: a path crossing one answers vfs_is_link and
// readlink gives where it leads. Every open file shares the archive's file.
#pragma once

#include "foundation/vfs/vfs_types.h"

constexpr int vemo_cache_slots = 101;

// The descriptor, filled when the program starts; register it by value.
extern fstyp fs_vemo;
