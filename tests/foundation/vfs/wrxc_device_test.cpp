/*
 * Checks a device that presents one world file as a read-only folder of five files. Each test
 * builds a world in memory, writes its bytes to the scratch folder, mounts that file by its path
 * in the file system, and compares what comes back with the parts it started from. The source is
 * opened through the host mount, so the fixture's SetUp has to run before the device is registered
 * and used. The contents are patterned so that swapped rows, tiles or sections show up as
 * differences.
 */
#include "foundation/vfs/wrxc_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/foundation/vfs/archive_test_bytes.h"
#include "tests/foundation/vfs/vfs_fixture.h"

namespace {

struct WrxcTest : VfsTest {
  void SetUp() override {
    VfsTest::SetUp();
    ASSERT_TRUE(vfs_register_device(fs_wrxc, false));
  }
};

// The parts of a world file, filled with patterns that tell them apart.
struct world {
  // Width and height in cells, and the number of tiles, each stored as 16 bits in the file.
  uint16_t w, h, t;
  std::string minimap, grid, tiles, palette, pass;
};

world make_world(uint16_t w, uint16_t h, uint16_t t) {
  world wd{w, h, t, {}, {}, {}, {}, {}};
  for (uint32_t i = 0; i < uint32_t(w) * h; i++) {
    // The row number i / w is added so that a row depends on its place as well as on its columns.
    wd.minimap += char((i * 7 + i / w) & 0xFF);
    // Each cell stays below t and so names a tile that exists; the inner test avoids a remainder
    // by zero when there are no tiles.
    wd.grid += le16s((i * 13) % (t ? t : 1));
  }
  // 4096 is a multiple of 256, so i alone would make the tiles identical. The added 31 per tile
  // makes them start at 0, 31, 62 and so on.
  for (uint32_t i = 0; i < 4096u * t; i++) wd.tiles += char((i / 4096 * 31 + i) & 0xFF);
  for (int i = 0; i < 768; i++) wd.palette += char((i * 5) & 0xFF);
  for (uint32_t i = 0; i < t; i++) wd.pass += char(i % 4);
  return wd;
}

std::string world_file(const world& wd, const std::string& head = std::string("WRL\x01\x00", 5)) {
  // The order is the file's layout: 9 bytes of head and sizes, w*h minimap bytes, w*h 16-bit
  // cells, the tile count, 4096 bytes per tile, 768 palette bytes and one pass byte per tile. A
  // world of 4 by 3 with 2 tiles takes 9 + 12 + 24 + 2 + 8192 + 768 + 2 = 9009 bytes.
  return head + le16s(wd.w) + le16s(wd.h) + wd.minimap + wd.grid + le16s(wd.t) + wd.tiles + wd.palette +
         wd.pass;
}

TEST_F(WrxcTest, AWorldShowsTheFilesOfAMapFolder) {
  const world wd = make_world(112, 112, 3);
  ASSERT_TRUE(write_host_file(tmp.path + "green.wrl", world_file(wd)));
  ASSERT_TRUE(vfs_mount("/kvrruntime/green.wrl", "/kvrruntime/maps/green", "wrxc", false));
  const std::string cfg =
      "sizex=112\r\nsizey=112\r\nmap=map.dat\r\nblocks=blocks.dat\r\npassage=pass.dat\r\nminimap=minimap."
      "bmp\r\n";
  std::string listed;
  for (const vdirtyp& e : vfs_list("/kvrruntime/maps/green/*", vfs_flag_file))
    listed += e.name + ":" + std::to_string(e.size) + " ";
  // Sizes are known before a file is opened: 112 * 112 * 2 = 25088 for the grid, 3 * 4096 = 12288
  // for the tiles, and 1078 + 112 * 112 = 13622 for the bitmap, whose rows need no padding at this
  // width.
  EXPECT_EQ(listed, "map.cfg:" + std::to_string(cfg.size()) +
                        " map.dat:25088 pass.dat:3 blocks.dat:12288 minimap.bmp:13622 ");
  // The device shows the same five files for a folder below its mount that the world does not
  // contain.
  EXPECT_EQ(vfs_names("/kvrruntime/maps/green/some/folder/*", vfs_flag_file),
            "map.cfg map.dat pass.dat blocks.dat minimap.bmp");

  EXPECT_EQ(vfs_slurp("/kvrruntime/maps/green/map.cfg"), cfg);
  EXPECT_TRUE(vfs_slurp("/kvrruntime/maps/green/map.dat") == wd.grid);
  EXPECT_EQ(vfs_slurp("/kvrruntime/maps/green/pass.dat"), wd.pass);
  EXPECT_TRUE(vfs_slurp("/kvrruntime/maps/green/blocks.dat") == wd.tiles);
  EXPECT_EQ(vfs_slurp("/kvrruntime/maps/green/minimap.bmp").size(), 13622u);

  EXPECT_TRUE(vfs_exists("/kvrruntime/maps/green/minimap.bmp"));
  EXPECT_FALSE(vfs_exists("/kvrruntime/maps/green/tiles.dat"));
  vfile f;
  EXPECT_EQ(vfs_open(f, "/kvrruntime/maps/green/map.cfg", vfs_mode_create), vfs_read_only);
  EXPECT_EQ(vfs_open(f, "/kvrruntime/maps/green/tiles.dat", vfs_mode_read), vfs_failed);
  ASSERT_EQ(vfs_open(f, "/kvrruntime/maps/green/pass.dat", vfs_mode_read), vfs_ok);
  EXPECT_EQ(f.entry.name, "pass.dat");
  EXPECT_EQ(f.entry.flags, vfs_flag_file);
  // The refused seek leaves the position at 0, as the reads below show by starting with the first
  // byte.
  EXPECT_EQ(vfs_seek(f, 1), 0);  // the device does not seek
  char buf[8] = {'x', 'x', 'x', 'x'};
  // The file has 3 bytes, and a read that asks for more than is left is refused whole: 4 fails at
  // position 0, and 2 fails once 2 have been read. The position stays put each time.
  EXPECT_EQ(vfs_read(f, buf, 4), 0);  // past the end: nothing copied
  EXPECT_EQ(buf[0], 'x');
  EXPECT_FALSE(vfs_eof(f));
  EXPECT_EQ(vfs_read(f, buf, 2), 2);
  EXPECT_EQ(vfs_read(f, buf + 2, 2), 0);
  EXPECT_EQ(vfs_read(f, buf + 2, 1), 1);
  EXPECT_TRUE(vfs_eof(f));
  EXPECT_EQ(std::string(buf, 3), wd.pass);
  vfs_close(f);
}

TEST_F(WrxcTest, MinimapIsAnEightBitBitmapOfTheWorld) {
  const world wd = make_world(30, 5, 1);
  ASSERT_TRUE(write_host_file(tmp.path + "small.wrl", world_file(wd)));
  ASSERT_TRUE(vfs_mount("/kvrruntime/small.wrl", "/kvrruntime/small", "wrxc", false));
  const std::string bmp = vfs_slurp("/kvrruntime/small/minimap.bmp");
  // Rows are padded to a multiple of 4, so 30 pixels take 32 bytes; 1078 is the 54-byte head plus
  // 256 colours of 4 bytes.
  ASSERT_EQ(bmp.size(), 1078u + 5 * 32);
  // The size field holds 5174 whatever the real length, which is 1238 here.
  const std::string head = "BM" + le32s(5174) + le32s(0) + le32s(1078) + le32s(40) + le32s(30) + le32s(5) +
                           le16s(1) + le16s(8) + le32s(0) + le32s(5 * 32) + le32s(0) + le32s(0) + le32s(0) +
                           le32s(0);
  EXPECT_EQ(bmp.substr(0, 54), head);
  // 5174 is 0x1436, stored low byte first, so the byte at offset 3 is 0x14.
  EXPECT_EQ(uint8_t(bmp[3]), 0x14);  // what tells it from a PCX picture
  for (int i = 0; i < 256; i++) {
    // The world stores a colour as red, green, blue; the bitmap wants blue, green, red and a zero.
    const std::string want = {wd.palette[3 * i + 2], wd.palette[3 * i + 1], wd.palette[3 * i], '\0'};
    ASSERT_EQ(bmp.substr(54 + 4 * i, 4), want) << "colour " << i;
  }
  for (int y = 0; y < 5; y++) {
    // Bitmap rows run from the bottom up, so world row 0 is the last one, at 1078 + 32 * 4 = 1206.
    const std::string row = bmp.substr(1078 + 32 * (4 - y), 32);
    EXPECT_EQ(row, wd.minimap.substr(30 * y, 30) + std::string(2, '\0')) << "row " << y;
  }

  // An independent reader agrees (its file-size check aside, which the
  // fixed size field does not meet).
  ASSERT_TRUE(write_host_file(tmp.path + "minimap.bmp", bmp));
  const std::string script =
      "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + tmp.path +
      "minimap.bmp'); import sys; sys.stdout.buffer.write(bytes([im.width, im.height]) + im.mode.encode() + "
      "im.tobytes())\" > '" +
      tmp.path + "pillow.out'";
  // Needs Python with Pillow on the machine; without it the command returns non-zero and the test
  // stops here.
  ASSERT_EQ(std::system(script.c_str()), 0) << "Pillow for /usr/bin/python3 (python3-pil)";
  // The reader undoes the row order and the padding, so its pixels equal the world's minimap
  // directly. Width and height go out as one byte each, which limits this check to worlds of at
  // most 255 by 255.
  const std::string expected = std::string(1, char(30)) + char(5) + "P" + wd.minimap;
  EXPECT_EQ(read_host_file(tmp.path + "pillow.out"), expected);
}

TEST_F(WrxcTest, HeadsAndSizesAreCheckedAtMount) {
  const world wd = make_world(4, 3, 2);
  const std::string good = world_file(wd);
  struct head_case {
    const char* name;
    std::string bytes;
    bool mounts;
  };
  // The world has 9009 bytes, so cutting 800 removes the pass and palette sections and the last 30
  // bytes of the tiles. Missing bytes refuse the mount, surplus bytes do not.
  const head_case cases[] = {
      {"wrl", good, true},
      {"dmo", world_file(wd, std::string("DMO\x01\x00", 5)), true},
      {"wrx", world_file(wd, std::string("WRX\x01\x00", 5)), true},
      {"wrx version 0", world_file(wd, std::string("WRX\x00\x00", 5)), false},
      {"wrl version 2", world_file(wd, std::string("WRL\x02\x00", 5)), false},
      {"byte 4 set", world_file(wd, std::string("WRL\x01\x01", 5)), false},
      {"other magic", world_file(wd, std::string("XYZ\x01\x00", 5)), false},
      {"head only", good.substr(0, 9), false},
      {"cut in the tiles", good.substr(0, good.size() - 800), false},
      {"one byte short", good.substr(0, good.size() - 1), false},
      {"longer than its layout", good + "trailing", true},
  };
  int n = 0;
  for (const head_case& c : cases) {
    // The file takes the number before n++ raises it in the next declarator, so file and mount
    // point share it and no case meets the mount point of another.
    const std::string file = "w" + std::to_string(n) + ".wrl", mount = "/kvrruntime/w" + std::to_string(n++);
    ASSERT_TRUE(write_host_file(tmp.path + file, c.bytes));
    EXPECT_EQ(vfs_mount("/kvrruntime/" + file, mount, "wrxc", false), c.mounts) << c.name;
    // After a refused mount the pattern falls to the host folder, which has nothing of that name;
    // the file filter removes the ".." that the core adds.
    EXPECT_EQ(vfs_names(mount + "/*", vfs_flag_file),
              c.mounts ? "map.cfg map.dat pass.dat blocks.dat minimap.bmp" : "")
        << c.name;
  }
  EXPECT_FALSE(vfs_mount("/kvrruntime/none.wrl", "/kvrruntime/none", "wrxc", false));
}

TEST_F(WrxcTest, FilesAreMadeOnceAndKeptUntilUnmount) {
  world wd = make_world(96, 96, 1);  // a grid too large for the host file's read-ahead
  ASSERT_TRUE(write_host_file(tmp.path + "keep.wrl", world_file(wd)));
  ASSERT_TRUE(vfs_mount("/kvrruntime/keep.wrl", "/kvrruntime/keep", "wrxc", false));
  // This first open makes map.dat and puts it in the device's keeping; the rewrite below must not
  // reach it.
  const std::string grid = vfs_slurp("/kvrruntime/keep/map.dat");
  EXPECT_EQ(grid, wd.grid);
  // Rewrite the world in place: a second open still shows what the first read.
  for (char& c : wd.grid) c = '\x7F';
  ASSERT_TRUE(write_host_file(tmp.path + "keep.wrl", world_file(wd)));
  EXPECT_EQ(vfs_slurp("/kvrruntime/keep/map.dat"), grid);
  // The rewrite altered only grid bytes and kept the length, so the tiles are still found at the
  // place worked out at mount time.
  EXPECT_EQ(vfs_slurp("/kvrruntime/keep/blocks.dat"), wd.tiles);  // first opened now, read now
}

}  // namespace
