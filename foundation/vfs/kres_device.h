// The resource-file device "kres": mounts one of the first game's packed
// resource files (".res") read-only as a flat folder whose files are its
// items, named by their lower-cased stored names. Each mount keeps its own
// item table and its own open file, so mounting another resource file
// changes nothing at an earlier mount point. Reads are served straight from
// the resource file and may run past an item into what follows it, but never
// past the end of the resource file.
#pragma once

#include "foundation/vfs/vfs_types.h"

// The descriptor, filled when the program starts; register it by value.
extern fstyp fs_kres;
