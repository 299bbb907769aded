// Sprites and sets from files of the earlier game's formats, written with
// the writers into a host folder mounted as /kvrruntime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_grid.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/first_game_loaders.h"
#include "frontend/graphics/first_game_writers.h"
#include "frontend/graphics/palette_tools.h"
#include "support/test_support.h"

namespace {

using bytes = std::vector<uint8_t>;

// Gives each test its own host folder, seen by the loaders as /kvrruntime, and a game palette
// whose entry i is grey level i. A remapped index can then be read directly as a grey level.
struct FirstGameLoaders : ::testing::Test {
  temp_dir tmp;
  pallette3 saved{};
  void SetUp() override {
    // Both devices are registered before the mounts that name them.
    ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
    ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
    ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
    ASSERT_TRUE(vfs_mount(tmp.path, "/kvrruntime", "hostfs", false));
    // The palette is a global shared with other tests, so it is kept here and put back in
    // TearDown.
    std::copy(game_palette, game_palette + 256, saved);
    for (int i = 0; i < 256; ++i)
      game_palette[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
  }
  void TearDown() override {
    std::copy(saved, saved + 256, game_palette);
    vfs_shutdown();
  }
  // Writes through the host path but returns the mounted one, which is what the loaders take. The
  // name is joined to tmp.path without a separator.
  std::string place(const std::string& name, const bytes& b) {
    EXPECT_TRUE(write_host_file(tmp.path + name, std::string(b.begin(), b.end())));
    return "/kvrruntime/" + name;
  }
  // A picture whose own palette entry i is grey level i + 40.
  std::string picture(const std::string& name, const std::vector<std::string>& rows) {
    test_canvas pic(rows);
    pallette3 pal{};
    for (int i = 0; i < 256; ++i) {
      // From entry 216 on, i + 40 would be 256 or more and wrap to dark greys, so it is held at
      // 255.
      uint8_t v = static_cast<uint8_t>(i < 216 ? i + 40 : 255);
      pal[i] = crgb{v, v, v};
    }
    bytes b;
    EXPECT_TRUE(encode_first_game_picture(pic.spr->pixels, pic.spr->width, pic.spr->height, pal, b));
    return place(name, b);
  }
  // The plain format has no palette; its hot spot is written as 0, 0.
  std::string image(const std::string& name, const std::vector<std::string>& rows) {
    test_canvas pic(rows);
    bytes b;
    EXPECT_TRUE(encode_first_game_image(pic.spr->pixels, pic.spr->width, pic.spr->height, 0, 0, b));
    return place(name, b);
  }
};

TEST_F(FirstGameLoaders, SingleSpritesTryPictureThenPlainImage) {
  // The left half is 1 and the right half 2. At size 32 the 64x64 picture comes out halved, so the
  // border moves from column 32 to 16, and the hot spot sits in the middle at 16, 16.
  std::vector<std::string> big(64, std::string(32, '1') + std::string(32, '2'));
  ptypspr spr = LoadFirstGameSprite(picture("big.pic", big), 32);
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(spr->width, 32);
  EXPECT_EQ(spr->height, 32);
  EXPECT_EQ(spr->hot_x, 16);
  EXPECT_EQ(spr->hot_y, 16);
  EXPECT_EQ(spr->pixels[15], 1);
  EXPECT_EQ(spr->pixels[16], 2);
  EXPECT_EQ(spr->reload_mode, reload_first_game);
  EXPECT_EQ(spr->source_name, "/kvrruntime/big.pic");
  EXPECT_EQ(spr->kind, 1);
  sprite_delete(spr);

  // Not a valid picture, so it is read as a plain image; size 64 leaves its 3x2 pixels as they
  // are.
  spr = LoadFirstGameSprite(image("plain.img", {"123", "456"}), 64);
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(grid_text(*spr), grid_join({"123", "456"}));
  sprite_delete(spr);
  // Thirty bytes of 7 fit neither format, and the result is null, as for a file that does not
  // exist.
  EXPECT_EQ(LoadFirstGameSprite(place("junk", bytes(30, 7)), 64), nullptr);
  EXPECT_EQ(LoadFirstGameSprite("/kvrruntime/none", 64), nullptr);
}

TEST_F(FirstGameLoaders, KeyedAndRemappedSprites) {
  std::string path = image("keyed.img", {"151", "5.5"});
  // Key 0 changes nothing, while key 5 turns each 5 into 0. Loading the same file both ways shows
  // that the difference comes from the key alone.
  ptypspr same = LoadFirstGameSpriteKeyed(path, 0);
  ptypspr keyed = LoadFirstGameSpriteKeyed(path, 5);
  ASSERT_NE(same, nullptr);
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(grid_text(*same), grid_join({"151", "5.5"}));
  EXPECT_EQ(grid_text(*keyed), grid_join({"1.1", "..."}));
  EXPECT_EQ(keyed->reload_mode, reload_first_game_key);
  UnloadSprite(keyed);
  EXPECT_FALSE(ReloadSprite(keyed));  // keyed sprites cannot come back
  sprite_delete(same);
  sprite_delete(keyed);

  // The picture's entries 1 and 2 are grey 41 and 42: game entries 41, 42.
  ptypspr pal = LoadFirstGameSpritePal(picture("pal.pic", {"12"}));
  ASSERT_NE(pal, nullptr);
  EXPECT_EQ(pal->pixels[0], 41);
  EXPECT_EQ(pal->pixels[1], 42);
  EXPECT_EQ(pal->reload_mode, reload_first_game_pal);
  // The reload has to repeat the palette matching; reading the file's raw indexes again would give
  // 2 and not 42.
  UnloadSprite(pal);
  ASSERT_TRUE(ReloadSprite(pal));
  EXPECT_EQ(pal->pixels[1], 42);
  sprite_delete(pal);
  // A plain image brings no palette to match against, so its indexes stay as stored.
  ptypspr plain = LoadFirstGameSpritePal(image("pal.img", {"12"}));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->pixels[1], 2);
  sprite_delete(plain);
}

TEST_F(FirstGameLoaders, ReloadOfAFirstGameSprite) {
  std::string path = image("re.img", {"12", "34"});
  ptypspr spr = LoadFirstGameSprite(path, 64);
  ASSERT_NE(spr, nullptr);
  // The pixels are dropped and ReloadSprite is not called here: PutSprite itself must bring the
  // sprite back before drawing.
  UnloadSprite(spr);
  test_canvas canvas(2, 2);
  PutSprite(canvas, spr, 0, 0);
  EXPECT_EQ(canvas.text(), grid_join({"12", "34"}));
  sprite_delete(spr);
}

TEST_F(FirstGameLoaders, FramesOneFilePerNumber) {
  image("f1", {"1"});
  image("f3", {"3"});
  typuspr set;
  AddFirstGameFrame("/kvrruntime/f1", &set, 0);
  // No f2 was written. The missing frame still takes a place, so the count is 2, but the set is
  // marked as not loaded.
  AddFirstGameFrame("/kvrruntime/f2", &set, 0);
  EXPECT_EQ(set.loaded, 0);
  EXPECT_EQ(set.count, 2);
  // Adding to a set that is not loaded starts it afresh, so the count is 1 and not 3. Key 3 clears
  // the file's only pixel.
  AddFirstGameFrame("/kvrruntime/f3", &set, 3);
  EXPECT_EQ(set.loaded, 1);
  ASSERT_EQ(set.count, 1);
  EXPECT_EQ(set.frames[0].pixels[0], 0);  // keyed away
  sprite_set_empty(&set);

  image("g1", {"12", "34"});
  image("g2", {"56", "78"});
  // Loads g1 and g2 at size 128, twice the plain 64, so each 2x2 image becomes 4x4.
  LoadFirstGameFrames("/kvrruntime/g", 1, 2, &set, 128);
  ASSERT_EQ(set.loaded, 1);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.frames[1].width, 4);
  EXPECT_EQ(set.frames[1].pixels[0], 5);
  EXPECT_EQ(set.frames[1].reload_mode, reload_none);
  // There is no g3: the count covers all three numbers asked for, but the set is not loaded.
  LoadFirstGameFrames("/kvrruntime/g", 1, 3, &set, 64);
  EXPECT_EQ(set.loaded, 0);
  EXPECT_EQ(set.count, 3);
  sprite_set_empty(&set);

  LoadFirstGameSingleSet("/kvrruntime/g2", &set);
  ASSERT_EQ(set.loaded, 1);
  EXPECT_EQ(set.count, 1);
  // The middle of a 2-pixel width, although the file stores 0.
  EXPECT_EQ(set.frames[0].hot_x, 1);
  LoadFirstGameSingleSet("/kvrruntime/g9", &set);
  EXPECT_EQ(set.loaded, 0);
  sprite_set_empty(&set);
}

TEST_F(FirstGameLoaders, SpriteAndShadowSetFiles) {
  std::vector<first_game_frame> frames{{2, 1, 1, -1, {0, 4}}, {1, 2, 0, 0, {6, 0}}};
  bytes b;
  ASSERT_TRUE(encode_first_game_sprites(frames, b));
  std::string sprites = place("units.spr", b);
  ASSERT_TRUE(encode_first_game_shadows(frames, b));
  std::string shadows = place("units.shd", b);
  typuspr set;
  // Size 128 doubles the hot spot along with the pixels: 1, -1 becomes 2, -2, and the single row
  // "04" becomes two rows of "..44".
  LoadFirstGameSpriteSet(sprites, &set, 128);
  ASSERT_EQ(set.loaded, 1);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(grid_text(set.frames[0]), grid_join({"..44", "..44"}));
  EXPECT_EQ(set.frames[0].hot_x, 2);
  EXPECT_EQ(set.frames[0].hot_y, -2);
  EXPECT_EQ(set.frames[0].kind, 0);
  LoadFirstGameShadowSet(shadows, &set, 64);
  ASSERT_EQ(set.loaded, 1);
  EXPECT_EQ(grid_text(set.frames[1]), grid_join({"1", "."}));
  EXPECT_EQ(set.frames[1].kind, 3);
  // b holds the shadow file by now, so the sprites are encoded again before the cut.
  ASSERT_TRUE(encode_first_game_sprites(frames, b));
  b.resize(b.size() - 4);  // the last copy run of the second frame cut short
  LoadFirstGameSpriteSet(place("cut.spr", b), &set, 64);
  EXPECT_EQ(set.loaded, 0);
  // The set as a whole is not loaded, but the frame decoded before the cut remains and is released
  // below.
  EXPECT_EQ(set.frames[0].loaded, 1);
  sprite_set_empty(&set);
}

}  // namespace
