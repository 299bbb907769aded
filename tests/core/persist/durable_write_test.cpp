// A replaced file reaches the disk before its new name does: the temporary
// file is flushed before the rename and the folder after it. The test binary
// is linked with fsync wrapped (tests/core/persist/CMakeLists.txt), so every
// flush is seen with the path of its descriptor.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "core/persist/cfg_writer.h"
#include "persist_fixture.h"

namespace {

std::vector<std::string> flushed;
bool recording = false;

}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
  if (recording) {
    char path[4096] = {};
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    flushed.push_back(n > 0 ? std::string(path, static_cast<size_t>(n)) : "?");
  }
  return __real_fsync(fd);
}

namespace {

using DurableWrite = PersistTest;

TEST_F(DurableWrite, TheFileIsFlushedBeforeTheRenameAndTheFolderAfter) {
  put("data/save/slot.kvs", "old");
  flushed.clear();
  recording = true;
  const bool written = write_file_replacing("/kvrruntime/data/save/slot.kvs", "new bytes");
  recording = false;
  ASSERT_TRUE(written);
  EXPECT_EQ(host("data/save/slot.kvs"), "new bytes");
  ASSERT_EQ(flushed.size(), 2U);
  // The first flush saw the file still under its temporary name: before the rename.
  EXPECT_NE(flushed[0].find("data/save/slot.kvs.tmp"), std::string::npos) << flushed[0];
  EXPECT_EQ(flushed[1].substr(flushed[1].size() - 10), "/data/save") << flushed[1];
}

}  // namespace
