// The world-file device "wrxc": presents one of the first game's world files
// (".wrl") as a read-only map folder of five files, "map.cfg", "map.dat",
// "pass.dat", "blocks.dat" and "minimap.bmp", as the program's own maps lay
// them out. The world's layout is checked against the file's real size at
// mount; "map.cfg" and "pass.dat" are made then, the other three on their
// first open, and all are kept in memory until unmount. A read that would
// pass the end of a file copies nothing.
#pragma once

#include "foundation/vfs/vfs_types.h"

// The descriptor, filled when the program starts; register it by value.
extern fstyp fs_wrxc;
