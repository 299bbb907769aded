// Scratch program folders for the start-up and configuration tests.
// ProgramFolderTest: an empty folder with file and log helpers and fresh
// records. PersistTest: the folder mounted as start-up mounts it (the empty
// device at "/", the folder at "/kvrruntime" and "/sys"), the start-up
// defaults and the log in the folder. StartupTest: the folder as prog_dir
// and the core's modules installed, for runs of the real start-up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

struct ProgramFolderTest : ::testing::Test {
  temp_dir dir;
  void SetUp() override;
  void TearDown() override;
  // Writes a file below the program folder (a host path relative to it).
  void put(const std::string& relative, const std::string& bytes);
  std::string host(const std::string& relative) { return read_host_file(dir.path + relative); }
  // The log's lines without their time stamps ("|    KVRInit| text").
  std::vector<std::string> log_lines();
  // The number of log lines that contain text.
  int log_count(const std::string& text);
};

struct PersistTest : ProgramFolderTest {
  void SetUp() override;
  void TearDown() override;
};

struct StartupTest : ProgramFolderTest {
  std::string saved_prog_dir;
  void SetUp() override;
  void TearDown() override;
  // Runs InitCore; true when it filled the three addresses.
  bool start();
};

// The bytes of a golden file of tests/core/persist/golden.
std::string golden(const std::string& name);
// A CP1251 literal as a string: cp("Ход"_cp).
inline std::string cp(std::string_view s) { return std::string(s); }
// Lines joined with CR LF after each.
std::string crlf_lines(const std::vector<std::string>& lines);
// A world file of the first game: w x h cells of tile (x + y) % tiles, and
// the terrain class of tile t t % 4.
std::string world_file(uint16_t w, uint16_t h, uint16_t tiles);
// A map archive holding files at the given paths.
std::string map_archive(const std::vector<std::pair<std::string, std::string>>& files);
// w x h little-endian 16-bit tile numbers, tile (x + y) % tiles.
std::string tile_bytes(int w, int h, int tiles);
