// Whole files (or their first bytes) of the virtual file system in memory:
// the only place where the picture and animation readers touch files. A
// device's exception (the host folder's plat_io_error) passes on, with the
// file closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t file_bytes_all = SIZE_MAX;

// Reads the first min(size, limit) bytes of the file into out (emptied
// first); false when the file does not open.
bool file_read_bytes(const std::string& name, size_t limit, std::vector<uint8_t>& out);
