#include "foundation/vfs/parse_file.h"

#include "vfs_fixture.h"

namespace {

using ParseFile = VfsTest;

TEST_F(ParseFile, ParsesAWholeFileThroughTheTree) {
  ASSERT_TRUE(write_host_file(tmp.path + "Rules.cfg", "// rules\r\nturns=12\r\nname = alpha\r\n"));
  preca list = parse_file("/kvrruntime/rules.cfg", 0, '=', true);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].key, "turns");
  EXPECT_EQ(list[1].value, "alpha");
}

TEST_F(ParseFile, MissingOrEmptyFilesGiveNothing) {
  ASSERT_TRUE(write_host_file(tmp.path + "empty.cfg", ""));
  EXPECT_TRUE(parse_file("/kvrruntime/empty.cfg", 0, '=', true).empty());
  EXPECT_TRUE(parse_file("/kvrruntime/missing.cfg", 0, '=', true).empty());
  EXPECT_TRUE(parse_file("/nowhere/at/all.cfg", 0, '=', true).empty());
}

}  // namespace
