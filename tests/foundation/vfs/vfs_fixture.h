// A file system laid out as core start-up does it, over a scratch folder:
// the empty device at "/" and the scratch folder at "/kvrruntime/" and
// "/sys/". Everything is unmounted when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/vfs/devfs.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vemo.h"
#include "foundation/vfs/vfs.h"
#include "support/test_support.h"

struct VfsTest : ::testing::Test {
  temp_dir tmp;
  void SetUp() override {
    ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
    ASSERT_TRUE(vfs_register_device(fs_vemo, false));
    ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
    ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
    ASSERT_TRUE(vfs_mount(tmp.path, "/kvrruntime", "hostfs", false));
    ASSERT_TRUE(vfs_mount(tmp.path, "/sys", "hostfs", false));
  }
  void TearDown() override { vfs_shutdown(); }
};

// The whole content of a file of the file system; "<open N>" on failure.
inline std::string vfs_slurp(const std::string& path) {
  vfile f;
  int32_t s = vfs_open(f, path, vfs_mode_read);
  if (s != vfs_ok) return "<open " + std::to_string(s) + ">";
  std::string out(vfs_size(f), '\0');
  int32_t n = out.empty() ? 0 : vfs_read(f, out.data(), static_cast<int32_t>(out.size()));
  vfs_close(f);
  out.resize(static_cast<size_t>(n));
  return out;
}

// The names of a listing, in order, joined by blanks.
inline std::string vfs_names(const std::string& pattern, uint16_t kinds) {
  std::string out;
  for (const vdirtyp& e : vfs_list(pattern, kinds)) out += (out.empty() ? "" : " ") + e.name;
  return out;
}
