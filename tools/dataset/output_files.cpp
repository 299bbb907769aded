/*
 * Writes byte blocks and text lines to disk: open, write, then finish, which turns a stream error
 * into an exception.
 */
#include "tools/dataset/output_files.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

std::ofstream open_for_writing(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path + ": cannot be written");
  return out;
}

void finish(std::ofstream& out, const std::string& path) {
  // Closing flushes the buffered bytes, so a write that fails late, on a full disk for example,
  // shows only in the state tested after it.
  out.close();
  if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out = open_for_writing(path);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  finish(out, path);
}

void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out = open_for_writing(path);
  for (const std::string& line : lines) out << line << "\r\n";
  finish(out, path);
}
