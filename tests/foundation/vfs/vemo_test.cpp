/*
 * Tests archives from both ends: bytes are built in memory, either packed from a vemo_node tree or
 * put together record by record, then written as a host file under tmp.path, mounted, and listed
 * and read through the vfs calls. The hand-made archives make claims about positions and sizes
 * that their bytes do not bear out. Where the core would hide what the device answers, a test
 * takes the handle of the mount and calls fs_vemo directly. A refused open shows as "<open 9999>"
 * from vfs_slurp, and a directory that is given up lists as ".." alone.
 */
#include <gtest/gtest.h>

#include "foundation/vfs/vemo_reader.h"
#include "foundation/vfs/vemo_writer.h"
#include "platform/host_files.h"
#include "vfs_fixture.h"

namespace {

struct Vemo : VfsTest {
  // Writes the archive bytes as a host file and mounts it at /kvrruntime/<stem>.
  bool mount_bytes(const std::string& stem, const std::string& bytes) {
    // The mount opens the host file, so the write has to come first; false stands for a failure of
    // either step.
    return write_host_file(tmp.path + stem + ".vmo", bytes) &&
           vfs_mount("/kvrruntime/" + stem + ".vmo", "/kvrruntime/" + stem, "vemo", false);
  }
  // Stores inner as "inner.vmo" in an archive <stem>, mounts that, and
  // mounts inner from inside it at point.
  bool mount_inside(const std::string& stem, const std::string& inner, const std::string& point) {
    vemo_node outer = vemo_tree();
    return vemo_add_file(outer, "inner.vmo", inner) && mount_bytes(stem, vemo_pack(outer, 16, "")) &&
           vfs_mount("/kvrruntime/" + stem + "/inner.vmo", point, "vemo", false);
  }
  // Gives the device handle of the mount that covers path, or null when the path does not resolve.
  // Only the mount matters, so the last name need not exist: FollowsLinks asks for
  // "/kvrruntime/arc/x", which is no record.
  vfs_handle handle_of(const std::string& path) {
    pmptyp m;
    std::string r;
    return vfs_resolve_locked(path, m, r) ? m->handle : nullptr;
  }
};

// The absolute link targets name /kvrruntime/arc, so an archive of this tree must be mounted with
// the stem "arc" for alias.txt and data/short to lead anywhere; host.txt also needs outside.txt on
// the host. The checks are EXPECT because ASSERT works only in functions returning void.
vemo_node sample_tree() {
  vemo_node t = vemo_tree();
  EXPECT_TRUE(vemo_add_file(t, "readme.txt", "hello archive"));
  EXPECT_TRUE(vemo_add_file(t, "empty.dat", ""));
  EXPECT_TRUE(vemo_add_file(t, "data/units/tank.cfg", "speed=10"));
  EXPECT_TRUE(vemo_add_file(t, "data/units/ship.cfg", "speed=7"));
  EXPECT_TRUE(vemo_add_dir(t, "data/void"));
  EXPECT_TRUE(vemo_add_file(t, "CAPS.TXT", "unreachable"));
  EXPECT_TRUE(vemo_add_link(t, "alias.txt", "/kvrruntime/arc/readme.txt"));
  EXPECT_TRUE(vemo_add_link(t, "host.txt", "/kvrruntime/outside.txt"));
  EXPECT_TRUE(vemo_add_link(t, "beside.txt", "readme.txt"));
  EXPECT_TRUE(vemo_add_link(t, "data/short", "/kvrruntime/arc/data/units"));
  EXPECT_TRUE(vemo_add_link(t, "data/rel", "units"));
  return t;
}

}  // namespace

TEST(VemoWriter, RefusesBadPaths) {
  vemo_node t = vemo_tree();
  EXPECT_TRUE(vemo_add_file(t, "a/b", "x"));
  EXPECT_FALSE(vemo_add_file(t, "a/b", "y"));    // taken
  EXPECT_FALSE(vemo_add_file(t, "a/b/c", "y"));  // through a file
  EXPECT_FALSE(vemo_add_file(t, "a//c", "y"));
  EXPECT_FALSE(vemo_add_file(t, std::string(256, 'n'), "y"));
  // 65535 bytes, the largest 16-bit number, is the longest target accepted. The refused add leaves
  // the name "l" free, or the next line would fail as taken.
  EXPECT_FALSE(vemo_add_link(t, "l", std::string(65536, 'l')));
  EXPECT_TRUE(vemo_add_link(t, "l", std::string(65535, 'l')));
}

// Empty and "." segments are dropped while a closing slash stays, so "/a//./b/" becomes "/a/b/". A
// ".." segment refuses the whole target and leaves the output empty, but only as a complete
// segment: "..x" is an ordinary name.
TEST(VemoReader, CleansLinkTargets) {
  struct {
    const char* raw;
    bool ok;
    const char* clean;
  } cases[] = {
      {"/a/b", true, "/a/b"},   {"/a//./b/", true, "/a/b/"}, {"./x", true, "x"},
      {"/a/../b", false, ""},   {"..", false, ""},           {"a/..x", true, "a/..x"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(vemo_clean_link(c.raw, out), c.ok) << c.raw;
    EXPECT_EQ(out, c.clean) << c.raw;
  }
}

TEST(VemoReader, BytePositionsStayBelowTwoGiB) {
  int32_t at;
  // The position is block times block size plus offset, 2 * 16 + 5 = 37; the fourth argument does
  // not move it.
  EXPECT_TRUE(vemo_byte_position(2, 16, 5, 10, at));
  EXPECT_EQ(at, 37);
  EXPECT_TRUE(vemo_byte_position(0x7FFFFFFF, 1, 0, 0, at));
  EXPECT_FALSE(vemo_byte_position(0x80000000ULL, 1, 0, 0, at));
  // 0x10000000 * 16 is 2^32, which would wrap to 0 in 32 bits and pass for the start of the file.
  // The next case reaches exactly 2^31 through its offset, 16 + 0x7FFFFFF0, and the last product
  // overflows even 64 bits.
  EXPECT_FALSE(vemo_byte_position(0x10000000ULL, 16, 0, 0, at));
  EXPECT_FALSE(vemo_byte_position(1, 16, 0x7FFFFFF0, 1, at));
  EXPECT_FALSE(vemo_byte_position(~0ULL, 0xFFFFFFFF, 0, 0, at));
}

TEST_F(Vemo, ReadsBackWhatTheWriterPacked) {
  ASSERT_TRUE(mount_bytes("arc", vemo_pack(sample_tree(), 16, "sample")));
  // Records list in the order they were added, with ".." last. The folder "data" appears once
  // although several paths run through it, and links are listed as themselves.
  EXPECT_EQ(vfs_names("/kvrruntime/arc/*", vfs_kinds_all),
            "readme.txt empty.dat data CAPS.TXT alias.txt host.txt beside.txt ..");
  EXPECT_EQ(vfs_names("/kvrruntime/arc/data/units/*.cfg", vfs_flag_file), "tank.cfg ship.cfg");
  EXPECT_EQ(vfs_names("/kvrruntime/arc/data/*", vfs_flag_dir), "units void ..");
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/readme.txt"), "hello archive");
  // The case of the requested path does not matter, but the stored name has to be in lower case:
  // asking for caps.txt does not find the record CAPS.TXT, which the listing above still shows.
  EXPECT_EQ(vfs_slurp("/kvrruntime/ARC/Data/Units/Tank.cfg"), "speed=10");
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/caps.txt"), "<open 9999>");  // stored in capitals
  EXPECT_TRUE(vfs_exists("/kvrruntime/arc/data"));
  EXPECT_FALSE(vfs_exists("/kvrruntime/arc/data/"));
  EXPECT_TRUE(vfs_exists("/kvrruntime/arc/data/void"));
  EXPECT_FALSE(vfs_exists("/kvrruntime/arc/nothing"));
  vfile f;
  EXPECT_EQ(vfs_open(f, "/kvrruntime/arc/readme.txt", vfs_mode_create), vfs_read_only);
  EXPECT_EQ(vfs_open(f, "/kvrruntime/arc/readme.txt", vfs_mode_read_write), vfs_read_only);
  ASSERT_EQ(vfs_open(f, "/kvrruntime/arc/empty.dat", vfs_mode_read), vfs_ok);
  EXPECT_TRUE(vfs_eof(f));  // an empty file is at its end at once
  vfs_close(f);
}

TEST_F(Vemo, DoubledSeparatorsReadAsOne) {
  ASSERT_TRUE(write_host_file(tmp.path + "outside.txt", "on the host"));
  ASSERT_TRUE(mount_bytes("arc", vemo_pack(sample_tree(), 16, "")));
  EXPECT_EQ(vfs_slurp("/kvrruntime//outside.txt"), "on the host");  // as host folders do
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc//readme.txt"), "hello archive");
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/data//units///tank.cfg"), "speed=10");
  EXPECT_EQ(vfs_names("/kvrruntime/arc/data//units/*.cfg", vfs_flag_file), "tank.cfg ship.cfg");
  EXPECT_TRUE(vfs_exists("/kvrruntime/arc//data//void"));
}

TEST_F(Vemo, FilesOutsideTheArchiveDoNotOpen) {
  // A 163-byte archive: data from block 3 (byte 48) on, the root at block 4.
  vemo_header h;
  // Block 3 starts at 3 * 16 = 48 and its 16 data bytes end at 64, where block 4, the root,
  // begins. The three records and the closing zero take 99 bytes, so 16 + 99 = 115 bytes lie
  // between the data's start and the end of the file. A size of 115 therefore ends on the last
  // byte and 116 passes it. Changing the length of a record's name shifts these numbers.
  h.block_size = 16;
  h.root = 4;
  std::string bytes;
  vemo_set_header(bytes, h);
  bytes.resize(48, '\0');
  bytes += "0123456789abcdef";
  vemo_put_record(bytes, dirtyp{"big.bin", vfs_flag_file, 3, 1u << 20, 0, ""});  // a mebibyte
  vemo_put_record(bytes, dirtyp{"last.bin", vfs_flag_file, 3, 115, 0, ""});      // up to the last byte
  vemo_put_record(bytes, dirtyp{"over.bin", vfs_flag_file, 3, 116, 0, ""});      // one byte more
  bytes += '\0';
  ASSERT_EQ(bytes.size(), 48u + 115u);
  ASSERT_TRUE(mount_bytes("claims", bytes));
  EXPECT_EQ(vfs_slurp("/kvrruntime/claims/big.bin"), "<open 9999>");
  EXPECT_EQ(vfs_slurp("/kvrruntime/claims/last.bin"), bytes.substr(48));
  EXPECT_EQ(vfs_slurp("/kvrruntime/claims/over.bin"), "<open 9999>");
}

TEST_F(Vemo, ReadsSeeksAndTheEnd) {
  vemo_node t = vemo_tree();
  ASSERT_TRUE(vemo_add_file(t, "ten.bin", "0123456789"));
  // With blocks of 7 bytes the ten bytes run across a block boundary, so the read of 10 also
  // checks that the content is contiguous.
  ASSERT_TRUE(mount_bytes("arc", vemo_pack(t, 7, "")));
  vfile f;
  ASSERT_EQ(vfs_open(f, "/kvrruntime/arc/ten.bin", vfs_mode_read), vfs_ok);
  EXPECT_EQ(vfs_size(f), 10u);
  EXPECT_EQ(f.entry.name, "ten.bin");
  EXPECT_EQ(f.entry.flags, vfs_flag_file);
  char buf[16] = {};
  EXPECT_EQ(vfs_read(f, buf, 10), 10);
  EXPECT_EQ(std::string(buf, 10), "0123456789");
  EXPECT_TRUE(vfs_eof(f));
  EXPECT_EQ(vfs_read(f, buf, 1), 0);
  EXPECT_EQ(vfs_seek(f, 5), 1);
  EXPECT_FALSE(vfs_eof(f));
  // Five bytes are left, so asking for six gives 0 and leaves the position at 5; the following
  // read of five depends on that. A refused seek likewise keeps the position, here 10.
  EXPECT_EQ(vfs_read(f, buf, 6), 0);  // no partial reads
  EXPECT_EQ(vfs_pos(f), 5);
  EXPECT_EQ(vfs_read(f, buf, 5), 5);
  EXPECT_EQ(std::string(buf, 5), "56789");
  EXPECT_EQ(vfs_seek(f, -1), 0);
  EXPECT_EQ(vfs_pos(f), 10);
  EXPECT_EQ(vfs_write(f, "x", 1), 0);
  vfs_close(f);
  EXPECT_FALSE(f.is_open);
}

TEST_F(Vemo, FollowsLinks) {
  ASSERT_TRUE(write_host_file(tmp.path + "outside.txt", "on the host"));
  ASSERT_TRUE(mount_bytes("arc", vemo_pack(sample_tree(), 16, "")));
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/alias.txt"), "hello archive");
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/host.txt"), "on the host");
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/beside.txt"), "hello archive");  // relative: beside the link
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/data/short/ship.cfg"), "speed=7");  // a folder link on the way
  EXPECT_TRUE(vfs_exists("/kvrruntime/arc/data/short/ship.cfg"));
  EXPECT_EQ(vfs_names("/kvrruntime/arc/data/short/*", vfs_flag_file), "tank.cfg ship.cfg");
  // Only alias.txt matches "a*", and the listing reports the link itself instead of the file it
  // leads to.
  auto l = vfs_list("/kvrruntime/arc/a*", vfs_kinds_all);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].flags, vfs_flag_link);
  EXPECT_TRUE(l[0].data.empty());  // the core hands out no link bytes
  // A relative folder link crossed on the way leads to the archive path of
  // its folder, which the core then takes from the root of the namespace.
  char buf[256];
  vfs_handle h = handle_of("/kvrruntime/arc/x");
  // The target "units" is taken beside the link, in "data", and the rest of the path is appended:
  // "/data/units" plus "/tank.cfg". That makes 20 characters, so with its closing zero the result
  // needs 21 bytes and the buffer of 20 below is one short.
  ASSERT_EQ(fs_vemo.readlink(h, "data/rel/tank.cfg", buf, sizeof buf), vfs_ok);
  EXPECT_STREQ(buf, "/data/units/tank.cfg");
  EXPECT_EQ(fs_vemo.readlink(h, "data/rel/tank.cfg", buf, 20), vfs_too_long);
  EXPECT_EQ(fs_vemo.readlink(h, "readme.txt", buf, sizeof buf), vfs_failed);
  // A path that crosses a folder link is answered with vfs_is_link, not vfs_ok, although tank.cfg
  // exists behind the link.
  EXPECT_EQ(fs_vemo.stat(h, "data/short/tank.cfg"), vfs_is_link);
}

TEST_F(Vemo, LinkCyclesAndEscapesLeadNowhere) {
  vemo_node t = vemo_tree();
  ASSERT_TRUE(vemo_add_link(t, "loop", "/kvrruntime/arc/loop"));
  ASSERT_TRUE(vemo_add_link(t, "dirloop", "/kvrruntime/arc/dirloop/"));
  ASSERT_TRUE(vemo_add_link(t, "escape", "/kvrruntime/arc/../secret.txt"));
  ASSERT_TRUE(vemo_add_link(t, "tidy", "/kvrruntime//./secret.txt"));
  // The file exists at the place that "escape" would reach if ".." were followed, so its failed
  // open comes from the refused target and not from a missing file. "tidy" names the same file
  // without ".." and opens.
  ASSERT_TRUE(write_host_file(tmp.path + "secret.txt", "s"));
  ASSERT_TRUE(mount_bytes("arc", vemo_pack(t, 16, "")));
  vfile f;
  EXPECT_EQ(vfs_open(f, "/kvrruntime/arc/loop", vfs_mode_read), vfs_failed);
  // The existence check does not follow a link in the last place of a path, so the loop counts as
  // present; with "/x" behind it the link has to be followed, and the answer is no.
  EXPECT_TRUE(vfs_exists("/kvrruntime/arc/loop"));  // the record itself is there
  EXPECT_FALSE(vfs_exists("/kvrruntime/arc/loop/x"));
  EXPECT_TRUE(vfs_list("/kvrruntime/arc/dirloop/*", vfs_kinds_all).empty());
  EXPECT_EQ(vfs_open(f, "/kvrruntime/arc/dirloop/x", vfs_mode_read), vfs_failed);
  EXPECT_EQ(vfs_open(f, "/kvrruntime/arc/escape", vfs_mode_read), vfs_failed);
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/tidy"), "s");  // normalised, then followed
}

TEST_F(Vemo, LongLinksAreReadWhole) {
  vemo_node t = vemo_tree();
  // The target has 12 + 150 + 1 + 150 = 313 bytes, too many for a 256-byte buffer or an 8-bit
  // length, while each of its long names stays below the 255 bytes that common host file systems
  // allow.
  std::string far = std::string(150, 'p') + "/" + std::string(150, 'q');
  std::string long_target = "/kvrruntime/" + far;
  ASSERT_TRUE(vemo_add_link(t, "long", long_target));
  ASSERT_TRUE(vemo_add_link(t, "huge", "/" + std::string(2000, 'h')));
  // This record follows both long links, so it is found only if the reader steps over their
  // targets by the full length, including the 2001 bytes of "huge" that are too long to follow.
  ASSERT_TRUE(vemo_add_file(t, "after.txt", "still aligned"));
  ASSERT_TRUE(write_host_file(tmp.path + far, "far"));
  ASSERT_TRUE(mount_bytes("arc", vemo_pack(t, 16, "")));
  EXPECT_EQ(vfs_names("/kvrruntime/arc/*", vfs_flag_file), "after.txt");
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/after.txt"), "still aligned");
  EXPECT_EQ(vfs_slurp("/kvrruntime/arc/long"), "far");
  vfile f;
  EXPECT_EQ(vfs_open(f, "/kvrruntime/arc/huge", vfs_mode_read), vfs_too_long);
}

TEST_F(Vemo, RefusesWrongHeaders) {
  // Each copy departs from a good archive in one place, so each refusal has a single cause.
  std::string good = vemo_pack(sample_tree(), 16, "");
  std::string v2 = good, magic = good, zero_block = good;
  v2[2] = 2;
  magic[0] = 0;
  zero_block[5] = zero_block[6] = zero_block[7] = zero_block[8] = 0;
  EXPECT_FALSE(mount_bytes("v2", v2));
  EXPECT_FALSE(mount_bytes("magic", magic));
  EXPECT_FALSE(mount_bytes("zero", zero_block));
  EXPECT_FALSE(mount_bytes("short", good.substr(0, 20)));
  EXPECT_FALSE(vfs_mount("/kvrruntime/none.vmo", "/kvrruntime/none", "vemo", false));
  EXPECT_TRUE(vfs_mount(tmp.path, "/kvrruntime/v2", "hostfs", false));  // the mount point stayed free
}

TEST_F(Vemo, TruncatedArchivesEndWithAnError) {
  std::string whole = vemo_pack(sample_tree(), 16, "");
  // Through a host folder a short read raises the platform's error.
  ASSERT_TRUE(mount_bytes("cut", whole.substr(0, whole.size() - 40)));
  EXPECT_THROW(vfs_list("/kvrruntime/cut/*", vfs_kinds_all), plat_io_error);
  // Inside another archive a short read answers 0: the reader stops at once.
  ASSERT_TRUE(mount_inside("outer", whole.substr(0, whole.size() - 40), "/nested"));
  // The records ahead of the cut are not listed either: a directory that cannot be read to its end
  // counts as having none, and lookups in it fail too.
  EXPECT_EQ(vfs_names("/nested/*", vfs_kinds_all), "..");
  EXPECT_EQ(vfs_slurp("/nested/readme.txt"), "<open 9999>");
  EXPECT_FALSE(vfs_exists("/nested/readme.txt"));
  // A directory without its closing zero runs into the end of the file.
  ASSERT_TRUE(mount_inside("outer2", whole.substr(0, whole.size() - 1), "/nested2"));
  EXPECT_EQ(vfs_names("/nested2/*", vfs_kinds_all), "..");
}

TEST_F(Vemo, HandMadeRecordsAtOddPositions) {
  vemo_header h;
  h.block_size = 16;
  std::string bytes;
  vemo_set_header(bytes, h);
  bytes.resize(64, '\0');  // data at blocks 4 and 5
  bytes += "payload!";
  bytes.resize(80, '\0');
  // The payload starts at 64, block 4, and the padding to 80 puts the root at block 5. The header
  // was first written without this root, so it is set again below once the records are in place;
  // that overwrites the head and leaves the rest where it is.
  h.root = 5;
  vemo_put_record(bytes, dirtyp{"ok.bin", vfs_flag_file, 4, 8, 0, ""});
  vemo_put_record(bytes, dirtyp{"nowhere", vfs_flag_dir, 0, 0, 0, ""});
  // 0x10000000 * 16 is 2^32, and the size of "huge" is 2^32 as well. Cut to 32 bits both would be
  // 0: "far" would read from the start of the archive and "huge" would open as an empty file.
  vemo_put_record(bytes, dirtyp{"far", vfs_flag_file, 0x10000000ULL, 8, 0, ""});
  vemo_put_record(bytes, dirtyp{"fardir", vfs_flag_dir, 0x7FFFFFFFULL, 0, 0, ""});
  vemo_put_record(bytes, dirtyp{"huge", vfs_flag_file, 4, 0x100000000ULL, 0, ""});
  bytes += '\0';
  vemo_set_header(bytes, h);
  ASSERT_TRUE(mount_bytes("odd", bytes));
  EXPECT_EQ(vfs_slurp("/kvrruntime/odd/ok.bin"), "payload!");
  EXPECT_EQ(vfs_names("/kvrruntime/odd/*", vfs_flag_dir), "nowhere fardir ..");  // listed...
  EXPECT_EQ(vfs_names("/kvrruntime/odd/nowhere/*", vfs_kinds_all), "..");      // ...not entered
  EXPECT_EQ(vfs_names("/kvrruntime/odd/fardir/*", vfs_kinds_all), "..");
  EXPECT_EQ(vfs_slurp("/kvrruntime/odd/far"), "<open 9999>");   // past a 32-bit seek
  EXPECT_EQ(vfs_slurp("/kvrruntime/odd/huge"), "<open 9999>");
  // A root beyond 2 GiB mounts (the header is sound) but lists nothing.
  h.root = 0x7FFFFFFFULL;
  vemo_set_header(bytes, h);
  ASSERT_TRUE(mount_bytes("farroot", bytes));
  EXPECT_EQ(vfs_names("/kvrruntime/farroot/*", vfs_kinds_all), "..");
}

TEST_F(Vemo, DirectoriesHoldABoundedNumberOfRecords) {
  vemo_header h;
  h.block_size = 1;
  std::string bytes;
  vemo_set_header(bytes, h);
  // With blocks of one byte, a block number is a byte position, so the root can start right behind
  // the header without padding.
  h.root = bytes.size();
  // The loop includes vemo_records_max and so writes one record more than the bound. The directory
  // then lists nothing, not its first vemo_records_max records.
  for (size_t i = 0; i <= vemo_records_max; ++i) vemo_put_record(bytes, dirtyp{"r", vfs_flag_file, 1, 0, 0, ""});
  bytes += '\0';
  vemo_set_header(bytes, h);
  ASSERT_TRUE(mount_bytes("many", bytes));
  EXPECT_EQ(vfs_names("/kvrruntime/many/*", vfs_kinds_all), "..");
}

TEST_F(Vemo, MoreFoldersThanCacheSlotsStillRead) {
  vemo_node t = vemo_tree();
  // Each file holds its folder's number, so a cache slot that answered for the wrong folder would
  // show as wrong content. Thirty folders more than slots force slots to be reused, and the second
  // round asks again for folders that have lost theirs.
  for (int i = 0; i < vemo_cache_slots + 30; ++i)
    ASSERT_TRUE(vemo_add_file(t, "d" + std::to_string(i) + "/f.txt", std::to_string(i)));
  ASSERT_TRUE(mount_bytes("arc", vemo_pack(t, 16, "")));
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < vemo_cache_slots + 30; ++i)
      ASSERT_EQ(vfs_slurp("/kvrruntime/arc/d" + std::to_string(i) + "/f.txt"), std::to_string(i));
}

TEST_F(Vemo, PacksAHostFolderWithLowerCaseNames) {
  ASSERT_TRUE(write_host_file(tmp.path + "src/Units/Tank.CFG", "tank"));
  ASSERT_TRUE(write_host_file(tmp.path + "src/readme.txt", "top"));
  ASSERT_TRUE(write_host_file(tmp.path + "src/empty/.keep", ""));
  vemo_node t = vemo_tree();
  // The source folder is read through the mounted tree, and its names are lowered on the way in:
  // Units/Tank.CFG is stored as units/tank.cfg, where lookups can find it.
  ASSERT_TRUE(vemo_add_folder(t, "", "/kvrruntime/src"));
  ASSERT_TRUE(mount_bytes("packed", vemo_pack(t, vemo_default_block, "packed")));
  EXPECT_EQ(vfs_slurp("/kvrruntime/packed/units/tank.cfg"), "tank");
  EXPECT_EQ(vfs_slurp("/kvrruntime/packed/readme.txt"), "top");
  EXPECT_EQ(vfs_names("/kvrruntime/packed/*", vfs_kinds_all), "units empty readme.txt ..");
  // On a host that tells case apart this is a second file beside readme.txt. Both names lower to
  // readme.txt, so the later one is taken already and the whole add reports false. A fresh tree is
  // used because t already holds these names and would refuse them anyway.
  ASSERT_TRUE(write_host_file(tmp.path + "src/README.TXT", "twin"));
  vemo_node twins = vemo_tree();
  EXPECT_FALSE(vemo_add_folder(twins, "", "/kvrruntime/src"));
}
