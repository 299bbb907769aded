// Files of the virtual file system: open, read, write, position, close and
// existence tests. Paths are lower-cased before use. Links that a device
// reports are followed, at most vfs_link_max of them, so a cycle ends.
// A device's exception (the host folder's plat_io_error) passes through.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/vfs/vfs_types.h"

constexpr int vfs_link_max = 10;

// Opens the file a path names in mode 1 read, 2 create, 3 read and write.
// f is reset first; on 0 it is open at position 0 with the device's entry.
// Otherwise a status: 1 bad path, 4 no mount, 5 no open (or readlink) in
// the device, 9999 too many links, or the device's own answer.
int32_t vfs_open(vfile& f, const std::string& path, int32_t mode);
// Closes f through its device; f stays open when the device refuses.
void vfs_close(vfile& f);
// Bytes read or written at the position, which advances by the answer; 0
// when f is not open, count <= 0 or the device lacks the operation.
int32_t vfs_read(vfile& f, void* buffer, int32_t count);
int32_t vfs_write(vfile& f, const void* buffer, int32_t count);
// Non-zero on success; the position changes only then.
int32_t vfs_seek(vfile& f, int32_t position);
// The device's end-of-file answer; true when f is not open.
bool vfs_eof(vfile& f);
// Fields of f's record, read without any test of its state: the entry's
// size (bytes) and time (seconds since 1970), and the position.
uint32_t vfs_size(const vfile& f);
int32_t vfs_pos(const vfile& f);
uint32_t vfs_time(const vfile& f);
// "/" and every mount point exist; otherwise the device's stat decides, with
// links to absolute targets followed. False for "" and "//".
bool vfs_exists(const std::string& path);
