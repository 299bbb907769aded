/*
 * Gives a test its own virtual file system and a grey palette, and fills its temp folder with
 * small pictures. SetUp registers the devices before mounting them and saves game_palette before
 * overwriting it; TearDown puts the palette back and releases the readers and mounts. bmp and
 * old_image encode a picture of one value and hand the bytes to place, which returns the path for
 * a loader.
 */
#include "media_fixture.h"

#include <algorithm>

#include "foundation/codecs/bmp.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/first_game_writers.h"
#include "frontend/graphics/palette_tools.h"

void MediaFolder::SetUp() {
  ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
  ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
  ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
  ASSERT_TRUE(vfs_mount(tmp.path, "/kvrruntime", "hostfs", false));
  bmp_init();
  std::copy(game_palette, game_palette + 256, saved);
  // Entry i is grey level i, the same palette that bmp writes into its files.
  for (int i = 0; i < 256; ++i)
    game_palette[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
}

void MediaFolder::TearDown() {
  std::copy(saved, saved + 256, game_palette);
  image_formats_release();
  vfs_shutdown();
}

std::string MediaFolder::place(const std::string& name, const std::string& bytes) {
  EXPECT_TRUE(write_host_file(tmp.path + name, bytes));
  return "/kvrruntime/" + name;
}

std::string MediaFolder::bmp(const std::string& name, int32_t w, int32_t h, uint8_t fill) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, fill), out;
  // Four bytes per entry; the fourth stays 0.
  uint8_t pal[1024] = {};
  for (int i = 0; i < 256; ++i) pal[4 * i] = pal[4 * i + 1] = pal[4 * i + 2] = static_cast<uint8_t>(i);
  EXPECT_TRUE(bmp_encode8(pixels.data(), w, h, true, false, pal, out));
  return place(name, std::string(out.begin(), out.end()));
}

std::string MediaFolder::old_image(const std::string& name, int32_t w, int32_t h, uint8_t fill) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, fill), out;
  EXPECT_TRUE(encode_first_game_image(pixels.data(), w, h, 0, 0, out));
  return place(name, std::string(out.begin(), out.end()));
}
