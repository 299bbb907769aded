// The empty device "dummyfs": gives the namespace a root. Every path exists
// and lists "." and ".."; nothing can be opened (vfs_failed).
#pragma once

#include "foundation/vfs/vfs_types.h"

// The descriptor, filled when the program starts; register it by value.
extern fstyp fs_dummyfs;
