// An open host file with a read-ahead buffer, so that many small reads after
// seeks (an archive's directory records) cost no system call each. The
// position is kept here; the end of the file is position >= size. Failed
// reads, writes, seeks and closes raise plat_io_error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_files.h"

struct host_file {
  int fd = -1;
  int64_t position = 0;
  int64_t size = 0;
  int64_t fd_position = 0;   // where the descriptor stands
  int64_t cache_start = 0;   // file position of cache[0]
  std::vector<char> cache;   // bytes read ahead
};

// Opens an existing file (read, read_write) or makes or empties one
// (create). Null when the host refuses or the path is a folder.
host_file* host_file_open(const std::string& path, plat_open_mode mode, plat_file_info& info);
// Reads exactly count bytes at the position and advances it; raises when
// fewer are there.
void host_file_read(host_file& f, void* buffer, int64_t count);
// Writes count bytes at the position and advances it; raises on a failure.
void host_file_write(host_file& f, const void* buffer, int64_t count);
// Sets the position (beyond the end allowed); raises when negative.
void host_file_seek(host_file& f, int64_t position);
bool host_file_eof(const host_file& f);
// Closes and frees f; raises when the host reports a failure.
void host_file_close(host_file* f);
