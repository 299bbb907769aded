/*
 * Checks that file_read_bytes returns what a file really holds, whatever size it declares, and
 * leaves no file open. A scripted device supplies false sizes and failing reads; real host files
 * cover lengths beyond one chunk.
 */
#include "foundation/vfs/file_bytes.h"

#include "tests/foundation/vfs/scripted_device.h"
#include "vfs_fixture.h"

namespace {

using FileBytes = VfsTest;

std::string as_text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A picture file declaring 4 GiB - 1 bytes that holds ten: the buffer holds
// the ten, and the declared size is never allocated.
TEST_F(FileBytes, DeclaredSizesAreNotTrusted) {
  mount_scripted(0xFFFFFFFFu, "0123456789");
  std::vector<uint8_t> out;
  ASSERT_TRUE(file_read_bytes("/scripted/picture.png", file_bytes_all, out));
  EXPECT_EQ(as_text(out), "0123456789");
  EXPECT_LE(out.capacity(), file_bytes_chunk);
  // The vector still holds ten bytes here; the limited read replaces them instead of appending.
  ASSERT_TRUE(file_read_bytes("/scripted/picture.png", 4, out));
  EXPECT_EQ(as_text(out), "0123");
  EXPECT_EQ(scripted.open_files, 0);
}

TEST_F(FileBytes, LargeFilesComeWholeAcrossChunks) {
  // Two full chunks and a partial one of 5 bytes.
  const std::string big(file_bytes_chunk * 2 + 5, 'q');
  ASSERT_TRUE(write_host_file(tmp.path + "big.bin", big));
  std::vector<uint8_t> out;
  ASSERT_TRUE(file_read_bytes("/kvrruntime/big.bin", file_bytes_all, out));
  EXPECT_TRUE(as_text(out) == big);
  EXPECT_FALSE(file_read_bytes("/kvrruntime/missing.bin", file_bytes_all, out));
  // A failed open also clears the bytes left from the read before.
  EXPECT_TRUE(out.empty());
}

TEST_F(FileBytes, AFailedReadClosesTheFile) {
  mount_scripted(10, "0123456789", true);
  std::vector<uint8_t> out;
  EXPECT_THROW(file_read_bytes("/scripted/picture.png", file_bytes_all, out), plat_io_error);
  // The exception passes through to the caller, yet the file is closed on the way.
  EXPECT_EQ(scripted.open_files, 0);
}

}  // namespace
