/*
 * Joins fixture names to a directory fixed at compile time and copies the file's characters into
 * bytes.
 */
#include "fixture_files.h"

#include "support/test_support.h"

std::string fixture_path(const std::string& name) {
  return KO_TESTS_DIR "/foundation/codecs/fixtures/" + name;
}

std::vector<uint8_t> fixture_bytes(const std::string& name) {
  std::string s = read_host_file(fixture_path(name));
  return std::vector<uint8_t>(s.begin(), s.end());
}
