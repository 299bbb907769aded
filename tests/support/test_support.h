// Helpers shared by the tests: scratch folders and host files. Linking them
// also puts SDL on its dummy video and audio drivers.
#pragma once

#include <string>

// A fresh empty folder under the system's temporary folder, removed with all
// its contents when the object goes.
struct temp_dir {
  std::string path;  // absolute, ending in '/'
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
};

// Writes bytes to a host file, creating folders on the way; false on failure.
bool write_host_file(const std::string& path, const std::string& bytes);
// Reads a whole host file; empty when missing.
std::string read_host_file(const std::string& path);
