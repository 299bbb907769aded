// A scratch program folder mounted as start-up mounts it (the empty device
// at "/", the folder at "/kvrruntime" and "/sys"), fresh records with the
// start-up defaults, and the core log in the folder. Unmounted at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

struct PersistTest : ::testing::Test {
  temp_dir dir;
  void SetUp() override;
  void TearDown() override;
  // Writes a file below the program folder (a host path relative to it).
  void put(const std::string& relative, const std::string& bytes);
  std::string host(const std::string& relative) { return read_host_file(dir.path + relative); }
  // The log's lines without their time stamps ("|    KVRInit| text").
  std::vector<std::string> log_lines();
  // The log lines that contain text.
  int log_count(const std::string& text);
};

// The bytes of a golden file of tests/core/persist/golden.
std::string golden(const std::string& name);
// Lines joined with CR LF after each.
std::string crlf_lines(const std::vector<std::string>& lines);
