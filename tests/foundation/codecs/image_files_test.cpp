// The registry and the file entry points over a host folder mounted in the
// virtual file system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/flc.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "support/test_support.h"

namespace {

using bytes = std::vector<uint8_t>;

int spy_probes = 0;
// Refuses every path, so a lookup has to go on to the other formats, and counts its calls so a
// test can tell whether probing took place.
bool spy_probe(const std::string&) {
  ++spy_probes;
  return false;
}

// Gives each test its own temporary folder, fresh mounts and newly registered formats. Virtual
// paths under /kvrruntime reach files in tmp, so a test can write a file on the host side and load
// it by its virtual name, or the other way round.
struct ImageFiles : ::testing::Test {
  temp_dir tmp;
  void SetUp() override {
    ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
    ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
    ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
    ASSERT_TRUE(vfs_mount(tmp.path, "/kvrruntime", "hostfs", false));
    // The counter is a global that outlives one test; without this reset the check for zero probes
    // would depend on test order.
    spy_probes = 0;
    register_image_format(spy_probe, spy_probe, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    png_init();
    pcx_init();
    bmp_init();
  }
  void TearDown() override {
    image_formats_release();
    vfs_shutdown();
  }
  // Copies a fixture into the mounted folder under a name without extension.
  std::string place(const std::string& fixture, const std::string& as) {
    bytes b = fixture_bytes(fixture);
    EXPECT_TRUE(write_host_file(tmp.path + as, std::string(b.begin(), b.end())));
    return "/kvrruntime/" + as;
  }
};

// Skips the 8 bytes that precede the pixels in a fixture of expected output, which must be at
// least that long.
bytes expected_pixels(const std::string& name) {
  bytes b = fixture_bytes(name);
  return bytes(b.begin() + 8, b.end());
}

TEST_F(ImageFiles, EachFormatLoadsThroughTheRegistry) {
  struct one {
    const char* fixture;
  } rgba_files[] = {{"png_rgba_pillow.png"}, {"png_pal4_pillow.png"}, {"bmp_24bit_magick.bmp"}};
  for (const one& f : rgba_files) {
    std::string path = place(f.fixture, "Picture");  // probes look at contents only
    int32_t w = 0, h = 0;
    crgba* px = nullptr;
    crgba* r = load_image_rgba_magenta(path, w, h, px, 0);
    ASSERT_NE(r, nullptr) << f.fixture;
    EXPECT_EQ(r, px);
    bytes want = expected_pixels(std::string(f.fixture) + ".bgra");
    ASSERT_EQ(want.size(), static_cast<size_t>(w * h) * 4);
    for (size_t i = 0; i < want.size() / 4; ++i) {
      // A file without alpha of its own gets it from its colour: black becomes 0 and the rest 255,
      // so (0, 0, 1) stays opaque. The expected bytes run blue, green, red, alpha, which puts red
      // at offset 2.
      bool black = want[4 * i] == 0 && want[4 * i + 1] == 0 && want[4 * i + 2] == 0;
      bool own_alpha = std::string(f.fixture) == "png_rgba_pillow.png";
      EXPECT_EQ(px[i].r, want[4 * i + 2]);
      EXPECT_EQ(px[i].a, own_alpha ? want[4 * i + 3] : black ? 0 : 255);
    }
    std::free(px);
  }
  for (const char* fixture : {"png_pal8_magick.png", "pcx_pillow.pcx", "bmp_4bit_magick.bmp"}) {
    std::string path = place(fixture, "indexed.img");
    int32_t w = 0, h = 0;
    uint8_t* px = nullptr;
    pallette3 pal;
    ASSERT_NE(load_image_indexed_rgbpal(path, w, h, px, pal, 0), nullptr) << fixture;
    bytes want = fixture_bytes(std::string(fixture) + ".idx");
    size_t n = static_cast<size_t>(w * h);
    EXPECT_EQ(bytes(px, px + n), bytes(want.begin() + 8, want.begin() + 8 + static_cast<long>(n)));
    // Behind the 8 leading bytes and n indices the palette holds four bytes per entry, blue first.
    // With n = 6, entry 1 starts at 8 + 6 + 4 = 18, so its blue is byte 18 and its red byte 20.
    EXPECT_EQ(pal[1].r, want[8 + n + 4 + 2]);
    EXPECT_EQ(pal[1].b, want[8 + n + 4]);
    std::free(px);
  }
  EXPECT_GT(spy_probes, 0);
}

TEST_F(ImageFiles, MissingUnknownAndRefusedFiles) {
  int32_t w = 0, h = 0;
  // A non-null start value lets the null check below prove that the loader clears the pointer on
  // failure.
  crgba* px = reinterpret_cast<crgba*>(8);
  EXPECT_EQ(load_image_rgba_magenta("/kvrruntime/none.png", w, h, px, 0), nullptr);
  EXPECT_EQ(px, nullptr);
  EXPECT_EQ(spy_probes, 0);  // no probe runs for a missing name
  std::string text = place("base64_mime.txt", "text.png");
  EXPECT_EQ(load_image_rgba_magenta(text, w, h, px, 0), nullptr);
  // A grey PNG has no palette: the indexed loader passes it to PCX and BMP,
  // which refuse it too.
  std::string grey = place("png_grey8.png", "grey.png");
  uint8_t* ix = reinterpret_cast<uint8_t*>(8);
  bytes palette(1024);
  EXPECT_EQ(load_image_indexed_magenta(grey, w, h, ix, palette.data(), 0), nullptr);
  EXPECT_EQ(ix, nullptr);
  // "/" is the empty device: every path exists there, none opens.
  EXPECT_EQ(load_image_rgba_magenta("/elsewhere.png", w, h, px, 0), nullptr);
}

TEST_F(ImageFiles, BmpWhoseFourthByteIsEightIsNotTakenForPcx) {
  bytes pal(1024, 0), px(40 * 25);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i % 251);
  pal[4 * 7 + 2] = 99;
  ASSERT_TRUE(bmp_write8("/kvrruntime/shot.bmp", px.data(), 40, 25, true, false, pal.data()));
  std::string file = read_host_file(tmp.path + "shot.bmp");
  // Headers of 14 + 40 bytes and a 1024-byte palette make 1078; width 40 is a multiple of 4, so
  // rows need no padding. The total 2078 is 0x081E, stored low byte first from offset 2, which
  // puts 8 at offset 3, where a PCX header keeps its bits per pixel.
  ASSERT_EQ(file.size(), 1078u + 1000u);
  ASSERT_EQ(file[3], 8);  // 2078 bytes: the size field's second byte
  int32_t w = 0, h = 0;
  uint8_t* got = nullptr;
  pallette3 p;
  ASSERT_NE(load_image_indexed_rgbpal("/kvrruntime/shot.bmp", w, h, got, p, 0), nullptr);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(bytes(got, got + 1000), px);
  EXPECT_EQ(p[7].r, 99);
  std::free(got);
}

TEST_F(ImageFiles, Write8RefusesWhatItCannotCreate) {
  bytes pal(1024, 0), px(6, 1);
  EXPECT_FALSE(bmp_write8("/nowhere/shot.bmp", px.data(), 3, 2, true, true, pal.data()));
  EXPECT_FALSE(bmp_write8("/kvrruntime/none.bmp", px.data(), 0, 2, true, true, pal.data()));
  EXPECT_TRUE(read_host_file(tmp.path + "none.bmp").empty());
}

TEST_F(ImageFiles, FlcReadsThroughTheFileSystem) {
  // A one-frame animation: 2 x 1 pixels, one byte-run row.
  bytes f(128, 0);
  f[4] = 0x12, f[5] = 0xAF, f[6] = 1, f[8] = 2, f[10] = 1, f[16] = 50;
  // A 16-byte frame head announcing one chunk, then a 10-byte chunk of type 15. In its row, 0 is
  // the packet count and 0xFE is -2, meaning two literal pixels, 5 and 6. The size, 26, fits the
  // single byte patched in below.
  bytes frame = {0, 0, 0, 0, 0xFA, 0xF1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                 10, 0, 0, 0, 15, 0, 0, 0xFE, 5, 6};
  frame[0] = static_cast<uint8_t>(frame.size());
  f.insert(f.end(), frame.begin(), frame.end());
  ASSERT_TRUE(write_host_file(tmp.path + "anim.flc", std::string(f.begin(), f.end())));
  shortvid8typ vid;
  flc_read("/kvrruntime/anim.flc", 0x7FFFFFFF, vid);
  ASSERT_EQ(vid.loaded, 1);
  ASSERT_EQ(vid.frame_count, 1);
  EXPECT_EQ(vid.speed, 50);
  EXPECT_EQ(bytes(vid.frames[0].pixels, vid.frames[0].pixels + 2), (bytes{5, 6}));
  std::free(vid.frames[0].pixels);
  shortvid8typ missing;
  // Set beforehand, so that the 0 below shows the failed read clearing the flag.
  missing.loaded = 1;
  flc_read("/kvrruntime/none.flc", 10, missing);
  EXPECT_EQ(missing.loaded, 0);
}

}  // namespace
