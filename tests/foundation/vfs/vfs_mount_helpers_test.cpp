#include <gtest/gtest.h>

#include "foundation/vfs/vemo_writer.h"
#include "vfs_fixture.h"

namespace {

std::string archive_with(const std::string& path, const std::string& data) {
  vemo_node t = vemo_tree();
  EXPECT_TRUE(vemo_add_file(t, path, data));
  return vemo_pack(t, vemo_default_block, "");
}

int32_t mounts_in_this_thread() {
  int32_t n = 0;
  for (const auto& m : vfs_procinfo(false)->mounts) n += m != nullptr;
  return n;
}

}  // namespace

using MountHelpers = VfsTest;

TEST_F(MountHelpers, MountFilesIgnoresLetterCaseOfTheExtension) {
  ASSERT_TRUE(write_host_file(tmp.path + "maps.vmo", archive_with("a.txt", "maps")));
  ASSERT_TRUE(write_host_file(tmp.path + "BIG.VMO", archive_with("b.txt", "big")));
  ASSERT_TRUE(write_host_file(tmp.path + "folder.vmo/x", ""));
  ASSERT_TRUE(write_host_file(tmp.path + "broken.vmo", "not an archive"));
  ASSERT_TRUE(write_host_file(tmp.path + "island.kvmap", archive_with("map.cfg", "island")));
  vfs_mount_files("/kvrruntime", "/kvrruntime/", ".vmo", "", "vemo", false);
  vfs_mount_files("/kvrruntime", "/kvrruntime/", ".kvmap", ".kvmapmnt", "vemo", false);
  EXPECT_EQ(vfs_slurp("/kvrruntime/maps/a.txt"), "maps");
  EXPECT_EQ(vfs_slurp("/kvrruntime/big/b.txt"), "big");
  EXPECT_EQ(vfs_slurp("/kvrruntime/island.kvmapmnt/map.cfg"), "island");
  EXPECT_EQ(mounts_in_this_thread(), 3 + 3);
}

TEST_F(MountHelpers, MountTreeWalksFoldersAndMountedArchives) {
  vemo_node outer = vemo_tree();
  ASSERT_TRUE(vemo_add_file(outer, "inner.vmo", archive_with("deep.txt", "inside")));
  ASSERT_TRUE(write_host_file(tmp.path + "data/outer.vmo", vemo_pack(outer, 16, "")));
  ASSERT_TRUE(write_host_file(tmp.path + "data/Sub/b.vmo", archive_with("b.txt", "b")));
  ASSERT_TRUE(write_host_file(tmp.path + "data/Sub/C.VMO", archive_with("c.txt", "c")));
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false);
  EXPECT_EQ(vfs_slurp("/kvrruntime/data/sub/b/b.txt"), "b");
  EXPECT_FALSE(vfs_exists("/kvrruntime/data/sub/c"));  // the extension's case counts here
  EXPECT_FALSE(vfs_exists("/kvrruntime/data/outer/inner"));
  // A later walk lists the mount points of the first as folders and descends.
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false);
  EXPECT_EQ(vfs_slurp("/kvrruntime/data/outer/inner/deep.txt"), "inside");
}

TEST_F(MountHelpers, MountTreeStopsWhereFoldersLeadBackIntoThemselves) {
  vemo_node t = vemo_tree();
  ASSERT_TRUE(vemo_add_link(t, "again", "/kvrruntime/data/"));
  t.children.back().flags |= vfs_flag_dir;  // listed as a folder that leads back up
  ASSERT_TRUE(write_host_file(tmp.path + "data/a.vmo", vemo_pack(t, 16, "")));
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false);
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false);
  EXPECT_TRUE(vfs_exists("/kvrruntime/data/a/again"));
  int32_t n = mounts_in_this_thread();
  EXPECT_GT(n, 4) << n;
  EXPECT_LE(n, 3 + vfs_tree_depth_max + 1);
}

TEST_F(MountHelpers, DummyAndDriverDevices) {
  EXPECT_EQ(vfs_slurp("/anything"), "<open 9999>");
  EXPECT_EQ(vfs_names("/deep/er/*", vfs_kinds_all), ". ..");
  ASSERT_TRUE(vfs_register_device(fs_devfs, false));
  EXPECT_FALSE(vfs_mount("other", "/dev", "devfs", false));
  ASSERT_TRUE(vfs_mount("DEV", "/dev", "devfs", false));
  EXPECT_EQ(vfs_names("/dev/*", vfs_kinds_all), "..");
  EXPECT_TRUE(vfs_exists("/dev"));
  EXPECT_FALSE(vfs_exists("/dev/none"));
}
