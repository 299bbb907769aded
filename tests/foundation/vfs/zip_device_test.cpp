/*
 * Checks a read-only zip device against archives from the zip tool and against archives assembled
 * byte by byte. The tool covers ordinary trees and streamed output; the local_entry family builds
 * headers whose sizes, method or CRC disagree with the data. Either way the bytes land in the
 * scratch folder, get mounted through the host mount, and are read back by listing and opening.
 * The tests fix one model: the tree is built from local headers in archive order when mounting,
 * while an entry's data is judged at its open, so one bad entry spoils neither the mount nor its
 * neighbours.
 */
#include "foundation/vfs/zip_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/foundation/vfs/archive_test_bytes.h"
#include "tests/foundation/vfs/deflate_reference.h"
#include "tests/foundation/vfs/vfs_fixture.h"

namespace {

struct ZipTest : VfsTest {
  void SetUp() override {
    VfsTest::SetUp();
    ASSERT_TRUE(vfs_register_device(fs_zip, false));
  }
  // Writes bytes as tmp/<name> and mounts it at /kvrruntime/<mount>/.
  bool mount_bytes(const std::string& name, const std::string& bytes, const std::string& mount) {
    // The write has to come first, since the mount reads the file; a failed write gives false
    // without trying to mount.
    return write_host_file(tmp.path + name, bytes) &&
           vfs_mount("/kvrruntime/" + name, "/kvrruntime/" + mount, "zip", false);
  }
};

// One local entry as a zip writer lays it down; sizes and CRC as given.
std::string local_entry(const std::string& name, uint16_t method, const std::string& data, uint32_t usize,
                        uint32_t crc, const std::string& extra = "") {
  // The compressed size is taken from data, so a scan can step over the entry even when usize or
  // crc are deliberately wrong. The CRC lands at offset 14, the two sizes at 18 and 22, the name
  // at 30.
  return "PK\x03\x04" + le16s(20) + le16s(0) + le16s(method) + le16s(0) + le16s(0) + le32s(crc) +
         le32s(uint32_t(data.size())) + le32s(usize) + le16s(uint32_t(name.size())) +
         le16s(uint32_t(extra.size())) + name + extra + data;
}

// A zip CRC covers the uncompressed content, so callers pass the plain text even for deflated
// entries.
uint32_t crc_of(const std::string& s) {
  return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(s.data()), uInt(s.size())));
}

std::string stored(const std::string& name, const std::string& data) {
  return local_entry(name, 0, data, uint32_t(data.size()), crc_of(data));
}

std::string deflated(const std::string& name, const std::string& data) {
  // Method 8 expects a bare deflate stream without zlib's own head and trailer.
  return local_entry(name, 8, zlib_deflate_raw(data, 9), uint32_t(data.size()), crc_of(data));
}

// The central directory's first bytes: where the scan ends.
const std::string central_tail = "PK\x01\x02" + std::string(42, '\0');

// data_pos counts from the start of the archive, and csize is the compressed size as the header
// gives it.
struct entry_info {
  std::string name;
  uint16_t method;
  size_t data_pos, csize;
};

// The local entries of an archive, as an independent check of the fixtures.
std::vector<entry_info> local_entries(const std::string& zip) {
  std::vector<entry_info> out;
  size_t pos = 0;
  // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended and setting the
  // upper bits.
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(zip[at]) | uint8_t(zip[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
  // 30 is the fixed part of a local header, so the fields below stay inside the string; the first
  // other signature ends the walk.
  while (pos + 30 <= zip.size() && zip.compare(pos, 4, "PK\x03\x04") == 0) {
    const size_t name_len = u16(pos + 26), extra_len = u16(pos + 28);
    entry_info e{zip.substr(pos + 30, name_len), u16(pos + 8), pos + 30 + name_len + extra_len,
                 u32(pos + 18)};
    out.push_back(e);
    // The next header follows the data directly, which holds only for archives whose headers carry
    // the real compressed size.
    pos = e.data_pos + e.csize;
  }
  return out;
}

struct listed {
  std::string name;
  uint16_t flags;
  uint32_t size;
  // Orders by name alone, which is enough for sorting; equality also compares flags and size.
  bool operator<(const listed& o) const { return name < o.name; }
  bool operator==(const listed& o) const { return name == o.name && flags == o.flags && size == o.size; }
};

std::vector<listed> listing(const std::string& pattern) {
  std::vector<listed> out;
  for (const vdirtyp& e : vfs_list(pattern, vfs_kinds_all)) out.push_back({e.name, e.flags, e.size});
  // Sorting makes the comparison independent of the order in which the zip tool stored the files.
  // The ".." comes first, as a dot sorts before letters.
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ZipTest, InfoZipArchiveMountsAsAReadOnlyTree) {
  const std::string src = tmp.path + "src/";
  const std::string readme = sample_text(60000, 21), notes = "deep notes\n", top = sample_text(900, 22);
  const std::string noise = sample_random(20000, 23), plain = sample_text(3000, 24);
  ASSERT_TRUE(write_host_file(src + "docs/readme.txt", readme));
  ASSERT_TRUE(write_host_file(src + "docs/deep/notes.txt", notes));
  ASSERT_TRUE(write_host_file(src + "top.txt", top));
  ASSERT_TRUE(write_host_file(src + "noise.bin", noise));
  ASSERT_TRUE(write_host_file(src + "plain.raw", plain));
  // The option -n .raw stores that suffix uncompressed, and -r also records folders, which is how
  // docs/empty gets an entry. The second zip call adds an archive comment from its standard input.
  // Needs zip on the machine.
  ASSERT_EQ(std::system(("mkdir -p '" + src + "docs/empty' && cd '" + src +
                         "' && zip -q -r -n .raw ../pack.zip docs top.txt noise.bin plain.raw && cd .. && "
                         "echo 'an archive comment' | zip -q -z pack.zip")
                            .c_str()),
            0);
  const std::string zip = read_host_file(tmp.path + "pack.zip");
  std::set<uint16_t> methods;
  for (const entry_info& e : local_entries(zip)) methods.insert(e.method);
  // Guards the fixture: if the tool had chosen one method throughout, the reads below would leave
  // the other untested.
  ASSERT_EQ(methods, (std::set<uint16_t>{0, 8}));  // stored and deflated entries both present

  ASSERT_TRUE(vfs_mount("/kvrruntime/pack.zip", "/kvrruntime/pack", "zip", false));
  constexpr uint16_t dir = 0x9000, file = 0x8000;
  // The ".." that the core adds carries 0x1000 alone, while folders of the archive have 0x8000 set
  // as well.
  EXPECT_EQ(listing("/kvrruntime/pack/*"), (std::vector<listed>{{"..", 0x1000, 0},
                                                                {"docs", dir, 0},
                                                                {"noise.bin", file, 20000},
                                                                {"plain.raw", file, 3000},
                                                                {"top.txt", file, 900}}));
  EXPECT_EQ(listing("/kvrruntime/pack/docs/*"),
            (std::vector<listed>{
                {"..", 0x1000, 0}, {"deep", dir, 0}, {"empty", dir, 0}, {"readme.txt", file, 60000}}));
  EXPECT_EQ(vfs_names("/kvrruntime/pack/docs/deep/*", vfs_flag_file), "notes.txt");
  EXPECT_EQ(vfs_names("/kvrruntime/pack/docs/empty/*", vfs_kinds_all), "..");

  EXPECT_TRUE(vfs_slurp("/kvrruntime/pack/docs/readme.txt") == readme);
  EXPECT_EQ(vfs_slurp("/kvrruntime/pack/docs/deep/notes.txt"), notes);
  EXPECT_EQ(vfs_slurp("/kvrruntime/pack/top.txt"), top);
  EXPECT_TRUE(vfs_slurp("/kvrruntime/pack/noise.bin") == noise);
  EXPECT_EQ(vfs_slurp("/kvrruntime/pack/plain.raw"), plain);
  EXPECT_EQ(vfs_slurp("/kvrruntime/pack/DOCS/Deep/Notes.TXT"), notes);  // the file system lower-cases paths

  EXPECT_TRUE(vfs_exists("/kvrruntime/pack/docs"));
  EXPECT_TRUE(vfs_exists("/kvrruntime/pack/docs/deep/notes.txt"));
  EXPECT_FALSE(vfs_exists("/kvrruntime/pack/docs/missing.txt"));
  // The file is in docs/deep; its bare name must not be found at the root.
  EXPECT_FALSE(vfs_exists("/kvrruntime/pack/notes.txt"));

  vfile f;
  EXPECT_EQ(vfs_open(f, "/kvrruntime/pack/top.txt", vfs_mode_create), vfs_read_only);
  EXPECT_EQ(vfs_open(f, "/kvrruntime/pack/top.txt", vfs_mode_read_write), vfs_read_only);
  // A missing entry gives vfs_not_found, unlike one that is there but cannot be unpacked, which
  // gives 9999.
  EXPECT_EQ(vfs_open(f, "/kvrruntime/pack/docs/missing.txt", vfs_mode_read), vfs_not_found);
  ASSERT_EQ(vfs_open(f, "/kvrruntime/pack/top.txt", vfs_mode_read), vfs_ok);
  EXPECT_EQ(f.entry.name, "top.txt");
  EXPECT_EQ(f.entry.flags, file);
  EXPECT_EQ(vfs_size(f), 900u);
  EXPECT_EQ(vfs_write(f, "x", 1), 0);
  vfs_close(f);
}

TEST_F(ZipTest, ReadsAreWholeOrNothing) {
  const std::string data = "0123456789abcdefghij";
  ASSERT_TRUE(mount_bytes("r.zip", deflated("r.txt", data) + central_tail, "r"));
  int32_t moved = -1;
  // From position 15 only 5 of the 20 bytes are left, so asking for 10 moves nothing, while asking
  // for exactly 5 succeeds.
  EXPECT_EQ(vfs_read_at("/kvrruntime/r/r.txt", 15, 10, &moved), "");  // size - 5: no partial read
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(vfs_read_at("/kvrruntime/r/r.txt", 15, 5, &moved), "fghij");
  EXPECT_EQ(moved, 5);
  EXPECT_EQ(vfs_read_at("/kvrruntime/r/r.txt", 100, 1), "");  // any position is taken

  vfile f;
  ASSERT_EQ(vfs_open(f, "/kvrruntime/r/r.txt", vfs_mode_read), vfs_ok);
  EXPECT_FALSE(vfs_eof(f));
  char buf[20];
  EXPECT_EQ(vfs_read(f, buf, 20), 20);
  EXPECT_TRUE(vfs_eof(f));
  // The end is a matter of position, not a lasting state: going back to byte 19 clears it.
  EXPECT_EQ(vfs_seek(f, 19), 1);
  EXPECT_FALSE(vfs_eof(f));
  vfs_close(f);
  EXPECT_FALSE(f.is_open);
}

TEST_F(ZipTest, TreeFollowsTheLocalHeadersInArchiveOrder) {
  // The order matters: sub/ precedes its file and later/ follows its own, and after.txt lies
  // behind the central directory's signature, where the scan has already stopped.
  const std::string zip = stored("b.txt", "bee") + stored("sub/", "") + deflated("sub/x.txt", "ex ex ex") +
                          deflated("later/y.txt", "lost") + stored("later/", "") + stored("Upper.TXT", "up") +
                          stored("empty.txt", "") + local_entry("odd.bin", 12, "packed", 6, 0) +
                          stored("a.txt", "ay") + central_tail + stored("after.txt", "never scanned");
  ASSERT_TRUE(mount_bytes("t.zip", zip, "t"));
  // Listings keep archive order and the stored letter case. An entry with an unsupported method is
  // listed too and fails only when opened.
  EXPECT_EQ(vfs_names("/kvrruntime/t/*", vfs_kinds_all),
            "b.txt sub later Upper.TXT empty.txt odd.bin a.txt ..");
  EXPECT_EQ(vfs_names("/kvrruntime/t/sub/*", vfs_flag_file), "x.txt");
  EXPECT_EQ(vfs_names("/kvrruntime/t/later/*", vfs_flag_file), "");  // its file came before the folder
  EXPECT_EQ(vfs_slurp("/kvrruntime/t/sub/x.txt"), "ex ex ex");
  EXPECT_EQ(vfs_slurp("/kvrruntime/t/a.txt"), "ay");
  EXPECT_EQ(vfs_slurp("/kvrruntime/t/upper.txt"), "<open 4>");   // listed, but paths arrive lower-cased
  EXPECT_EQ(vfs_slurp("/kvrruntime/t/odd.bin"), "<open 9999>");  // method 12
  const avdirtyp top = vfs_list("/kvrruntime/t/empty.txt", vfs_kinds_all);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].flags, 0x9000);  // an empty stored file reads as a folder
}

TEST_F(ZipTest, DataDescriptorsAndMissingFolderEntriesEndOrFlattenTheTree) {
  const std::string src = tmp.path + "src/";
  ASSERT_TRUE(write_host_file(src + "one.txt", sample_text(2000, 31)));
  ASSERT_TRUE(write_host_file(src + "two.txt", sample_text(2000, 32)));
  ASSERT_TRUE(write_host_file(src + "sub/three.txt", "three"));
  // Written into a pipe, zip puts the sizes in data descriptors after the data.
  ASSERT_EQ(
      std::system(
          ("cd '" + src +
           "' && zip -q - one.txt two.txt | cat > ../streamed.zip && zip -q -r -D ../flat.zip one.txt sub")
              .c_str()),
      0);
  ASSERT_TRUE(vfs_mount("/kvrruntime/streamed.zip", "/kvrruntime/streamed", "zip", false));
  // The streamed header lacks the real compressed size, so the scan cannot find the second header
  // and the tree ends after one.txt.
  EXPECT_EQ(vfs_names("/kvrruntime/streamed/*", vfs_flag_file), "one.txt");
  EXPECT_EQ(vfs_slurp("/kvrruntime/streamed/one.txt"), "<open 9999>");
  ASSERT_TRUE(vfs_mount("/kvrruntime/flat.zip", "/kvrruntime/flat", "zip", false));
  // With -D no folder entries are written, so sub/three.txt has no folder to hang in and is left
  // out.
  EXPECT_EQ(vfs_names("/kvrruntime/flat/*", vfs_kinds_all), "one.txt ..");
}

TEST_F(ZipTest, DamagedEntriesFailTheirOpenAndTheMountGoesOn) {
  const std::string text = sample_text(30000, 41);
  const std::string good = deflated("good.txt", "still fine");
  std::string flipped = deflated("flipped.txt", text);
  // 30 bytes of header and the 11 of "flipped.txt" come first, so this bit lies 200 bytes into the
  // data.
  flipped[30 + 11 + 200] ^= 0x10;  // inside the compressed data
  std::string bad_crc = deflated("crc.txt", text);
  // Offset 14 is the first CRC byte in the header; the data itself stays intact.
  bad_crc[14] ^= 1;
  const std::string packed = zlib_deflate_raw(text, 6);
  // The header gives the halved length as compressed size, so the scan goes on correctly, but the
  // stream ends before the promised text is complete.
  const std::string cut =
      local_entry("cut.txt", 8, packed.substr(0, packed.size() / 2), uint32_t(text.size()), crc_of(text));
  // Each damaged entry still has a usable length, which is why all four get into the tree.
  ASSERT_TRUE(mount_bytes("bad.zip", good + flipped + bad_crc + cut + central_tail, "bad"));
  EXPECT_EQ(vfs_slurp("/kvrruntime/bad/flipped.txt"), "<open 9999>");
  EXPECT_EQ(vfs_slurp("/kvrruntime/bad/crc.txt"), "<open 9999>");
  EXPECT_EQ(vfs_slurp("/kvrruntime/bad/cut.txt"), "<open 9999>");
  EXPECT_EQ(vfs_slurp("/kvrruntime/bad/good.txt"), "still fine");

  // An archive cut inside an entry's data: the entries before it still read.
  const std::string whole = good + deflated("long.txt", text);
  ASSERT_TRUE(mount_bytes("short.zip", whole.substr(0, whole.size() - 100), "short"));
  // Only data bytes are gone from the end; the header of long.txt is whole, so it is listed and
  // its open fails.
  EXPECT_EQ(vfs_names("/kvrruntime/short/*", vfs_flag_file), "good.txt long.txt");
  EXPECT_EQ(vfs_slurp("/kvrruntime/short/long.txt"), "<open 9999>");
  EXPECT_EQ(vfs_slurp("/kvrruntime/short/good.txt"), "still fine");
}

TEST_F(ZipTest, SizesInTheHeaderAreCheckedBeforeAllocating) {
  const std::string packed = zlib_deflate_raw("small", 6);
  const std::string zip =
      local_entry("huge.txt", 8, packed, 0xFFFFFFF0u, crc_of("small")) +  // more than the data can expand to
      local_entry("mismatch.bin", 0, "12345", 4, crc_of("1234")) +        // stored with two sizes
      local_entry("short.bin", 0, "abc", 3, crc_of("abc")) + central_tail;
  ASSERT_TRUE(mount_bytes("sizes.zip", zip, "sizes"));
  // Deflate expands data by a factor of roughly 1032 at most, so a few packed bytes cannot yield
  // almost 4 GiB and the header alone is enough to refuse.
  EXPECT_EQ(vfs_slurp("/kvrruntime/sizes/huge.txt"), "<open 9999>");
  // Stored data is not transformed, so 5 bytes in the archive and a size of 4 contradict each
  // other, although the CRC fits the first four.
  EXPECT_EQ(vfs_slurp("/kvrruntime/sizes/mismatch.bin"), "<open 9999>");
  EXPECT_EQ(vfs_slurp("/kvrruntime/sizes/short.bin"), "abc");

  // A deflated entry that gives fewer bytes than its header says, with their
  // CRC: the rest of the entry reads as zeros.
  const std::string fewer = local_entry("fewer.txt", 8, packed, 8, crc_of("small"));
  ASSERT_TRUE(mount_bytes("fewer.zip", fewer, "fewer"));
  EXPECT_EQ(vfs_slurp("/kvrruntime/fewer/fewer.txt"), std::string("small\0\0\0", 8));
  // And one that gives more than it says fails.
  const std::string more = local_entry("more.txt", 8, packed, 4, crc_of("smal"));
  ASSERT_TRUE(mount_bytes("more.zip", more, "more"));
  EXPECT_EQ(vfs_slurp("/kvrruntime/more/more.txt"), "<open 9999>");
}

TEST_F(ZipTest, TheRootIsAFolder) {
  // A file of no bytes still mounts: without a local header the tree is just its root, which opens
  // as a folder of size 0.
  ASSERT_TRUE(mount_bytes("empty.zip", "", "empty"));
  vfile f;
  ASSERT_EQ(vfs_open(f, "/kvrruntime/empty/", vfs_mode_read), vfs_ok);
  EXPECT_EQ(f.entry.flags, 0x9000);
  EXPECT_EQ(vfs_size(f), 0u);
  vfs_close(f);
}

TEST_F(ZipTest, MissingOrForeignArchives) {
  EXPECT_FALSE(vfs_mount("/kvrruntime/none.zip", "/kvrruntime/none", "zip", false));
  // The refused mount leaves no mount point, so the path falls to the host folder, where nothing
  // has that name.
  EXPECT_FALSE(vfs_exists("/kvrruntime/none/"));
  ASSERT_TRUE(mount_bytes("noise.zip", sample_random(5000, 51), "noise"));  // no local header: empty folder
  EXPECT_EQ(vfs_names("/kvrruntime/noise/*", vfs_kinds_all), "..");
  // A signature without the other 26 header bytes is no entry, so the scan ends with an empty
  // tree.
  ASSERT_TRUE(mount_bytes("tiny.zip", "PK\x03\x04", "tiny"));
  EXPECT_EQ(vfs_names("/kvrruntime/tiny/*", vfs_kinds_all), "..");
}

}  // namespace
