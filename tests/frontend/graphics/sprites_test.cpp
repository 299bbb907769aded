// Sprite records, the whole-sprite transforms, and unloading and reloading
// through the registry loaders.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "canvas_grid.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/text/rounding.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/sprite_transforms.h"
#include "support/test_support.h"

namespace {

// Tiles of 64 and 48 leave the sprite alone, 32 halves it and 128 doubles it. Halving truncates:
// width 33 becomes 16 and hot spot 5 becomes 2.
TEST(SpriteTransforms, TileScaling) {
  struct row {
    int32_t tile, w, h, hot, want_w, want_h, want_hot;
  };
  const row rows[] = {
      {64, 33, 10, 5, 33, 10, 5}, {48, 33, 10, 5, 33, 10, 5}, {32, 33, 10, 5, 16, 5, 2},
      {128, 33, 10, 5, 66, 20, 10},
  };
  for (const row& r : rows) {
    ptypspr spr = sprite_new(r.w, r.h);
    // Each pixel holds its own offset modulo 256, so a value found after scaling tells which
    // source pixel it came from.
    for (int32_t i = 0; i < r.w * r.h; ++i) spr->pixels[i] = static_cast<uint8_t>(i);
    spr->hot_x = spr->hot_y = r.hot;
    ScaleSpriteToTile(spr, r.tile);
    EXPECT_EQ(spr->width, r.want_w) << r.tile;
    EXPECT_EQ(spr->height, r.want_h) << r.tile;
    EXPECT_EQ(spr->hot_x, r.want_hot) << r.tile;
    EXPECT_EQ(spr->hot_y, r.want_hot) << r.tile;
    if (r.tile == 32) {
      // Target (3, 1) takes source (6, 2), twice each coordinate.
      EXPECT_EQ(spr->pixels[1 * 16 + 3], static_cast<uint8_t>(2 * 33 + 6));
    }
    if (r.tile == 128) {
      // Doubling repeats pixels: target (5, 3) takes source (5 / 2, 3 / 2) = (2, 1).
      EXPECT_EQ(spr->pixels[3 * 66 + 5], static_cast<uint8_t>(1 * 33 + 2));
    }
    sprite_delete(spr);
  }
  // Halving picks pixels and does not blend them: columns 0 and 2 of row 0 remain.
  test_canvas a({"1234", "5678"});
  ScaleSpriteToTile(a, 32);
  EXPECT_EQ(a.text(), "13");
}

// Mode 3 changes nothing, mode 2 divides by four and mode 1 by two. The calls build on each other,
// so width goes 9, 9, 2, 1, and the hot spot (7, 5) becomes (1, 1) in mode 2.
TEST(SpriteTransforms, ShrinkSetByMode) {
  typuspr set;
  set.frames.resize(2);
  set.count = 2;
  set.loaded = 1;
  for (typspr& f : set.frames) {
    // The frames get their buffers by hand here; FreeSpriteSet at the end empties the whole set.
    f.pixels = sprite_pixels_new(9, 8);
    for (int i = 0; i < 72; ++i) f.pixels[i] = static_cast<uint8_t>(i);
    f.width = 9;
    f.height = 8;
    f.hot_x = 7;
    f.hot_y = 5;
    f.loaded = 1;
  }
  ShrinkSpriteSet(&set, 3);
  EXPECT_EQ(set.frames[0].width, 9);
  ShrinkSpriteSet(&set, 2);
  EXPECT_EQ(set.frames[1].width, 2);
  EXPECT_EQ(set.frames[1].height, 2);
  EXPECT_EQ(set.frames[1].hot_x, 1);
  EXPECT_EQ(set.frames[1].hot_y, 1);
  // Pixel 3 of the 2 by 2 frame is (1, 1), taken from source (4, 4) in rows of 9.
  EXPECT_EQ(set.frames[1].pixels[3], 4 * 9 + 4);
  ShrinkSpriteSet(&set, 1);
  EXPECT_EQ(set.frames[0].width, 1);
  FreeSpriteSet(&set);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(set.loaded, 0);
  EXPECT_TRUE(set.frames.empty());
}

TEST(SpriteTransforms, ResizeTakesRoundedSourcesAndLeavesPastTheBufferClear) {
  test_canvas spr({"12", "34"});
  spr.spr->hot_x = spr.spr->hot_y = 1;
  // Halves round to even, so target columns 0 to 3 ask for round(0, 0.5, 1, 1.5) = 0, 0, 1, 2.
  // Column 2 is past the row and reads the first pixel of the next one, which gives "1123". In the
  // third row the same step reaches offset 4, past the four source pixels, and stays 0.
  ResizeSprite(spr, 4, 4);
  EXPECT_EQ(spr.text(), grid_join({"1123", "1123", "334.", "...."}));
  EXPECT_EQ(spr.spr->hot_x, 2);
  EXPECT_EQ(spr.spr->rescale_mode, 1);
  EXPECT_EQ(spr.spr->target_width, 4);
  EXPECT_EQ(spr.spr->target_height, 4);
  ResizeSprite(spr, 2, 1);
  EXPECT_EQ(spr.text(), "12");
}

// The resize rule pixel by pixel: target (i, j) takes the source column
// round(i * w / W) and row round(j * h / H) unless that offset passes the
// buffer, where it stays 0.
std::vector<uint8_t> rule_resize(const std::vector<uint8_t>& src, int64_t w, int64_t h, int32_t W, int32_t H) {
  std::vector<uint8_t> out(static_cast<size_t>(W) * H, 0);
  for (int32_t j = 0; j < H; ++j)
    for (int32_t i = 0; i < W; ++i) {
      // Only the combined offset is checked against the buffer, not the column against w, so a
      // column rounded up to w deliberately yields the first pixel of the next row.
      const int64_t at = round_even(static_cast<double>(j) * h / H) * w + round_even(static_cast<double>(i) * w / W);
      if (at < w * h) out[static_cast<size_t>(j) * W + i] = src[static_cast<size_t>(at)];
    }
  return out;
}

// Enlarged, reduced, one way each and both, by whole and odd factors, down
// to one pixel, and the full-screen pictures to the screens they fill.
TEST(SpriteTransforms, ResizeFollowsThePixelRuleAtEverySize) {
  const int32_t sizes[][4] = {
      {2, 2, 4, 4},     {2, 2, 5, 3},      {3, 1, 11, 7},      {7, 5, 3, 2},     {640, 480, 790, 590},
      {640, 480, 1910, 1070}, {640, 480, 630, 470}, {320, 200, 1254, 934}, {100, 37, 1, 1}, {1, 1, 9, 4},
      {33, 64, 64, 33}, {17, 13, 17, 13},   {255, 3, 256, 5},   {5, 255, 2, 510}, {640, 480, 1270, 950},
  };
  // A fixed seed makes each run test the same pictures; the sequence runs on from one size to the
  // next.
  uint32_t seed = 12345;
  for (const auto& z : sizes) {
    const int32_t w = z[0], h = z[1], W = z[2], H = z[3];
    ptypspr spr = sprite_new(w, h);
    // Unsigned arithmetic wraps by definition, and the shift takes higher bits because the low
    // bits of such a generator repeat after short periods.
    for (int32_t k = 0; k < w * h; ++k) spr->pixels[k] = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    // The source is copied before the resize, which replaces the sprite's pixels.
    const std::vector<uint8_t> src(spr->pixels, spr->pixels + w * h);
    spr->hot_x = w / 2, spr->hot_y = h / 3;
    ResizeSprite(spr, W, H);
    // A wrong size must stop the test here, since the comparison below reads W * H bytes from the
    // sprite.
    ASSERT_EQ(spr->width, W);
    ASSERT_EQ(spr->height, H);
    EXPECT_EQ(std::vector<uint8_t>(spr->pixels, spr->pixels + W * H), rule_resize(src, w, h, W, H))
        << w << "x" << h << " to " << W << "x" << H;
    EXPECT_EQ(spr->hot_x, round_even32(static_cast<double>(w / 2) * W / w));
    EXPECT_EQ(spr->hot_y, round_even32(static_cast<double>(h / 3) * H / h));
    sprite_delete(spr);
  }
}

// A small picture keeps its size inside a 112 by 112 sprite, a large one is reduced, and one that
// already fits is returned as it is.
TEST(SpriteTransforms, FitIntoThePortraitNeverEnlargesAndCentres) {
  ptypspr small = sprite_new(56, 28);
  std::memset(small->pixels, 5, 56 * 28);
  ptypspr fit = FitSprite112(small, true);
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->width, 112);
  EXPECT_EQ(fit->rescale_mode, 2);
  int ink = 0;
  for (int i = 0; i < 112 * 112; ++i) ink += fit->pixels[i] != 0;
  EXPECT_EQ(ink, 56 * 28);
  // The margins are (112 - 56) / 2 = 28 on the left and (112 - 28) / 2 = 42 on top, so the picture
  // fills columns 28 to 83 and rows 42 to 69; the four checks probe just inside and just outside
  // that area.
  EXPECT_EQ(fit->pixels[42 * 112 + 28], 5);
  EXPECT_EQ(fit->pixels[42 * 112 + 27], 0);
  EXPECT_EQ(fit->pixels[(42 + 27) * 112 + 28 + 55], 5);
  EXPECT_EQ(fit->pixels[(42 + 28) * 112 + 28], 0);
  sprite_delete(fit);

  test_canvas big(224, 224);
  // The value encodes parity, 1 for an odd column plus 2 for an odd row, so a result of 3
  // everywhere shows that target (x, y) takes source (2x + 1, 2y + 1).
  for (int y = 0; y < 224; ++y)
    for (int x = 0; x < 224; ++x) big.spr->pixels[y * 224 + x] = static_cast<uint8_t>((x % 2) + 2 * (y % 2));
  ptypspr half = FitSprite112(big, false);
  ASSERT_NE(half, nullptr);
  for (int i = 0; i < 112 * 112; ++i) ASSERT_EQ(half->pixels[i], 3);  // odd column, odd row
  sprite_delete(half);

  test_canvas exact(112, 112);
  // The result is the argument itself here, not a new sprite, so the test deletes nothing: the
  // canvas still holds it.
  EXPECT_EQ(FitSprite112(exact, false), exact.spr);
  EXPECT_EQ(FitSprite112(nullptr, false), nullptr);
}

TEST(SpriteTransforms, GreyCopyAndFogUseTheirSearches) {
  pallette3 saved{};
  std::copy(game_palette, game_palette + 256, saved);
  pallette3 pal{};
  // The red filler is far from the greys under test, so just the entries set below can win a
  // search for grey.
  for (int i = 0; i < 256; ++i) pal[i] = crgb{255, 0, 0};
  pal[1] = crgb{100, 100, 100};
  pal[2] = crgb{0, 0, 200};   // grey 60
  pal[40] = crgb{60, 60, 60};
  pal[41] = crgb{50, 50, 50};
  pal[70] = crgb{70, 70, 70};  // only the map search reaches 64..95
  std::copy(pal, pal + 256, game_palette);
  test_canvas portrait(112, 112, 2);
  portrait.spr->pixels[0] = 1;
  ptypspr grey = MakeGreyCopy112(portrait, pal, false);
  ASSERT_NE(grey, nullptr);
  // Grey 60 matches entry 40 exactly. Entry 1 is already grey and maps to itself.
  EXPECT_EQ(grey->pixels[1], 40);
  EXPECT_EQ(grey->pixels[0], 1);
  // The mapping is also left in the shared grey colour table, not just in the copied pixels.
  EXPECT_EQ(color_tables[color_table_grey][2], 40);
  sprite_delete(grey);
  test_canvas other(10, 10);
  // Sprites of another size than 112 by 112 are refused with null.
  EXPECT_EQ(MakeGreyCopy112(other, pal, false), nullptr);

  float saved_fog = fog_density;
  fog_density = 0.7f;
  test_canvas fog({"1.", "11"});
  DarkenByFog(fog, 2, 2, pal);
  EXPECT_EQ(fog.at(0, 0), 70);  // (100, 100, 100) x 0.7
  EXPECT_EQ(fog.at(1, 1), 70);
  EXPECT_EQ(fog.at(1, 0), 0);  // index 0 (255, 0, 0) x 0.7: itself nearest
  fog_density = saved_fog;
  std::copy(saved, saved + 256, game_palette);
}

TEST(Sprites, CopyClearAndFree) {
  test_canvas spr({"12", "34"});
  spr.spr->hot_x = 1;
  spr.spr->kind = 1;
  spr.spr->source_name = "/a/b.png";
  spr.spr->reload_mode = reload_sprite8;
  ptypspr copy = CopySprite(spr);
  ASSERT_NE(copy, nullptr);
  // The copy has its own buffer, so clearing it below leaves the original intact.
  EXPECT_NE(copy->pixels, spr.spr->pixels);
  EXPECT_EQ(grid_text(*copy), spr.text());
  // The hot spot is not carried over, while the source name and reload mode are, so the copy can
  // still be traced to its file.
  EXPECT_EQ(copy->hot_x, 0);
  EXPECT_EQ(copy->source_name, "/a/b.png");
  EXPECT_EQ(copy->reload_mode, reload_sprite8);
  ClearSprite(copy);
  ClearSprite(copy);  // the buffer is freed once
  EXPECT_EQ(copy->pixels, nullptr);
  EXPECT_EQ(copy->width, 0);
  EXPECT_EQ(copy->loaded, 0);
  EXPECT_EQ(copy->source_name, "/a/b.png");
  sprite_delete(copy);
  // Unloading drops the pixels, and a sprite without pixels cannot be copied.
  UnloadSprite(spr);
  EXPECT_EQ(CopySprite(spr), nullptr);
}

// Pictures in a host folder mounted as /kvrruntime, read by the registry.
struct SpriteFiles : ::testing::Test {
  temp_dir tmp;
  pallette3 saved{};
  // Devices are registered before the mounts that name them, and the BMP format before any picture
  // is read. A failed ASSERT here keeps the test body from running, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
    ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
    ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
    ASSERT_TRUE(vfs_mount(tmp.path, "/kvrruntime", "hostfs", false));
    bmp_init();
    std::copy(game_palette, game_palette + 256, saved);
    // A grey ramp makes palette index and grey level the same number, so expected pixels can be
    // read straight from the levels.
    for (int i = 0; i < 256; ++i)
      game_palette[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
  }
  void TearDown() override {
    std::copy(saved, saved + 256, game_palette);
    image_formats_release();
    vfs_shutdown();
  }
  // An 8-bit BMP whose palette entry i is grey level pal_level(i).
  std::string write_bmp(const std::string& name, const std::vector<std::string>& rows,
                        int (*pal_level)(int)) {
    test_canvas pic(rows);
    uint8_t pal[1024] = {};
    // Entries are four bytes wide; the three colour bytes are equal, so their order does not
    // matter, and the fourth stays 0.
    for (int i = 0; i < 256; ++i) pal[4 * i] = pal[4 * i + 1] = pal[4 * i + 2] = static_cast<uint8_t>(pal_level(i));
    std::string path = "/kvrruntime/" + name;
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(bmp_write8(path, pic.spr->pixels, pic.spr->width, pic.spr->height, true, false, pal));
    return path;
  }
};

int same_level(int i) { return i; }

// Collects what keep_fatal receives as "tag|message"; it lives outside the test because the hook
// is a plain function without access to the fixture.
std::vector<std::string> fatal_lines;
void keep_fatal(const char* tag, const std::string& message) { fatal_lines.push_back(std::string(tag) + "|" + message); }
bool any_name(const std::string&) { return true; }
uint8_t* throwing_load(const std::string&, bool, bool, const crgb&, int32_t&, int32_t&, uint8_t*&, uint8_t*, int32_t) {
  throw std::bad_alloc();
}

// A loader that fails inside names the file it was reading, and a failed
// allocation says so.
TEST_F(SpriteFiles, FailureInsideALoaderNamesTheFile) {
  // any_name claims each file, so both loads reach throwing_load, which throws before it looks at
  // the contents; that is why one letter is enough in the files below.
  register_image_format(any_name, any_name, throwing_load, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(write_host_file(tmp.path + "kvmedia/int/blue/btn_ut.png", "x"));
  ASSERT_TRUE(write_host_file(tmp.path + "big.png", "x"));
  const gfx_fatal_proc saved_fatal = graphics_fatal_error;
  // keep_fatal returns to its caller, so the loaders go on and report failure through their
  // results: an unloaded set and a null sprite. The old hook is put back before the checks.
  graphics_fatal_error = keep_fatal;
  fatal_lines.clear();
  typuspr set;
  LoadSpriteStrip("/kvrruntime/kvmedia/int/blue/btn_ut.png", &set, 64, 2);
  EXPECT_EQ(LoadSpriteRemap("/kvrruntime/big.png"), nullptr);
  graphics_fatal_error = saved_fatal;
  EXPECT_EQ(fatal_lines,
            (std::vector<std::string>{
                "VKEGraph|LoadSpriteStrip: /kvrruntime/kvmedia/int/blue/btn_ut.png: out of memory",
                "VKEGraph|LoadSpriteRemap: /kvrruntime/big.png: out of memory"}));
  EXPECT_EQ(set.loaded, 0);
}
// Capped at 255 so that the level still fits a byte: 215 gives 255, and so does everything above.
int level_plus_40(int i) { return i < 216 ? i + 40 : 255; }

TEST_F(SpriteFiles, UnloadedSpriteComesBackOnItsNextBlit) {
  std::string path = write_bmp("unit.bmp", {"123", "456"}, same_level);
  ptypspr spr = LoadSprite8(path);
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(spr->reload_mode, reload_sprite8);
  // The hot spot is the truncated middle, 3 / 2 = 1 and 2 / 2 = 1.
  EXPECT_EQ(spr->hot_x, 1);
  EXPECT_EQ(spr->hot_y, 1);
  // The pixels go but the size and source stay, which is what PutSprite needs to load the file
  // again below.
  UnloadSprite(spr);
  EXPECT_EQ(spr->pixels, nullptr);
  EXPECT_EQ(spr->width, 3);
  test_canvas canvas(3, 2);
  PutSprite(canvas, spr, 0, 0);
  EXPECT_EQ(canvas.text(), grid_join({"123", "456"}));
  EXPECT_EQ(spr->loaded, 1);
  sprite_delete(spr);
}

TEST_F(SpriteFiles, ReloadRepeatsTheResizeAndRefusesAnotherSize) {
  std::string path = write_bmp("pic.bmp", {"12", "34"}, same_level);
  ptypspr spr = LoadSprite8(path);
  ASSERT_NE(spr, nullptr);
  ResizeSprite(spr, 4, 4);
  UnloadSprite(spr);
  // The file still holds 2 by 2 pixels; the reload repeats the recorded resize to 4 by 4 and so
  // restores the same picture, wrapped columns included.
  ASSERT_TRUE(ReloadSprite(spr));
  EXPECT_EQ(grid_text(*spr), grid_join({"1123", "1123", "334.", "...."}));
  UnloadSprite(spr);
  write_bmp("pic.bmp", {"123", "456"}, same_level);
  // With the resize switched off, the new 3 by 2 picture meets the recorded 4 by 4 size and is
  // refused.
  spr->rescale_mode = 0;
  EXPECT_FALSE(ReloadSprite(spr));
  EXPECT_EQ(spr->loaded, 0);
  // Filled with 9 so that a skipped blit differs from one that draws zeros.
  test_canvas canvas(2, 2, 9);
  PutSprite(canvas, spr, 0, 0);  // skipped, tried again next time
  EXPECT_EQ(canvas.text(), grid_join({"99", "99"}));
  spr->reload_mode = reload_none;
  EXPECT_FALSE(ReloadSprite(spr));
  sprite_delete(spr);
}

TEST_F(SpriteFiles, RemapBringsTheImagePaletteIntoTheGamePalette) {
  // The shifted palette separates the two outcomes: a kept index would read 1, a remapped one 41.
  std::string path = write_bmp("shifted.bmp", {"1", "2"}, level_plus_40);
  ptypspr spr = LoadSpriteRemap(path);
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(spr->reload_mode, reload_remap);
  // Level 41 and 42 are game entries 41 and 42, both searched.
  EXPECT_EQ(spr->pixels[0], 41);
  EXPECT_EQ(spr->pixels[1], 42);
  sprite_delete(spr);
  EXPECT_EQ(LoadSpriteRemap("/kvrruntime/missing.bmp"), nullptr);
  EXPECT_EQ(LoadSprite8("/kvrruntime/missing.bmp"), nullptr);
}

TEST_F(SpriteFiles, StripsAreCutByTheirAspect) {
  struct row {
    int32_t w, h, given;
    bool anim;
    int32_t frames, frame_h;
  };
  // A given count wins, and leftover rows are dropped: 100 / 3 = 33. Otherwise square frames are
  // kept when they number 4, 16 or 32, while 2 or 3 squares become 8 frames, as 96 / 8 = 12. For
  // animations 4 and 32 squares also become 8 frames, and 16 stays.
  const row rows[] = {
      {32, 128, 0, false, 4, 32},  {32, 512, 0, false, 16, 32}, {32, 1024, 0, false, 32, 32},
      {32, 96, 0, false, 8, 12},   {32, 60, 0, false, 1, 60},   {32, 100, 3, false, 3, 33},
      {32, 64, 0, false, 8, 8},    {32, 128, 0, true, 8, 16},   {32, 1024, 0, true, 8, 128},
      {32, 512, 0, true, 16, 32},
  };
  for (const row& r : rows) {
    strip_cut cut = strip_frames(r.w, r.h, r.given, r.anim);
    EXPECT_EQ(cut.frames, r.frames) << r.w << "x" << r.h << " " << r.given;
    EXPECT_EQ(cut.frame_height, r.frame_h) << r.w << "x" << r.h << " " << r.given;
  }
}

TEST_F(SpriteFiles, StripAndAnimationLoadFramesTopToBottom) {
  std::string path = write_bmp("strip.bmp", {"12", "34", "56", "78", "9A"}, same_level);
  typuspr set;
  // Five rows over two frames give 5 / 2 = 2 rows each; the fifth is dropped, and frame 1 holds
  // rows 2 and 3.
  LoadSpriteStrip(path, &set, 64, 2);
  ASSERT_EQ(set.loaded, 1);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(grid_text(set.frames[1]), grid_join({"56", "78"}));
  EXPECT_EQ(set.frames[1].hot_x, 1);
  // Frames cut from a strip have no reload of their own, so ReloadSprite would return false for
  // them.
  EXPECT_EQ(set.frames[1].reload_mode, reload_none);
  // Tile 128 doubles the single 2 by 5 frame to 4 by 10.
  LoadSpriteStrip(path, &set, 128, 1);
  ASSERT_EQ(set.count, 1);
  EXPECT_EQ(set.frames[0].width, 4);
  EXPECT_EQ(set.frames[0].height, 10);
  LoadSpriteStrip("/kvrruntime/none.bmp", &set, 64, 0);
  EXPECT_EQ(set.loaded, 0);
  sprite_set_empty(&set);

  LoadSpriteStrip(path, &set, 64, 0);  // 8 frames of no rows
  EXPECT_EQ(set.loaded, 0);
  sprite_set_empty(&set);

  shortvid8typ anim;
  LoadStripAnim(write_bmp("anim.bmp", {"12", "34", "56"}, same_level), anim);
  ASSERT_EQ(anim.loaded, 1);
  EXPECT_EQ(anim.frame_count, 1);
  EXPECT_EQ(anim.height, 3);
  // Offset 5 is the last pixel of the 2 by 3 frame, so the whole picture was kept as one frame.
  EXPECT_EQ(anim.frames[0].pixels[5], 6);
  EXPECT_EQ(anim.speed, 47);
  FreeAnim(anim);
}

}  // namespace
