// The unit graphics table from a small set of description files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/text/cp1251.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/unit_graphics.h"
#include "media_fixture.h"

namespace {

// Places description files and pictures in a temporary media folder, lets build_eunitsdb turn them
// into the eunitsdb table and checks the entries that come out. A description reaches its slot
// through setup.find_type, whose answer is the index in eunitsdb, so tank is slot 0 and mining
// slot 3. Files have to be in place before the build, and a second build under the same set name
// reads them again only when its last argument is true. The table, the remembered set name and the
// pump counter are globals shared by the tests, so the fixture resets them.
std::string cp(std::string_view s) { return std::string(s); }

const char* const type_names[] = {"tank", "scout", "bigrope", "mining"};
// The comparison is exact, so a description that says "Tank" with a trailing space gets slot 0
// only because the builder trims and lowers the name first. An unknown name gives -1.
int32_t find_type(const std::string& name) {
  for (int32_t i = 0; i < 4; ++i)
    if (name == type_names[i]) return i;
  return -1;
}
int pumps = 0;
void count_pump() { ++pumps; }

struct UnitGraphics : MediaFolder {
  unit_gfx_setup setup;
  void SetUp() override {
    MediaFolder::SetUp();
    clear_eunitsdb();
    // A build under the remembered name returns false and leaves the table alone, so a name left
    // by the previous test could keep this test's files from being read.
    eunitsdb_set.clear();
    pumps = 0;
    setup.set_name = "mine";
    // The table gets as many slots as there are names here. Since they are all x, a gfx_name of
    // tank can only come from the description.
    setup.type_names.assign(40, "x");
    setup.type_titles.assign(40, "Title");
    setup.find_type = find_type;
    setup.pump = count_pump;
  }
  void TearDown() override {
    clear_eunitsdb();
    eunitsdb_set.clear();
    MediaFolder::TearDown();
  }
  void describe(const std::string& file, const std::string& text) { place("kvmedia/units/mine/" + file, text); }
};

TEST_F(UnitGraphics, DescriptionKeysFillTheEntryOfItsType) {
  bmp("kvmedia/unitsgrp/tank.png", 64, 256, 3);  // four frames by aspect
  bmp("kvmedia/unitsgrp/icons.png", 64, 64, 4);
  // The description names a missing shadow file. This old picture lies ready to show that it does
  // not stand in for that file: shadows stays unloaded.
  old_image("korvan/tank_shd", 8, 8, 1);
  describe("a.cfg", cp("Тип = Tank \nКадрыБазы=1,8,2\nКадрыБазыАним=3,4\nФайлB=tank.png\nФайлI=icons.png,1\n"
                       "ФайлS=missing.png\nКадрыПушки=2, 5, 0.5\n"_cp));
  EXPECT_TRUE(build_eunitsdb(setup, false));
  ASSERT_EQ(eunitsdb.size(), 40u);
  typeunitsdb* e = eunitsdb[0];
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->gfx_name, "tank");
  EXPECT_EQ(e->gfx_title, "Title");
  EXPECT_EQ(e->frames_base.first, 1);
  EXPECT_EQ(e->frames_base.last, 8);
  EXPECT_EQ(e->frames_anim.first, 0);  // fewer than three numbers
  EXPECT_EQ(e->frames_gun.rate, 0.5);
  // No key sets this range, so it stays at -1. A key with too few numbers leaves 0 instead, which
  // keeps the two cases apart.
  EXPECT_EQ(e->frames_work.first, -1);
  ASSERT_TRUE(e->sprites.loaded);
  EXPECT_EQ(e->sprites.frames.size(), 4u);
  ASSERT_TRUE(e->icons.loaded);
  EXPECT_EQ(e->icons.frames[0].width, 32);  // halved
  EXPECT_FALSE(e->shadows.loaded);
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(find_unit_graphics("tank"), 0);
  EXPECT_EQ(find_unit_graphics("Tank"), -1);
}

TEST_F(UnitGraphics, UnknownTypesDropAndTheLaterFileWins) {
  bmp("kvmedia/unitsgrp/b.png", 64, 64, 3);
  describe("1.cfg", cp("Тип=scout\nКадрыБазы=1,1,1\n"_cp));
  describe("2.cfg", cp("Тип=scout\nКадрыБазы=2,2,2\n"_cp));
  describe("3.cfg", cp("КадрыБазы=7,7,7\nТип=plane\nФайлB=b.png\n"_cp));
  describe("4.cfg", cp("Тип=mining\nФайлB=../../unitsgrp/b.png\nФайлI=x\n"_cp));
  build_eunitsdb(setup, false);
  ASSERT_NE(eunitsdb[1], nullptr);
  EXPECT_EQ(eunitsdb[1]->frames_base.first, 2);
  EXPECT_EQ(std::count(eunitsdb.begin(), eunitsdb.end(), nullptr), 38);
  EXPECT_FALSE(eunitsdb[3]->sprites.loaded);  // the name leaves its folder
  EXPECT_EQ(mining_gfx, 3);
  EXPECT_EQ(bigrope_gfx, -1);
}

TEST_F(UnitGraphics, SameSetIsKeptUnlessTheCoreReloaded) {
  describe("a.cfg", cp("Тип=tank\n"_cp));
  EXPECT_TRUE(build_eunitsdb(setup, false));
  // Written after the first build, so its type appears only once the folder is read again:
  // bigrope_gfx stays -1 after the second call and becomes 2 after the reload.
  describe("b.cfg", cp("Тип=bigrope\n"_cp));
  EXPECT_FALSE(build_eunitsdb(setup, false));
  EXPECT_EQ(bigrope_gfx, -1);
  EXPECT_TRUE(build_eunitsdb(setup, true));
  EXPECT_EQ(bigrope_gfx, 2);
  setup.type_names.assign(1, "x");
  setup.set_name = "other";  // no folder: only empty slots
  EXPECT_TRUE(build_eunitsdb(setup, false));
  EXPECT_EQ(eunitsdb.size(), 1u);
  EXPECT_EQ(eunitsdb[0], nullptr);
}

TEST_F(UnitGraphics, SpriteSetModesAndFallbacks) {
  old_image("korvan/pic", 10, 6, 2);
  typuspr set;
  load_unit_sprite_set(set, "/kvrruntime/none", "/kvrruntime/korvan/pic", 2, 32);
  ASSERT_TRUE(set.loaded);
  EXPECT_EQ(set.frames[0].width, 10);  // single pictures keep their size
  sprite_set_empty(&set);
  load_unit_sprite_set(set, "/kvrruntime/none", "/kvrruntime/none2", 0, 64);
  EXPECT_FALSE(set.loaded);
  // With neither picture found, mode 0 leaves the set unloaded, while -1 marks it loaded without a
  // frame. Code that has checked loaded must still expect null from unit_frame.
  load_unit_sprite_set(set, "/kvrruntime/none", "/kvrruntime/none2", -1, 64);
  EXPECT_TRUE(set.loaded);
  EXPECT_EQ(unit_frame(set, 0), nullptr);
}

TEST_F(UnitGraphics, BindingKeepsAValidIndexAndFramesClampAtBothEnds) {
  bmp("kvmedia/unitsgrp/t.png", 64, 256, 1);
  describe("a.cfg", cp("Тип=tank\nФайлB=t.png\n"_cp));
  describe("b.cfg", cp("Тип=scout\n"_cp));
  build_eunitsdb(setup, false);
  EXPECT_EQ(bound_unit_graphics(0, "tank"), 0);
  // Slot 1 holds scout, so an index whose entry bears another name gives way to a search by name,
  // and tank gives 0. Index 99 lies past the 40 slots and ends in the same search; a name found
  // nowhere gives -1.
  EXPECT_EQ(bound_unit_graphics(1, "tank"), 0);
  EXPECT_EQ(bound_unit_graphics(99, "scout"), 1);
  EXPECT_EQ(bound_unit_graphics(-1, "ghost"), -1);
  typuspr& s = eunitsdb[0]->sprites;
  ASSERT_EQ(s.frames.size(), 4u);
  EXPECT_EQ(unit_frame(s, -4), &s.frames[0]);
  EXPECT_EQ(unit_frame(s, 9), &s.frames[3]);
}

// An FLC of w x h pixels of value v whose palette gives v the grey level g
// (byte-run rows of literal packets), then `repeats` frames of an
// eight-byte word delta that changes nothing.
std::string flc_of(int32_t w, int32_t h, uint8_t v, uint8_t g, int32_t repeats = 0) {
  std::string b;
  auto u8 = [&](int x) { b.push_back(static_cast<char>(x & 0xFF)); };
  auto u16 = [&](int x) { u8(x), u8(x >> 8); };
  auto u32 = [&](uint32_t x) { u16(static_cast<int>(x & 0xFFFF)), u16(static_cast<int>(x >> 16)); };
  u32(0), u16(0xAF12), u16(1 + repeats), u16(w), u16(h), u16(8), u16(0), u32(70);
  b.resize(128, 0);
  // The writers above append to b, low byte first. To reuse them the header is swapped out, the
  // palette is built in the empty b, and the second swap puts the header back and leaves the
  // palette in c.
  const std::string palette_chunk = [&] {
    std::string c;
    std::swap(b, c);
    // One packet that skips no entries; a count of 0 means 256 in this chunk, so 256 colour
    // triples must follow.
    u16(1), u8(0), u8(0);
    for (int i = 0; i < 256; ++i) u8(i == v ? g : 0), u8(i == v ? g : 0), u8(i == v ? g : 0);
    std::swap(b, c);
    return c;
  }();
  std::string rows;
  for (int32_t y = 0; y < h; ++y) {
    rows.push_back(0);
    for (int32_t x = 0; x < w; x += 127) {
      const int32_t n = std::min(127, w - x);
      // A negative count announces that many literal bytes, and a signed byte limits the packet: a
      // row of 130 pixels becomes packets of 127 and 3.
      rows.push_back(static_cast<char>(-n));
      rows.append(static_cast<size_t>(n), static_cast<char>(v));
    }
  }
  // The frame header takes 16 bytes and each chunk header 6. For 6 x 4 pixels the palette is 4 +
  // 768 = 772 bytes and the rows are 4 x 8 = 32, so the frame is 16 + 6 + 772 + 6 + 32 = 832.
  const uint32_t frame_size = 16 + 6 + palette_chunk.size() + 6 + rows.size();
  u32(frame_size), u16(0xF1FA), u16(2);
  b.append(8, 0);
  u32(6 + palette_chunk.size()), u16(4);
  b += palette_chunk;
  u32(6 + rows.size()), u16(15);
  b += rows;
  if (repeats > 0) {
    u32(16 + 8 * static_cast<uint32_t>(repeats)), u16(0xF1FA), u16(repeats);
    b.append(8, 0);
    for (int32_t i = 0; i < repeats; ++i) u32(8), u16(7), u16(0);
  }
  const uint32_t total = static_cast<uint32_t>(b.size());
  // The header starts with the file length, which is known only now, so it overwrites the zero
  // written there first.
  std::memcpy(b.data(), &total, 4);
  return b;
}

TEST_F(UnitGraphics, VideoKeyReadsAStripOrAnFlcFromBothFolders) {
  // A strip counts only in unitsgrp, where 6 x 48 makes eight square frames; in flic, or with
  // mem_short set, it gives none. An FLC is taken from either folder.
  struct source {
    const char* file;  // under kvmedia/
    bool flc;
    uint8_t mem_short;
    int32_t frames;  // 0: not loaded
    uint8_t pixel;   // of the first frame
  };
  // FLC pixels 7 of grey 200 land on the game palette's grey 200 (an entry
  // the nearest-colour search returns); a strip is already in the game
  // palette.
  const source cases[] = {{"unitsgrp/v.png", false, 0, 8, 7},  {"unitsgrp/v.png", true, 0, 1, 200},
                          {"flic/v.png", true, 0, 1, 200},     {"unitsgrp/v.png", false, 1, 0, 0},
                          {"flic/v.png", false, 0, 0, 0}};
  describe("a.cfg", cp("Тип=tank\nФайлV= v.png \n"_cp));
  for (const source& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.flc ? " flc" : " strip") + (c.mem_short ? " mem_short" : ""));
    // Both folders go, or the v.png of the previous case could be found and loaded in place of
    // this one.
    std::filesystem::remove_all(tmp.path + "kvmedia/unitsgrp");
    std::filesystem::remove_all(tmp.path + "kvmedia/flic");
    if (c.flc) place(std::string("kvmedia/") + c.file, flc_of(6, 4, 7, 200));
    else bmp(std::string("kvmedia/") + c.file, 6, 48, 7);
    setup.mem_short = c.mem_short;
    ASSERT_TRUE(build_eunitsdb(setup, true));
    const shortvid8typ& v = eunitsdb[0]->video;
    EXPECT_EQ(v.loaded != 0, c.frames > 0);
    if (c.frames == 0) continue;
    ASSERT_EQ(v.frame_count, c.frames);
    ASSERT_NE(v.frames[0].pixels, nullptr);
    EXPECT_EQ(v.frames[0].pixels[0], c.pixel);
  }
}

// Hostile videos cost what the unit view needs: a frame size past the view's
// is not read, and a file of thousands of one-word frames gives the frame
// limit's worth.
TEST_F(UnitGraphics, VideoIsReadWithinTheUnitViewsNeeds) {
  struct hostile {
    int32_t w, h, repeats;
    int32_t frames;  // 0: not loaded
  };
  // One pixel past either limit is refused while a video of exactly the limits loads, so both
  // limits are inclusive.
  const hostile cases[] = {{6, 4, 20000, anim_frame_limit},
                           {unit_video_limits.width + 1, 8, 0, 0},
                           {8, unit_video_limits.height + 1, 0, 0},
                           {unit_video_limits.width, unit_video_limits.height, 3, 4}};
  describe("a.cfg", cp("Тип=tank\nФайлV=v.flc\n"_cp));
  for (const hostile& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " +" + std::to_string(c.repeats));
    place("kvmedia/flic/v.flc", flc_of(c.w, c.h, 7, 200, c.repeats));
    ASSERT_TRUE(build_eunitsdb(setup, true));
    const shortvid8typ& v = eunitsdb[0]->video;
    EXPECT_EQ(v.loaded != 0, c.frames > 0);
    EXPECT_EQ(v.frame_count, c.frames);
    EXPECT_EQ(v.frames.size(), static_cast<size_t>(c.frames));
  }
}

std::vector<std::string> unit_traced;
void keep_unit_trace(const char*, const std::string& text) { unit_traced.push_back(text); }

// What a unit's graphics cannot use is named in the log: a strip wider than
// map art (or taller than 32 such frames), a dialog picture past the pages,
// a damaged picture, a description of random bytes. An FLC video is not
// taken for a damaged picture.
TEST_F(UnitGraphics, OversizedDamagedAndStrayFilesAreNamed) {
  const gfx_trace_proc saved_trace = graphics_trace;
  graphics_trace = keep_unit_trace;
  unit_traced.clear();
  // The sizes sit one pixel past a limit: 257 against 256, 8193 against 32 x 256 = 8192, 641
  // against 640. fine.png has exactly 256 x 8192 and must load.
  bmp("kvmedia/unitsgrp/wide.png", 257, 514, 3);
  bmp("kvmedia/unitsgrp/tall.png", 64, 8193, 3);
  bmp("kvmedia/unitsgrp/pic.png", 641, 200, 3);
  place("kvmedia/unitsgrp/bad.png", "BM and then nothing a picture needs");
  place("kvmedia/unitsgrp/v.flc", flc_of(6, 4, 7, 200));
  bmp("kvmedia/unitsgrp/fine.png", 256, 8192, 3);
  describe("a.cfg", cp("Тип=tank\nФайлB=wide.png\nФайлS=tall.png\nФайлF=pic.png\nФайлA=bad.png\nФайлV=v.flc\n"
                       "ФайлI=fine.png,0\n"_cp));
  std::string noise(300, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919u) >> 3);
  describe("b.cfg", noise);
  build_eunitsdb(setup, true);
  // Put back before the first ASSERT, which leaves the test when it fails and would leave the hook
  // set for later tests.
  graphics_trace = saved_trace;
  ASSERT_NE(eunitsdb[0], nullptr);
  const typeunitsdb& e = *eunitsdb[0];
  EXPECT_FALSE(e.sprites.loaded);
  EXPECT_FALSE(e.shadows.loaded);
  EXPECT_FALSE(e.pic_f.loaded);
  EXPECT_FALSE(e.pic_a.loaded);
  EXPECT_TRUE(e.icons.loaded);
  EXPECT_TRUE(e.video.loaded);
  const std::string dir = "/kvrruntime/kvmedia/unitsgrp/";
  // The whole list is compared, order included, so an extra line about v.flc or fine.png would
  // fail here too.
  EXPECT_EQ(unit_traced, (std::vector<std::string>{
                             dir + "wide.png: picture of 257 x 514 refused, its use needs at most 256 x 8192",
                             dir + "tall.png: picture of 64 x 8193 refused, its use needs at most 256 x 8192",
                             dir + "pic.png: picture of 641 x 200 refused, its use needs at most 640 x 480",
                             dir + "bad.png: damaged picture, not loaded",
                             "/kvrruntime/kvmedia/units/mine/b.cfg: names no unit type of the unit set (\"\"), "
                             "not used"}));
}

}  // namespace
