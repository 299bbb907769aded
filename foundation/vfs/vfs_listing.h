// Listings of the virtual file system. A pattern is a folder path and a mask
// ("/kvrruntime/*.cfg"); kinds is a mask of entry flags of which an entry
// must share one bit. A listing holds a ".." entry where the mask admits it
// and, when kinds has vfs_flag_dir, the mount points right below the folder.
// Links are followed at most vfs_list_depth_max levels deep.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/vfs/vfs_types.h"

constexpr int vfs_list_depth_max = 10;

// The matching entries in the device's order; empty when the folder does not
// resolve, nothing matches, or depth passes vfs_list_depth_max.
avdirtyp vfs_list_dir(const std::string& pattern, uint16_t kinds, int depth);
// A cursor over vfs_list_dir at depth 0; null when nothing matches. Owned by
// the caller, freed with vfs_find_close.
findrec* vfs_find_first(const std::string& pattern, uint16_t kinds);
// Writes the next entry with its closing zero (12 + name length bytes): 1
// written, 2 no more, 0 bad arguments or no room (size <= 11 or too small).
int32_t vfs_find_next(findrec* f, void* buffer, int32_t size);
void vfs_find_close(findrec* f);
// Every matching entry at once (time 0, data empty); empty when none. An
// entry whose name does not fit the cursor's buffer is left out.
avdirtyp vfs_list(const std::string& pattern, uint16_t kinds);
