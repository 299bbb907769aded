/*
 * Tests that parse_file turns a file, reached by its path through the mounted tree, into a list of
 * key and value entries. The error cases run on the scripted device, whose count of open files
 * must be back at 0 both after a parse that succeeds and after one that throws.
 */
#include "foundation/vfs/parse_file.h"

#include "tests/foundation/vfs/scripted_device.h"
#include "vfs_fixture.h"

namespace {

using ParseFile = VfsTest;

TEST_F(ParseFile, ParsesAWholeFileThroughTheTree) {
  // The comment line gives no entry, so two remain, and the blank before "alpha" is not part of
  // the value.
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

// A file declaring 4 GiB - 1 bytes that holds one line is parsed from what
// it delivers; nothing of the declared size is allocated.
TEST_F(ParseFile, DeclaredSizesAreNotTrusted) {
  mount_scripted(0xFFFFFFFFu, "a=1\r\n");
  preca list = parse_file("/scripted/rules.cfg", 0, '=', true);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].int_value, 1);
  EXPECT_EQ(scripted.open_files, 0);
}

TEST_F(ParseFile, AFailedReadClosesTheFile) {
  mount_scripted(5, "a=1\r\n", true);
  EXPECT_THROW(parse_file("/scripted/rules.cfg", 0, '=', true), plat_io_error);
  EXPECT_EQ(scripted.open_files, 0);
}

}  // namespace
