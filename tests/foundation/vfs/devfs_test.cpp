/*
 * Registers two made-up drivers in the devfs tables and checks through the vfs calls that a driver
 * appears as a file under /dev. The path runs from a vfs call to devfs and from there to the drv_
 * functions, which receive the address of fill as their context. The counters are globals that are
 * not reset, so the expected values hold for one run of the test per process.
 */
#include <gtest/gtest.h>

#include "vfs_fixture.h"

namespace {

// A driver that counts: reads fill with its byte, seeks reach at most 100.
int closes = 0;
int hooks = 0;
// The mode comes back as the handle, so an open with mode 3 yields a non-null one.
vfs_handle drv_open(void*, int32_t mode) { return reinterpret_cast<vfs_handle>(static_cast<intptr_t>(mode)); }
// A non-zero result is the refusal; it leaves the vfile open, so the caller has to close again.
int32_t drv_close(void*, vfs_handle) { return ++closes == 1 ? 1 : 0; }  // refuses the first time
int32_t drv_read(void* ctx, vfs_handle, void* buf, int32_t count) {
  std::fill_n(static_cast<char*>(buf), count, *static_cast<char*>(ctx));
  return count;
}
int32_t drv_seek(void*, vfs_handle, int32_t p) { return std::min(p, 100); }
int32_t drv_eof(void*, vfs_handle) { return 0; }
void drv_hook(void*, vfs_handle) { ++hooks; }

// The drivers keep this address, not a copy, so it has to outlive them.
char fill = 'z';

void add_driver(const std::string& name, uint32_t valid) {
  auto d = std::make_unique<devfs_driver>();
  d->used = 1;
  d->valid = valid;
  d->name = name;
  d->device = 0;
  d->ops.context = &fill;
  d->ops.open = drv_open;
  d->ops.close = drv_close;
  d->ops.read = drv_read;
  d->ops.seek = drv_seek;
  d->ops.eof = drv_eof;
  d->ops.before_close = drv_hook;
  devfs_drivers.push_back(std::move(d));
}

struct DevFs : VfsTest {
  void SetUp() override {
    VfsTest::SetUp();
    devfs_devices.push_back(std::make_unique<devfs_device>(devfs_device{1, devfs_device_valid}));
    add_driver("tty", devfs_driver_valid);
    // Any mark other than devfs_driver_valid will do: the driver is then absent from listings,
    // does not exist and does not open.
    add_driver("bad", 0x12345678);
    ASSERT_TRUE(vfs_register_device(fs_devfs, false));
    ASSERT_TRUE(vfs_mount("dev", "/dev", "devfs", false));
  }
  void TearDown() override {
    // The base teardown runs first, while the drivers and the device are still in the tables.
    VfsTest::TearDown();
    devfs_drivers.clear();
    devfs_devices.clear();
  }
};

}  // namespace

TEST_F(DevFs, DriversAreFilesThatForwardToTheirOperations) {
  auto l = vfs_list("/dev/*", vfs_flag_driver);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].name, "tty");
  EXPECT_EQ(l[0].size, 4u);
  EXPECT_TRUE(vfs_exists("/dev/tty"));
  EXPECT_FALSE(vfs_exists("/dev/bad"));
  vfile f;
  EXPECT_EQ(vfs_open(f, "/dev/bad", 1), vfs_failed);
  ASSERT_EQ(vfs_open(f, "/dev/tty", 3), vfs_ok);
  char buf[3];
  EXPECT_EQ(vfs_read(f, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "zzz");
  EXPECT_EQ(vfs_write(f, buf, 3), 0);  // no write operation
  EXPECT_EQ(vfs_seek(f, 50), 1);
  // The driver reaches 100, not the 150 asked for, so the seek reports 0 and the position stays at
  // 50.
  EXPECT_EQ(vfs_seek(f, 150), 0);
  EXPECT_EQ(vfs_pos(f), 50);
  EXPECT_FALSE(vfs_eof(f));
  vfs_close(f);
  EXPECT_TRUE(f.is_open);  // the driver refused
  vfs_close(f);
  EXPECT_FALSE(f.is_open);
  // The hook runs at each close attempt, the refused one included.
  EXPECT_EQ(hooks, 2);
}
