/*
 * Exercises the mount table, path resolution, link following, listings and find cursors of the
 * file system, with a scripted device beside the fixture's host folder. A test sets the fake_
 * globals and calls a vfs_ function; the core picks a mount, passes the rest of the path to a fake
 * callback, and the callback notes it in last_path and answers from the globals. The callbacks are
 * plain functions without access to the test object, which is why this state sits at namespace
 * scope and SetUp resets the scripted part before each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "vfs_fixture.h"

namespace {

// A scripted device: its folder listing, and an optional link that the
// remainder fake_link_at ("*": every one) reports.
avdirtyp fake_entries;
std::string fake_link;  // empty: no link
std::string fake_link_at = "*";
// Remainder handed to the latest list, stat or open call. SetUp leaves it alone, so check it only
// after such a call in the same test.
std::string last_path;

bool links(const std::string& path) { return !fake_link.empty() && (fake_link_at == "*" || fake_link_at == path); }

// Op 0 starts a listing and is the only step scripted here; later steps go to the shared protocol
// helper. A link is reported before state is set, so the caller gets no listing to walk or close.
int32_t fake_list(vfs_handle, int32_t op, const std::string& path, findrec*& state, uint8_t* buf, int32_t size) {
  if (op != 0) return vfs_list_protocol(op, state, buf, size);
  last_path = path;
  if (links(path)) return vfs_is_link;
  state = vfs_listing_state(fake_entries);
  return vfs_ok;
}
int32_t fake_readlink(vfs_handle, const std::string&, char* buf, int32_t size) {
  // The equal case is refused too, since the closing zero needs a byte: a target of 2000
  // characters takes a buffer of 2001.
  if (static_cast<int32_t>(fake_link.size()) >= size) return vfs_too_long;
  std::copy(fake_link.begin(), fake_link.end(), buf);
  buf[fake_link.size()] = 0;
  return vfs_ok;
}
// Never reports success, so a path on this device exists for the core only through a link target
// or as a mount point.
int32_t fake_stat(vfs_handle, const std::string& path) {
  last_path = path;
  return links(path) ? vfs_is_link : vfs_failed;
}
int32_t fake_open(vfs_handle, const std::string& path, int32_t, vdirtyp&, vfs_handle&) {
  last_path = path;
  return links(path) ? vfs_is_link : vfs_failed;
}
// Gives the three outcomes a mount can have: 1 for accepted, 0 for the source "refuse", and an
// exception for "throw".
int32_t fake_mount(const std::string& source, vfs_handle&) {
  if (source == "throw") throw std::runtime_error("refused");
  return source != "refuse";
}

fstyp fake_device() {
  fstyp d;
  d.name = "fake";
  d.list = fake_list;
  d.readlink = fake_readlink;
  d.stat = fake_stat;
  d.open = fake_open;
  d.mount = fake_mount;
  return d;
}

struct VfsCore : VfsTest {
  void SetUp() override {
    VfsTest::SetUp();
    fake_entries.clear();
    fake_link.clear();
    fake_link_at = "*";
    // A second registration of one name in a table is refused, so this relies on the preceding
    // test's TearDown having run vfs_shutdown.
    ASSERT_TRUE(vfs_register_device(fake_device(), false));
  }
};

}  // namespace

TEST_F(VfsCore, OpenStatusCodes) {
  ASSERT_TRUE(write_host_file(tmp.path + "korvano.cfg", "abc"));
  vfile f;
  EXPECT_EQ(vfs_open(f, "", 1), vfs_bad_path);
  EXPECT_EQ(vfs_open(f, "/", 1), vfs_bad_path);
  EXPECT_EQ(vfs_open(f, "//", 1), vfs_bad_path);
  EXPECT_EQ(vfs_open(f, "/nothing/here", 1), vfs_failed);  // the empty device covers it
  EXPECT_FALSE(f.is_open);
  EXPECT_EQ(vfs_size(f), 0u);
  ASSERT_EQ(vfs_open(f, "/KVRRUNTIME/Korvano.CFG", 1), vfs_ok);  // letter case of the path never counts
  EXPECT_EQ(f.dir, "/kvrruntime/");
  EXPECT_EQ(f.name, "korvano.cfg");
  EXPECT_EQ(vfs_size(f), 3u);
  char buf[4] = {};
  // Zero and negative sizes move nothing and leave the position at 0, so the three-byte read below
  // still gets the whole file.
  EXPECT_EQ(vfs_read(f, buf, 0), 0);
  EXPECT_EQ(vfs_read(f, buf, -1), 0);
  EXPECT_EQ(vfs_pos(f), 0);
  EXPECT_EQ(vfs_read(f, buf, 3), 3);
  EXPECT_EQ(vfs_pos(f), 3);
  EXPECT_TRUE(vfs_eof(f));
  // A closed vfile stays usable as an argument: reads and seeks give 0 and vfs_eof is true, so a
  // loop that reads until the end also stops on it.
  vfs_close(f);
  EXPECT_FALSE(f.is_open);
  EXPECT_EQ(f.magic, vfile_magic);
  EXPECT_EQ(vfs_read(f, buf, 1), 0);
  EXPECT_TRUE(vfs_eof(f));
  EXPECT_EQ(vfs_seek(f, 0), 0);
}

TEST_F(VfsCore, WithoutAnyMountNothingResolves) {
  // TearDown calls vfs_shutdown once more, so it has to cope with tables that are already empty.
  vfs_shutdown();
  vfile f;
  // No mount covers the path, hence vfs_not_found; vfs_failed is what a covering device answers,
  // as in OpenStatusCodes.
  EXPECT_EQ(vfs_open(f, "/kvrruntime/x", 1), vfs_not_found);
  EXPECT_TRUE(vfs_list("/*", vfs_kinds_all).empty());
  EXPECT_FALSE(vfs_exists("/kvrruntime"));
  EXPECT_TRUE(vfs_exists("/"));
}

TEST_F(VfsCore, ExistenceOfRootMountsAndUncoveredPaths) {
  EXPECT_TRUE(vfs_exists("/"));
  EXPECT_FALSE(vfs_exists(""));
  EXPECT_FALSE(vfs_exists("//"));
  EXPECT_TRUE(vfs_exists("/kvrruntime"));
  EXPECT_TRUE(vfs_exists("/kvrruntime/"));
  EXPECT_TRUE(vfs_exists("/no/such/thing"));  // the empty device answers for it
  // The host folder's mount is deeper than "/", so its answer stands and the empty device is not
  // asked.
  EXPECT_FALSE(vfs_exists("/kvrruntime/missing.cfg"));
}

TEST_F(VfsCore, DeepestMountWinsAndMountPointWithoutSlashResolves) {
  ASSERT_TRUE(vfs_mount("x", "/kvrruntime/inner", "fake", false));
  vfile f;
  // Three mounts cover this path: "/", "/kvrruntime/" and "/kvrruntime/inner/". The longest takes
  // it, which leaves "a/b.txt".
  EXPECT_EQ(vfs_open(f, "/kvrruntime/inner/a/b.txt", 1), vfs_failed);
  EXPECT_EQ(last_path, "a/b.txt");
  // Read as a plain name this would be "inner" in the host folder; the mount point wins and its
  // device sees an empty remainder.
  EXPECT_EQ(vfs_open(f, "/kvrruntime/inner", 1), vfs_failed);
  EXPECT_EQ(last_path, "");
  // With no link set fake_stat refuses everything, so the yes comes from the mount point itself.
  EXPECT_TRUE(vfs_exists("/kvrruntime/inner"));
}

TEST_F(VfsCore, RootListingShowsDotsAndMountPoints) {
  auto l = vfs_list("/*", vfs_kinds_all);
  // The empty device supplies both dots, and the two mount points below the root follow them.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].name, ".");
  EXPECT_EQ(l[1].name, "..");  // the core adds no second one
  EXPECT_EQ(l[2].name, "kvrruntime");
  EXPECT_EQ(l[2].flags, vfs_flag_mount);
  EXPECT_EQ(l[3].name, "sys");
  EXPECT_EQ(vfs_names("/*", vfs_flag_file), "");
  EXPECT_EQ(vfs_names("/k*", vfs_kinds_named), "kvrruntime");
}

TEST_F(VfsCore, ListingAddsDotDotAndFiltersByKinds) {
  ASSERT_TRUE(write_host_file(tmp.path + "a.cfg", "1"));
  ASSERT_TRUE(write_host_file(tmp.path + "b.txt", "22"));
  ASSERT_TRUE(write_host_file(tmp.path + "sub/c.cfg", ""));
  EXPECT_EQ(vfs_names("/kvrruntime/*", vfs_kinds_all), "a.cfg b.txt sub ..");
  EXPECT_EQ(vfs_names("/kvrruntime/*", vfs_flag_file), "a.cfg b.txt");
  EXPECT_EQ(vfs_names("/kvrruntime/*.CFG", vfs_kinds_all), "a.cfg");
  // The added ".." has to pass the mask as well, and "*.none" does not match it.
  EXPECT_TRUE(vfs_list("/kvrruntime/*.none", vfs_kinds_all).empty());
  EXPECT_EQ(vfs_names("/kvrruntime/nowhere/*", vfs_kinds_all), "..");  // resolves, so it gets its ".."
  auto l = vfs_list("/kvrruntime/b*", vfs_kinds_all);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].size, 2u);
  EXPECT_EQ(l[0].flags, vfs_flag_file);
  EXPECT_EQ(l[0].time, 0u);
}

TEST_F(VfsCore, LinkCyclesEndInListingsOpensAndTests) {
  ASSERT_TRUE(vfs_mount("x", "/loop", "fake", false));
  ASSERT_TRUE(vfs_mount("x", "/loop/child", "fake", false));
  // Each path on both mounts now links to /loop/, so following the link arrives at another link
  // without end unless the core stops.
  fake_link = "/loop/";
  auto l = vfs_list("/loop/*", vfs_kinds_all);
  ASSERT_EQ(l.size(), 1u);  // only the first folder's child mount points
  EXPECT_EQ(l[0].name, "child");
  vfile f;
  EXPECT_EQ(vfs_open(f, "/loop/x", 1), vfs_failed);
  // The shortest cycle: a path that names itself as its target.
  fake_link = "/loop/x";
  EXPECT_FALSE(vfs_exists("/loop/x"));
  // Longer than the buffer the core offers, so fake_readlink refuses it and the open passes that
  // status on.
  fake_link = std::string(2000, 'a');
  EXPECT_EQ(vfs_open(f, "/loop/x", 1), vfs_too_long);
  fake_link = "relative/";
  // The file filter drops dots and mount points, so an empty result means no file was reached.
  EXPECT_TRUE(vfs_list("/loop/*", vfs_flag_file).empty());
  // Beside /loop/x the target becomes /loop/relative/, which lies on the same device and is a link
  // again.
  EXPECT_FALSE(vfs_exists("/loop/x"));
}

TEST_F(VfsCore, LinkTargetsResolveFromRootOrBesideThePath) {
  ASSERT_TRUE(write_host_file(tmp.path + "real/data.txt", "payload"));
  ASSERT_TRUE(write_host_file(tmp.path + "near.txt", "beside"));
  ASSERT_TRUE(vfs_mount("x", "/kvrruntime/link", "fake", false));
  // An absolute target replaces the whole path, mount and remainder included, so "any" need not
  // exist.
  fake_link = "/kvrruntime/real/data.txt";
  EXPECT_EQ(vfs_slurp("/kvrruntime/link/any"), "payload");
  EXPECT_TRUE(vfs_exists("/kvrruntime/link/any"));
  fake_link_at = "";  // the mount point itself links: relative targets hang below its parent
  // Resolves to /kvrruntime/near.txt: the parent of /kvrruntime/link plus the target.
  fake_link = "near.txt";
  EXPECT_EQ(vfs_slurp("/kvrruntime/link"), "beside");
  fake_link = "../near.txt";  // would leave the host folder
  EXPECT_EQ(vfs_slurp("/kvrruntime/link"), "<open 9999>");
  fake_link_at = "*";
  fake_link = "/kvrruntime/real/";
  EXPECT_EQ(vfs_names("/kvrruntime/link/*", vfs_flag_file), "data.txt");
}

TEST_F(VfsCore, ListingSkipsOnlyTheEntryThatDoesNotFit) {
  ASSERT_TRUE(vfs_mount("x", "/wide", "fake", false));
  fake_entries = {vdirtyp{"a", vfs_flag_file, 1, 0, {}}, vdirtyp{std::string(300, 'n'), vfs_flag_file, 2, 0, {}},
                  vdirtyp{std::string(255, 'm'), vfs_flag_file, 3, 0, {}}, vdirtyp{"b", vfs_flag_file, 4, 0, {}}};
  // The name of 300 characters is left out while the one of 255 and the entry after it arrive, so
  // an oversized entry must not end the listing.
  auto l = vfs_list("/wide/*", vfs_flag_file);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].name, "a");
  EXPECT_EQ(l[1].name, std::string(255, 'm'));  // a full-length host name survives vfs_list
  EXPECT_EQ(l[2].name, "b");
}

TEST_F(VfsCore, FindCursor) {
  ASSERT_TRUE(write_host_file(tmp.path + "one.txt", "1"));
  findrec* f = vfs_find_first("/kvrruntime/*.txt", vfs_kinds_all);
  ASSERT_NE(f, nullptr);
  // The ".." does not match "*.txt", which leaves the one file.
  EXPECT_EQ(f->count, 1);
  uint8_t buf[64];
  // A record takes 11 bytes of head, the name and a closing zero, so 11 bytes cannot hold even an
  // empty name. The result is 0 for a refusal, 1 for an entry and 2 at the end.
  EXPECT_EQ(vfs_find_next(f, buf, 11), 0);
  EXPECT_EQ(vfs_find_next(nullptr, buf, 64), 0);
  EXPECT_EQ(vfs_find_next(f, buf, 12 + 6), 0);  // "one.txt" needs 12 + 7
  // The refusals above did not advance the cursor: the same entry comes out once 19 bytes are
  // offered.
  EXPECT_EQ(vfs_find_next(f, buf, 12 + 7), 1);
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(buf[3], 1);                             // size
  EXPECT_EQ(buf[7], 7);                             // name length
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf + 11)), "one.txt");  // with its zero
  EXPECT_EQ(vfs_find_next(f, buf, 64), 2);
  vfs_find_close(f);
  // No match gives no cursor, so there is nothing to close.
  EXPECT_EQ(vfs_find_first("/kvrruntime/*.none", vfs_kinds_all), nullptr);
}

TEST_F(VfsCore, RegistrationAndMountRefusals) {
  EXPECT_FALSE(vfs_register_device(fs_hostfs, false));  // same name, same table
  EXPECT_TRUE(vfs_register_device(fs_hostfs, true));    // the process-wide table is another
  EXPECT_FALSE(vfs_mount(tmp.path, "/kvrruntime/", "hostfs", false));  // in use
  EXPECT_FALSE(vfs_mount(tmp.path, "/other", "HostFS", false));        // names are exact
  EXPECT_FALSE(vfs_mount(tmp.path, "", "hostfs", false));
  EXPECT_FALSE(vfs_mount(tmp.path, " \t ", "hostfs", false));
  // A device that returns 0 and one that throws look alike to the caller: vfs_mount gives false
  // and lets no exception out.
  EXPECT_FALSE(vfs_mount("refuse", "/r", "fake", false));
  EXPECT_FALSE(vfs_mount("throw", "/r", "fake", false));
  EXPECT_FALSE(vfs_mount(tmp.path + "missing", "/r", "hostfs", false));
  // Source and mount point are both trimmed, and the mount point is lower-cased, so it is found as
  // /other/ below.
  EXPECT_TRUE(vfs_mount("  " + tmp.path + " ", " /Other ", "hostfs", false));
  EXPECT_TRUE(vfs_exists("/other/"));
  EXPECT_EQ(vfs_names("/o*", vfs_kinds_all), "other");
}

TEST_F(VfsCore, ThreadTablesAreSeparateUnlessProcessWide) {
  ASSERT_TRUE(write_host_file(tmp.path + "t.txt", "t"));
  ASSERT_TRUE(vfs_register_device(fs_hostfs, true));
  ASSERT_TRUE(vfs_mount(tmp.path, "/shared", "hostfs", true));
  // Each starts at the value the checks reject, so a thread that did not assign them would fail
  // the test.
  bool own = true, shared = false;
  std::thread other([&] {
    // The new thread's own table is empty, without even the empty device at "/", so only the
    // process-wide mount answers there.
    own = vfs_exists("/kvrruntime/t.txt");
    shared = vfs_exists("/shared/t.txt");
  });
  other.join();
  EXPECT_FALSE(own);
  EXPECT_TRUE(shared);
  EXPECT_FALSE(vfs_mount(tmp.path, "/shared", "hostfs", false));  // in use in the process-wide table
}
