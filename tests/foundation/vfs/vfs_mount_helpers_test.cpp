#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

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

// Archive folders that are links back to the tree, and host links to ".",
// are walked once: several of them no longer make the walk grow without end.
TEST_F(MountHelpers, MountTreeWalksEveryFolderOnce) {
  vemo_node t = vemo_tree();
  for (const char* name : {"again", "more", "still"}) {
    ASSERT_TRUE(vemo_add_link(t, name, "/kvrruntime/data/"));
    t.children.back().flags |= vfs_flag_dir;  // listed as a folder that leads back up
  }
  ASSERT_TRUE(vemo_add_link(t, "self.vmo", "/kvrruntime/data/a.vmo"));  // the archive itself
  ASSERT_TRUE(write_host_file(tmp.path + "data/a.vmo", vemo_pack(t, 16, "")));
  for (const char* name : {"here", "there"})
    std::filesystem::create_directory_symlink(".", tmp.path + "data/" + name);
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false);
  vfs_skipped_list skipped;
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false, &skipped);
  EXPECT_TRUE(vfs_exists("/kvrruntime/data/a/again"));
  EXPECT_EQ(mounts_in_this_thread(), 3 + 1);  // a.vmo once, at /kvrruntime/data/a/
  ASSERT_EQ(skipped.size(), 1u);               // the second walk finds its mount point taken
  EXPECT_EQ(skipped[0].path, "/kvrruntime/data/a.vmo");
  EXPECT_STREQ(skipped[0].reason, vfs_skip_refused);
}

// Host folders whose names differ only in case are one folder to the
// program: a link in each, one back up the tree and the others dangling, no
// longer make the walk go round until its steps run out.
TEST_F(MountHelpers, CaseTwinsWithLinksAreWalkedOnce) {
  std::filesystem::create_directories(tmp.path + "data/sub");
  std::filesystem::create_directory_symlink(tmp.path + "data", tmp.path + "data/sub/loop");
  for (const char* twin : {"Sub", "SUB", "sUb"}) {
    std::filesystem::create_directories(tmp.path + "data/" + twin);
    std::filesystem::create_directory_symlink("zz", tmp.path + "data/" + twin + "/loop");
  }
  ASSERT_TRUE(write_host_file(tmp.path + "data/sub/a.vmo", archive_with("a.txt", "a")));
  vfs_skipped_list skipped;
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false, &skipped);
  EXPECT_EQ(vfs_slurp("/kvrruntime/data/sub/a/a.txt"), "a");
  const auto out_of_steps = std::count_if(skipped.begin(), skipped.end(),
                                          [](const vfs_skipped& s) { return s.reason == std::string(vfs_skip_bound); });
  EXPECT_EQ(out_of_steps, 0);
}

TEST_F(MountHelpers, MountTreeEndsAfterItsLastStep) {
  for (int i = 0; i < vfs_tree_steps_max; ++i)
    ASSERT_TRUE(write_host_file(tmp.path + "data/d" + std::to_string(i) + ".vmo", ""));
  vfs_skipped_list skipped;
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false, &skipped);
  ASSERT_FALSE(skipped.empty());
  EXPECT_EQ(skipped.back().path, "/kvrruntime/data/d999.vmo");  // folder and files by name order
  EXPECT_STREQ(skipped.back().reason, vfs_skip_bound);
  EXPECT_EQ(skipped.size(), size_t(vfs_tree_steps_max));  // 4095 refused, the last one out of steps
}

// A damaged archive mounted earlier fails its listing; the walk reports it
// and goes on to the archives after it.
TEST_F(MountHelpers, ADamagedArchiveIsPassedOverAndReported) {
  vemo_node outer = vemo_tree();
  ASSERT_TRUE(vemo_add_file(outer, "inner.vmo", archive_with("deep.txt", "inside")));
  const std::string whole = vemo_pack(outer, 16, "");
  ASSERT_TRUE(write_host_file(tmp.path + "data/a_cut.vmo", whole.substr(0, whole.size() - 40)));
  ASSERT_TRUE(write_host_file(tmp.path + "data/b_noise.vmo", "not an archive"));
  ASSERT_TRUE(write_host_file(tmp.path + "data/c_good.vmo", whole));
  vfs_skipped_list skipped;
  vfs_mount_files("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false, &skipped);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].path, "/kvrruntime/data/b_noise.vmo");
  EXPECT_STREQ(skipped[0].reason, vfs_skip_refused);
  skipped.clear();
  vfs_mount_tree("/kvrruntime/data", "/kvrruntime/data/", ".vmo", "", "vemo", false, &skipped);
  EXPECT_EQ(vfs_slurp("/kvrruntime/data/c_good/inner/deep.txt"), "inside");
  bool cut_reported = false;
  for (const vfs_skipped& s : skipped)
    cut_reported = cut_reported || (s.path == "/kvrruntime/data/a_cut" && std::string(s.reason) == vfs_skip_unreadable);
  EXPECT_TRUE(cut_reported);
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
