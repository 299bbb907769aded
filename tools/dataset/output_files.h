// Writing the generated files. Every folder on the way is created; a file
// that cannot be written throws std::runtime_error naming it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Text lines of the system's files: each ends in CR LF.
void write_lines(const std::string& path, const std::vector<std::string>& lines);
