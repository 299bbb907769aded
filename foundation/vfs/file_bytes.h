// Whole files (or their first bytes) of the virtual file system in memory:
// the only place where the picture and animation readers and the text parser
// touch files. The buffer grows by what the device really delivers, a chunk at
// a time, so a size that a file declares but cannot give never becomes an
// allocation. A device's exception (the host folder's plat_io_error) passes
// on, with the file closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t file_bytes_all = SIZE_MAX;
// No file is read past this many bytes (256 MiB).
constexpr size_t file_bytes_max = size_t{256} << 20;
// The step by which the buffer grows (1 MiB).
constexpr size_t file_bytes_chunk = size_t{1} << 20;

// Reads the first min(size, limit, file_bytes_max) bytes of the file into out
// (emptied first), fewer when the device delivers fewer; false when the file
// does not open.
bool file_read_bytes(const std::string& name, size_t limit, std::vector<uint8_t>& out);
