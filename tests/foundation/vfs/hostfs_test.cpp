/*
 * Exercises hostfs, which serves a host folder as a vfs mount, against real files in a temporary
 * folder. Most tests write files straight to the host, reach them through /kvrruntime or a mount
 * of their own, and then compare what the vfs reports with what the host holds. They cover name
 * lookup without regard to letter case, paths and links that lead out of the folder, reading and
 * writing at a position, and listings. Refusals at open come back as vfs_failed, while failed
 * reads, writes and seeks on an open file throw plat_io_error.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "foundation/text/random.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vemo_writer.h"
#include "platform/host_files.h"
#include "vfs_fixture.h"

using HostFs = VfsTest;

TEST_F(HostFs, LowerCasePathsFindHostNamesWithCapitals) {
  ASSERT_TRUE(write_host_file(tmp.path + "Data/Rules.CFG", "rules"));
  ASSERT_TRUE(write_host_file(tmp.path + "Twin.txt", "upper"));
  ASSERT_TRUE(write_host_file(tmp.path + "twin.txt", "lower"));
  EXPECT_EQ(vfs_slurp("/kvrruntime/data/rules.cfg"), "rules");
  EXPECT_EQ(vfs_slurp("/kvrruntime/twin.txt"), "lower");  // an exact match comes first
  EXPECT_TRUE(vfs_exists("/kvrruntime/DATA"));
  EXPECT_EQ(vfs_names("/kvrruntime/data/*", vfs_flag_file), "Rules.CFG");  // the host's spelling
  vfile f;
  ASSERT_EQ(vfs_open(f, "/kvrruntime/data/rules.cfg", vfs_mode_read), vfs_ok);
  // The entry carries the full host path in the host's spelling, not the path that was asked for.
  EXPECT_EQ(f.entry.name, tmp.path + "Data/Rules.CFG");
  EXPECT_EQ(f.entry.flags, vfs_flag_file);
  vfs_close(f);
}

TEST_F(HostFs, MountedFolderKeepsItsLetterCase) {
  ASSERT_TRUE(write_host_file(tmp.path + "Game Folder/Korvano.cfg", "cfg"));
  // The mount source is a host path and has to match the host's spelling; only paths below /game
  // are matched without regard to case.
  ASSERT_TRUE(vfs_mount(tmp.path + "Game Folder", "/game", "hostfs", false));
  EXPECT_EQ(vfs_slurp("/game/korvano.cfg"), "cfg");
}

TEST_F(HostFs, PathsThatWouldLeaveTheFolderAreRefused) {
  ASSERT_TRUE(write_host_file(tmp.path + "secret.txt", "secret"));
  ASSERT_TRUE(write_host_file(tmp.path + "inner/ok.txt", "ok"));
  ASSERT_TRUE(write_host_file(tmp.path + "inner/sub/deep.txt", "deep"));
  ASSERT_TRUE(vfs_mount(tmp.path + "inner", "/in", "hostfs", false));
  // Dot components are refused even where the result would stay inside, as in /in/./ok.txt. The
  // explicit length 13 keeps the embedded NUL (10 + 1 + 2 characters); a path cut there would name
  // the existing ok.txt. The name of 256 characters is one longer than the longest that the
  // listing test below uses.
  const std::string refused[] = {
      "/in/../secret.txt",   "/in/sub/../../secret.txt", "/in/./ok.txt",
      "/in/sub/..",          std::string("/in/ok.txt\0.x", 13), "/in/" + std::string(256, 'n'),
      "/in/" + std::string(4100, 'a'),
  };
  for (const std::string& p : refused) {
    vfile f;
    EXPECT_EQ(vfs_open(f, p, vfs_mode_read), vfs_failed) << p.size();
    EXPECT_EQ(vfs_open(f, p, vfs_mode_create), vfs_failed) << p.size();
    EXPECT_FALSE(vfs_exists(p)) << p.size();
  }
  EXPECT_EQ(vfs_names("/in/../*", vfs_flag_file), "");
  // Create mode empties an existing file, so intact contents show that none of the refused opens
  // reached it.
  EXPECT_EQ(read_host_file(tmp.path + "secret.txt"), "secret");
  EXPECT_EQ(vfs_slurp("/in/sub//deep.txt"), "deep");  // doubled separators are harmless
}

TEST_F(HostFs, PathOverTheLengthLimitFailsInsteadOfOpeningACutOne) {
  std::string dir = tmp.path;
  std::string rel;
  // Each pass adds 201 characters, so the loop ends with at most 201 left below the limit, and
  // every single name stays short enough to be valid.
  while (dir.size() + 201 < plat_path_max) {  // folders whose full path nears the limit
    dir += std::string(200, 'd') + "/";
    rel += std::string(200, 'd') + "/";
  }
  ASSERT_TRUE(write_host_file(dir + "f", "short"));
  std::string fits = "/kvrruntime/" + rel + "f";
  EXPECT_EQ(vfs_slurp(fits), "short");
  // The full host path becomes one character longer than plat_path_max. With a limit of 4096 and a
  // dir of 3900, 196 x follow the f: 3900 + 1 + 196 = 4097. The last name has at most 202
  // characters, so it is the total length that fails.
  std::string over = fits + std::string(plat_path_max - dir.size(), 'x');
  vfile f;
  EXPECT_EQ(vfs_open(f, over, vfs_mode_create), vfs_failed);
  EXPECT_EQ(vfs_slurp(fits), "short");
}

TEST_F(HostFs, ReadWriteModesAndTheEnd) {
  ASSERT_TRUE(write_host_file(tmp.path + "f.bin", "0123456789"));
  vfile f;
  ASSERT_EQ(vfs_open(f, "/kvrruntime/f.bin", vfs_mode_read), vfs_ok);
  char buf[16] = {};
  EXPECT_EQ(vfs_read(f, buf, 4), 4);
  EXPECT_FALSE(vfs_eof(f));
  // A read past the end throws instead of returning fewer bytes, and the position stays where it
  // was.
  EXPECT_THROW(vfs_read(f, buf, 7), plat_io_error);  // only 6 left
  EXPECT_EQ(vfs_pos(f), 4);
  EXPECT_EQ(vfs_seek(f, 8), 1);
  EXPECT_EQ(vfs_read(f, buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "89");
  // The end is reported as soon as the last byte is read, without a further read that fails.
  EXPECT_TRUE(vfs_eof(f));
  EXPECT_THROW(vfs_seek(f, -1), plat_io_error);
  EXPECT_THROW(vfs_write(f, "x", 1), plat_io_error);  // opened for reading only
  vfs_close(f);
}

TEST_F(HostFs, CreateEmptiesAndReadWriteUpdates) {
  ASSERT_TRUE(write_host_file(tmp.path + "Save.kvs", "old contents"));
  vfile f;
  ASSERT_EQ(vfs_open(f, "/kvrruntime/save.kvs", vfs_mode_create), vfs_ok);
  EXPECT_EQ(vfs_size(f), 0u);
  EXPECT_EQ(vfs_write(f, "new", 3), 3);
  vfs_close(f);
  EXPECT_EQ(read_host_file(tmp.path + "Save.kvs"), "new");  // the existing file, not a twin
  ASSERT_EQ(vfs_open(f, "/kvrruntime/fresh.txt", vfs_mode_create), vfs_ok);
  vfs_close(f);
  EXPECT_TRUE(vfs_exists("/kvrruntime/fresh.txt"));
  ASSERT_EQ(vfs_open(f, "/kvrruntime/save.kvs", vfs_mode_read_write), vfs_ok);
  char c;
  EXPECT_EQ(vfs_read(f, &c, 1), 1);
  // The read took 'n', so the write starts at position 1: it replaces "ew" and adds '!' as a
  // fourth byte.
  EXPECT_EQ(vfs_write(f, "EW!", 3), 3);  // a write after a buffered read lands at the position
  EXPECT_EQ(vfs_seek(f, 0), 1);
  char back[4] = {};
  EXPECT_EQ(vfs_read(f, back, 4), 4);
  EXPECT_EQ(std::string(back, 4), "nEW!");
  vfs_close(f);
  // Read-write needs an existing file; only create mode makes a new one.
  EXPECT_EQ(vfs_open(f, "/kvrruntime/missing.txt", vfs_mode_read_write), vfs_failed);
  EXPECT_EQ(vfs_open(f, "/kvrruntime/save.kvs", 4), vfs_failed);
  // Writing a file inside is what creates the folder, which then must not open as a file.
  ASSERT_TRUE(write_host_file(tmp.path + "folder/x", ""));
  EXPECT_EQ(vfs_open(f, "/kvrruntime/folder", vfs_mode_read), vfs_failed);
}

TEST_F(HostFs, SmallReadsAfterSeeksMatchTheFile) {
  std::string data(100000, '\0');
  // The fixed seed makes the data, offsets and counts the same in each run.
  random_seed(7);
  for (char& c : data) c = static_cast<char>(random_u32());
  ASSERT_TRUE(write_host_file(tmp.path + "big.bin", data));
  vfile f;
  ASSERT_EQ(vfs_open(f, "/kvrruntime/big.bin", vfs_mode_read), vfs_ok);
  for (int i = 0; i < 2000; ++i) {
    // One read in 50 is large, the others take 1 to 40 bytes, so small reads also follow large
    // ones.
    int32_t count = i % 50 == 0 ? 20000 : random_below(40) + 1;
    // Keeps at + count within the file, since a read past the end would throw: with a count of
    // 20000, at stays below 80000.
    int32_t at = random_below(static_cast<int32_t>(data.size()) - count);
    std::string got(static_cast<size_t>(count), '\0');
    ASSERT_EQ(vfs_seek(f, at), 1);
    ASSERT_EQ(vfs_read(f, got.data(), count), count);
    ASSERT_EQ(got, data.substr(static_cast<size_t>(at), static_cast<size_t>(count))) << at << " " << count;
  }
  vfs_close(f);
}

TEST_F(HostFs, ListingIsSortedAndCarriesSizesAndTimes) {
  // Each file holds its own name, so m.txt has 5 bytes.
  for (const char* n : {"m.txt", "B.txt", "a.txt", "z"}) ASSERT_TRUE(write_host_file(tmp.path + "l/" + n, n));
  ASSERT_TRUE(write_host_file(tmp.path + "l/" + std::string(255, 'q'), ""));
  // The order goes by character code, capitals before small letters, and the parent entry comes
  // last.
  EXPECT_EQ(vfs_names("/kvrruntime/l/*", vfs_kinds_all), "B.txt a.txt m.txt " + std::string(255, 'q') + " z ..");
  auto l = vfs_list("/kvrruntime/l/m*", vfs_kinds_all);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].size, 5u);
  vfile f;
  ASSERT_EQ(vfs_open(f, "/kvrruntime/l/a.txt", vfs_mode_read), vfs_ok);
  tm lt{};
  time_t now = time(nullptr);
  localtime_r(&now, &lt);
  // vfs_time gives local time as seconds, so the offset from UTC is added: at one hour east, now +
  // 3600. The tolerance of 120 seconds allows for a slow run.
  int64_t local_now = static_cast<int64_t>(now) + lt.tm_gmtoff;
  EXPECT_NEAR(static_cast<double>(vfs_time(f)), static_cast<double>(local_now), 120.0);
  vfs_close(f);
}

// A memo lists each folder once, with sizes, as long as it lives: what the
// host folder gains meanwhile shows only once the memo is gone.
TEST_F(HostFs, ListingMemoGivesEachFolderItsFirstListing) {
  ASSERT_TRUE(write_host_file(tmp.path + "a/one.txt", "1"));
  ASSERT_TRUE(write_host_file(tmp.path + "b/two.txt", "22"));
  {
    const hostfs_listing_memo memo;
    EXPECT_EQ(vfs_names("/kvrruntime/a/*", vfs_flag_file), "one.txt");
    ASSERT_TRUE(write_host_file(tmp.path + "a/three.txt", "333"));
    EXPECT_EQ(vfs_names("/kvrruntime/a/*", vfs_flag_file), "one.txt");
    // The pattern is applied to the remembered listing, so three.txt is missing although it
    // matches and exists.
    EXPECT_EQ(vfs_names("/kvrruntime/a/t*", vfs_flag_file), "");
    const avdirtyp b = vfs_list("/kvrruntime/b/*", vfs_flag_file);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].name, "two.txt");
    EXPECT_EQ(b[0].size, 2u);
  }
  EXPECT_EQ(vfs_names("/kvrruntime/a/*", vfs_flag_file), "one.txt three.txt");
}

// Opening a FIFO would wait for a writer; a device is no data file. Both are
// refused at once, so a FIFO named like an archive cannot hang a mount pass.
TEST_F(HostFs, SpecialFilesDoNotOpen) {
  ASSERT_EQ(mkfifo((tmp.path + "pipe.vmo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", tmp.path + "null.cfg");
  // A valid archive beside the FIFO shows that the mount pass goes on after a refusal.
  ASSERT_TRUE(write_host_file(tmp.path + "good.vmo", vemo_pack(vemo_tree(), 16, "")));
  vfile f;
  for (int mode : {vfs_mode_read, vfs_mode_create, vfs_mode_read_write}) {
    EXPECT_EQ(vfs_open(f, "/kvrruntime/pipe.vmo", mode), vfs_failed) << mode;
    EXPECT_EQ(vfs_open(f, "/kvrruntime/null.cfg", mode), vfs_failed) << mode;
  }
  vfs_skipped_list skipped;
  vfs_mount_files("/kvrruntime", "/kvrruntime/", ".vmo", "", "vemo", false, &skipped);
  EXPECT_TRUE(vfs_exists("/kvrruntime/good/"));
  // null.cfg lacks the .vmo ending, so the pass does not try it and the FIFO is the one entry.
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].path, "/kvrruntime/pipe.vmo");
}

TEST_F(HostFs, StatAndMkdir) {
  ASSERT_TRUE(write_host_file(tmp.path + "Sub/file.txt", "x"));
  EXPECT_TRUE(vfs_exists("/kvrruntime/sub"));
  EXPECT_TRUE(vfs_exists("/kvrruntime/sub/"));
  EXPECT_TRUE(vfs_exists("/kvrruntime/sub/file.txt"));
  // A trailing slash asks for a folder, so a file does not match.
  EXPECT_FALSE(vfs_exists("/kvrruntime/sub/file.txt/"));
  pmptyp m;
  std::string r;
  // x need not exist: the call serves to get the mount, whose handle mkdir takes together with a
  // path relative to the mounted folder.
  ASSERT_TRUE(vfs_resolve_locked("/kvrruntime/x", m, r));
  EXPECT_TRUE(fs_hostfs.mkdir(m->handle, "sub/new"));
  EXPECT_TRUE(vfs_exists("/kvrruntime/Sub/New"));
  EXPECT_FALSE(fs_hostfs.mkdir(m->handle, "sub/new"));  // exists
  EXPECT_FALSE(fs_hostfs.mkdir(m->handle, "sub/../escape"));
  // Only the last component is created; a missing parent is a failure.
  EXPECT_FALSE(fs_hostfs.mkdir(m->handle, "no/such/parent"));
}

// Links are followed for reading only: a write never lands outside the
// mounted folder through a link, whether the link is the file itself or a
// folder on the way, and neither does a new folder. A link that stays
// inside takes writes.
TEST_F(HostFs, WritesNeverFollowALinkOutOfTheFolder) {
  namespace fs = std::filesystem;
  temp_dir outside;
  ASSERT_TRUE(write_host_file(outside.path + "target.cfg", "outside"));
  ASSERT_TRUE(write_host_file(tmp.path + "inner/kept.cfg", "inner"));
  fs::create_symlink(outside.path + "target.cfg", tmp.path + "file.cfg");
  fs::create_directory_symlink(outside.path, tmp.path + "away");
  // The capital makes the lookup of "near" match without regard to case before the link is
  // followed.
  fs::create_directory_symlink(tmp.path + "inner", tmp.path + "Near");
  EXPECT_EQ(vfs_slurp("/kvrruntime/file.cfg"), "outside");
  EXPECT_EQ(vfs_slurp("/kvrruntime/away/target.cfg"), "outside");
  vfile f;
  // The link itself, an existing file behind a linked folder, and a new name there, which has no
  // target of its own to check.
  for (const char* path : {"/kvrruntime/file.cfg", "/kvrruntime/away/target.cfg", "/kvrruntime/away/new.cfg"})
    for (int mode : {vfs_mode_create, vfs_mode_read_write}) EXPECT_EQ(vfs_open(f, path, mode), vfs_failed) << path;
  pmptyp m;
  std::string r;
  ASSERT_TRUE(vfs_resolve_locked("/kvrruntime/x", m, r));
  EXPECT_FALSE(fs_hostfs.mkdir(m->handle, "away/sub"));
  EXPECT_EQ(read_host_file(outside.path + "target.cfg"), "outside");
  // Only target.cfg is there, so neither the opens nor mkdir left anything behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside.path), fs::directory_iterator()), 1);
  EXPECT_FALSE(hostfs_path_stays_inside("/kvrruntime/away/new.cfg"));
  EXPECT_TRUE(hostfs_path_stays_inside("/kvrruntime/near/kept.cfg"));
  // Components that do not exist yet cannot lead out, so the answer is true.
  EXPECT_TRUE(hostfs_path_stays_inside("/kvrruntime/missing/new/file.cfg"));
  ASSERT_EQ(vfs_open(f, "/kvrruntime/near/new.cfg", vfs_mode_create), vfs_ok);
  vfs_close(f);
  EXPECT_TRUE(fs::exists(tmp.path + "inner/new.cfg"));
}
