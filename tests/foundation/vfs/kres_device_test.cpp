#include "foundation/vfs/kres_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/foundation/vfs/archive_test_bytes.h"
#include "tests/foundation/vfs/vfs_fixture.h"

namespace {

struct KresTest : VfsTest {
  void SetUp() override {
    VfsTest::SetUp();
    ASSERT_TRUE(vfs_register_device(fs_kres, false));
  }
};

struct item {
  std::string stored_name;  // up to 8 bytes as stored, zero-padded
  std::string data;
};

// A resource file: 12-byte head, the items' data, then the directory.
std::string resource_file(const std::vector<item>& items) {
  std::string data, dir;
  for (const item& i : items) {
    std::string name = i.stored_name;
    name.resize(8, '\0');
    dir += name + le32s(uint32_t(12 + data.size())) + le32s(uint32_t(i.data.size()));
    data += i.data;
  }
  return "RESF" + le32s(uint32_t(12 + data.size())) + le32s(uint32_t(dir.size())) + data + dir;
}

const std::vector<item> first_items = {{"PAL", std::string(768, '\x11')},
                                       {"TITLEPIC", "title picture bytes"},
                                       {"Font1", "font"},
                                       {"dup", "first"},
                                       {"dup", "second"}};

TEST_F(KresTest, ItemsAreFilesNamedInLowerCase) {
  ASSERT_TRUE(write_host_file(tmp.path + "max.res", resource_file(first_items)));
  ASSERT_TRUE(vfs_mount("/kvrruntime/max.res", "/kvrruntime/res", "kres", false));
  const avdirtyp all = vfs_list("/kvrruntime/res/*", vfs_kinds_all);
  std::string names;
  for (const vdirtyp& e : all)
    names += e.name + ":" + std::to_string(e.flags) + ":" + std::to_string(e.size) + " ";
  EXPECT_EQ(names, "pal:32768:768 titlepic:32768:19 font1:32768:4 dup:32768:5 dup:32768:6 ..:4096:0 ");
  // Every folder below the mount point shows the same items.
  EXPECT_EQ(vfs_names("/kvrruntime/res/any/where/*", vfs_flag_file), "pal titlepic font1 dup dup");

  EXPECT_EQ(vfs_slurp("/kvrruntime/res/pal"), std::string(768, '\x11'));
  EXPECT_EQ(vfs_slurp("/kvrruntime/res/TitlePic"), "title picture bytes");
  EXPECT_EQ(vfs_slurp("/kvrruntime/res/dup"), "first");  // the first of two equal names
  EXPECT_TRUE(vfs_exists("/kvrruntime/res/font1"));
  EXPECT_FALSE(vfs_exists("/kvrruntime/res/sub/font1"));
  EXPECT_FALSE(vfs_exists("/kvrruntime/res/missing"));

  vfile f;
  EXPECT_EQ(vfs_open(f, "/kvrruntime/res/pal", vfs_mode_create), vfs_read_only);
  EXPECT_EQ(vfs_open(f, "/kvrruntime/res/missing", vfs_mode_read), vfs_failed);
  ASSERT_EQ(vfs_open(f, "/kvrruntime/res/font1", vfs_mode_read), vfs_ok);
  EXPECT_EQ(f.entry.name, "font1");
  char buf[4];
  EXPECT_EQ(vfs_read(f, buf, 4), 4);
  EXPECT_TRUE(vfs_eof(f));
  EXPECT_EQ(vfs_seek(f, 2), 1);
  EXPECT_FALSE(vfs_eof(f));
  EXPECT_EQ(vfs_write(f, "x", 1), 0);
  vfs_close(f);
}

TEST_F(KresTest, ReadsRunPastAnItemButNotPastTheFile) {
  const std::string file = resource_file(first_items);
  ASSERT_TRUE(write_host_file(tmp.path + "max.res", file));
  ASSERT_TRUE(vfs_mount("/kvrruntime/max.res", "/kvrruntime/res", "kres", false));
  // "font" is followed by "first"; a read of 9 bytes takes both.
  EXPECT_EQ(vfs_read_at("/kvrruntime/res/font1", 0, 9), "fontfirst");
  // The directory ends the file 80 bytes after "second": a longer read stops there.
  int32_t moved = 0;
  const std::string tail = vfs_read_at("/kvrruntime/res/dup", 0, 1000, &moved);
  EXPECT_EQ(tail, file.substr(file.size() - 80 - 11));
  EXPECT_EQ(moved, int32_t(tail.size()));
  EXPECT_EQ(vfs_read_at("/kvrruntime/res/dup", 5000, 4, &moved), "");
  EXPECT_EQ(moved, 0);
}

TEST_F(KresTest, ItemsPassingTheEndOfTheFileDoNotOpen) {
  // A 32-byte file of one item at offset 12 claiming 4 GiB - 1 bytes, the 20
  // bytes up to the end, or one byte more.
  const auto with_size = [](uint32_t size) {
    return "RESF" + le32s(16) + le32s(16) + "data" + std::string("item\0\0\0\0", 8) + le32s(12) + le32s(size);
  };
  const std::pair<const char*, uint32_t> files[] = {{"huge", 0xFFFFFFFFu}, {"exact", 20}, {"over", 21}};
  for (auto [name, size] : files) {
    const std::string path = std::string("/kvrruntime/") + name;
    ASSERT_TRUE(write_host_file(tmp.path + name + ".res", with_size(size)));
    ASSERT_TRUE(vfs_mount(path + ".res", path, "kres", false));
  }
  EXPECT_EQ(vfs_slurp("/kvrruntime/huge/item"), "<open 9999>");
  EXPECT_EQ(vfs_slurp("/kvrruntime/exact/item"), with_size(20).substr(12));
  EXPECT_EQ(vfs_slurp("/kvrruntime/over/item"), "<open 9999>");
}

TEST_F(KresTest, EachMountKeepsItsOwnTable) {
  ASSERT_TRUE(write_host_file(tmp.path + "one.res", resource_file(first_items)));
  ASSERT_TRUE(
      write_host_file(tmp.path + "two.res", resource_file({{"OTHER", "other file"}, {"PAL", "pal two"}})));
  ASSERT_TRUE(vfs_mount("/kvrruntime/one.res", "/kvrruntime/one", "kres", false));
  ASSERT_TRUE(vfs_mount("/kvrruntime/two.res", "/kvrruntime/two", "kres", false));
  EXPECT_EQ(vfs_names("/kvrruntime/one/*", vfs_flag_file), "pal titlepic font1 dup dup");
  EXPECT_EQ(vfs_names("/kvrruntime/two/*", vfs_flag_file), "other pal");
  EXPECT_EQ(vfs_slurp("/kvrruntime/one/pal"), std::string(768, '\x11'));
  EXPECT_EQ(vfs_slurp("/kvrruntime/two/pal"), "pal two");
  EXPECT_FALSE(vfs_exists("/kvrruntime/one/other"));
}

// A file whose header or item table does not lie inside it is damaged (cut
// short, or random bytes) and is not mounted, so that the mount pass names
// it; a whole table mounts even when an item's data pass the end, and that
// item does not open.
TEST_F(KresTest, DamagedFilesAreRefused) {
  const std::string file = resource_file(first_items);
  std::string outside = file;
  outside.replace(4, 4, le32s(uint32_t(file.size() + 100)));  // directory behind the end
  std::string half = file;
  half.replace(8, 4, le32s(5 * 16 + 1000));  // directory claims more items than the file holds
  std::string noise(4096, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
  const std::pair<const char*, std::string> cases[] = {{"short.res", "RES"},
                                                       {"outside.res", outside},
                                                       {"cut.res", file.substr(0, file.size() - 20)},
                                                       {"half.res", half},
                                                       {"noise.res", noise}};
  for (const auto& [name, bytes] : cases) {
    ASSERT_TRUE(write_host_file(tmp.path + name, bytes));
    const std::string at = std::string("/kvrruntime/") + name;
    EXPECT_FALSE(vfs_mount(at, at + ".d", "kres", false)) << name;
  }
  EXPECT_FALSE(vfs_mount("/kvrruntime/none.res", "/kvrruntime/none", "kres", false));
}

}  // namespace
