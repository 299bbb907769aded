// The earlier game's four formats: hand-made bytes laid out as the formats
// say, checked against the readers; then the writers' files read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "canvas_grid.h"
#include "frontend/graphics/first_game_formats.h"
#include "frontend/graphics/first_game_writers.h"

namespace {

using bytes = std::vector<uint8_t>;

// Low byte first. A negative value is stored as its low 16 bits, so -1 becomes FF FF.
void put16(bytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Picture header: 4 unread bytes, size, palette entry i = (i, 2i, 3i) red first.
bytes picture_head(int w, int h) {
  bytes b{0xDE, 0xAD, 0xBE, 0xEF};
  put16(b, w);
  put16(b, h);
  // Green and blue wrap past 255: entry 200 holds 400 - 256 = 144 and 600 - 512 = 88.
  for (int i = 0; i < 256; ++i) {
    b.push_back(static_cast<uint8_t>(i));
    b.push_back(static_cast<uint8_t>(2 * i));
    b.push_back(static_cast<uint8_t>(3 * i));
  }
  return b;
}

// A copy of a reader's result that frees itself; px stays empty when the reader hands back no
// pixels.
struct decoded {
  bool ok;
  int32_t w = 0, h = 0;
  bytes px;
  pallette3 pal{};
};

// The reader hands over a buffer that the caller must release with free. It is copied first, and a
// pointer still null after a failure is harmless to free.
decoded picture(const bytes& b) {
  decoded d;
  uint8_t* px = nullptr;
  d.ok = decode_first_game_picture(b.data(), b.size(), d.w, d.h, px, d.pal);
  if (px) d.px.assign(px, px + static_cast<size_t>(d.w) * d.h);
  std::free(px);
  return d;
}

// Like picture(), but this format carries no palette, so pal stays zero.
decoded image(const bytes& b) {
  decoded d;
  uint8_t* px = nullptr;
  d.ok = decode_first_game_image(b.data(), b.size(), d.w, d.h, px);
  if (px) d.px.assign(px, px + static_cast<size_t>(d.w) * d.h);
  std::free(px);
  return d;
}

// A packet starts with a signed 16-bit count. A negative count repeats the next byte: FF FF is -1,
// one pixel. A positive count copies that many bytes: 03 00 takes three. A count of 0 still uses
// up one value byte but gives no pixel, which is why the "empty packet" row goes on to read FF FF
// 6. The pixels must come out at exactly w * h, with no bytes left.
TEST(FirstGamePicture, PacketsMustFillThePictureAndEndTheFile) {
  struct row {
    const char* what;
    int w, h;
    bytes packets;
    bool ok;
    bytes px;
  };
  const row rows[] = {
      {"one repeat", 1, 1, {0xFF, 0xFF, 7}, true, {7}},
      {"trailing byte", 1, 1, {0xFF, 0xFF, 7, 0}, false, {}},
      {"unused packet", 1, 1, {0xFF, 0xFF, 7, 0x01, 0x00, 9}, false, {}},
      {"across rows", 2, 2, {0x03, 0x00, 1, 2, 3, 0xFF, 0xFF, 4}, true, {1, 2, 3, 4}},
      {"empty packet", 1, 1, {0x00, 0x00, 5, 0xFF, 0xFF, 6}, true, {6}},
      {"literal past the end", 2, 1, {0x02, 0x00, 1}, false, {}},
      {"too many pixels", 2, 1, {0xFD, 0xFF, 1}, false, {}},
      {"value missing", 1, 1, {0xFF, 0xFF}, false, {}},
      {"too few pixels", 2, 1, {0xFF, 0xFF, 1}, false, {}},
  };
  for (const row& r : rows) {
    bytes b = picture_head(r.w, r.h);
    b.insert(b.end(), r.packets.begin(), r.packets.end());
    decoded d = picture(b);
    EXPECT_EQ(d.ok, r.ok) << r.what;
    if (r.ok) {
      EXPECT_EQ(d.px, r.px) << r.what;
      EXPECT_EQ(d.pal[5].r, 5);
      EXPECT_EQ(d.pal[5].g, 10);
      EXPECT_EQ(d.pal[5].b, 15);
    }
  }
  for (auto [w, h] : {std::pair{641, 10}, {0, 10}, {10, 481}}) {
    bytes b = picture_head(w, h);
    // For the two oversize pictures this one repeat covers exactly w * h pixels, so only the size
    // can be the cause of the refusal.
    put16(b, -(w * h));
    b.push_back(1);
    EXPECT_FALSE(picture(b).ok) << w << "x" << h;
  }
  // The header is 4 + 4 + 768 = 776 bytes; one byte less must be refused.
  bytes short_file = picture_head(1, 1);
  short_file.pop_back();
  EXPECT_FALSE(picture(short_file).ok);
}

TEST(FirstGameImage, LengthMustBeExact) {
  bytes b;
  put16(b, 2);
  put16(b, 2);
  // Hot spots of -640 and 480 lie right on the limits and are accepted.
  put16(b, -640);
  put16(b, 480);
  // Four plain pixels after the 8-byte header, with no packing, so the only valid length is 8 + 2
  // * 2 = 12.
  b.insert(b.end(), {1, 2, 3, 4});
  ASSERT_EQ(b.size(), 12u);
  decoded d = image(b);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.px, (bytes{1, 2, 3, 4}));
  b.push_back(5);
  EXPECT_FALSE(image(b).ok);
  bytes hot = b;
  // Takes off the extra byte again, so the length is right and only the hot spot can fail.
  hot.pop_back();
  hot[6] = 0xE1;  // hot spot y 481
  hot[7] = 0x01;
  EXPECT_FALSE(image(hot).ok);
  // A 0 by 0 image has the exact length of 8 bytes, yet it is refused.
  bytes empty(8, 0);
  EXPECT_FALSE(image(empty).ok);
}

// A multi-frame file of the given frames, each as header fields and rows of
// run bytes; frame data placed in the given order.
struct frame_bytes {
  int w, h, hx, hy;
  std::vector<bytes> rows;
};

// Layout: a 16-bit frame count, one 32-bit offset per frame, then the frames. A frame is four
// 16-bit fields, one 32-bit offset per row and the run bytes, with all offsets counted from the
// start of the file. The row table follows rows.size() and not h, so a test can make the two
// disagree.
bytes frames_file(const std::vector<frame_bytes>& frames, const std::vector<size_t>& order) {
  bytes b;
  put16(b, static_cast<int>(frames.size()));
  size_t table = b.size();
  // The table is reserved first and filled in once each frame's position is known.
  b.resize(table + 4 * frames.size());
  for (size_t k : order) {
    const frame_bytes& f = frames[k];
    uint32_t at = static_cast<uint32_t>(b.size());
    // Slot k belongs to frame k wherever its data lands, so the order of the data does not
    // renumber the frames.
    for (int i = 0; i < 4; ++i) b[table + 4 * k + i] = static_cast<uint8_t>(at >> (8 * i));
    put16(b, f.w);
    put16(b, f.h);
    put16(b, f.hx);
    put16(b, f.hy);
    size_t rows = b.size();
    b.resize(rows + 4 * f.rows.size());
    for (size_t r = 0; r < f.rows.size(); ++r) {
      uint32_t ra = static_cast<uint32_t>(b.size());
      for (int i = 0; i < 4; ++i) b[rows + 4 * r + i] = static_cast<uint8_t>(ra >> (8 * i));
      b.insert(b.end(), f.rows[r].begin(), f.rows[r].end());
    }
  }
  return b;
}

std::string frame_text(const typuspr& set, size_t k) { return grid_text(set.frames[k]); }

TEST(FirstGameFrames, SpriteAndShadowRuns) {
  typuspr set;
  // A run is a skip, a length and that many pixels: 2, 3, 7, 8, 9 gives "..789". The second row
  // stops after one pixel and the rest of it stays 0.
  bytes sprite = frames_file({{5, 2, -3, 4, {{2, 3, 7, 8, 9, 0xFF}, {0, 1, 5}}}}, {0});
  ASSERT_TRUE(decode_first_game_frames(sprite.data(), sprite.size(), first_game_sprite_kind, set));
  ASSERT_EQ(set.count, 1);
  EXPECT_EQ(frame_text(set, 0), grid_join({"..789", "5...."}));
  EXPECT_EQ(set.frames[0].hot_x, -3);
  EXPECT_EQ(set.frames[0].hot_y, 4);
  EXPECT_EQ(set.frames[0].kind, 0);
  EXPECT_EQ(set.frames[0].loaded, 1);

  // Shadow runs have a skip and a length but no pixel bytes; covered pixels become 1. In the 4x2
  // frame, 1 and 6 skip one pixel and fill the next six. The order {1, 0} puts the second frame's
  // data first, and the set still holds the earlier load, which must be replaced.
  bytes shadow = frames_file({{5, 1, 0, 0, {{3, 2, 0xFF}}}, {4, 2, 0, 0, {{1, 6}, {}}}}, {1, 0});
  ASSERT_TRUE(decode_first_game_frames(shadow.data(), shadow.size(), first_game_shadow_kind, set));
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(frame_text(set, 0), "...11");
  // A run may go on into the next row; offsets need not increase.
  EXPECT_EQ(frame_text(set, 1), grid_join({".111", "111."}));
  EXPECT_EQ(set.frames[1].kind, 3);
  sprite_set_empty(&set);
}

TEST(FirstGameFrames, FaultsEndTheLoadKeepingEarlierFrames) {
  // Skip 0, then copy two 4s: the "44" that must survive a fault in the frame after it.
  frame_bytes good{2, 1, 0, 0, {{0, 2, 4, 4}}};
  struct row {
    const char* what;
    bytes file;
    int32_t count;  // frames counted in the set
    int32_t loaded;  // frames decoded before the fault
  };
  bytes past_pixels = frames_file({good, {2, 1, 0, 0, {{0, 3, 1, 1, 1}}}}, {0, 1});
  // The faulty frame is placed last, so its copy of 2 meets the end of the file after one byte.
  bytes past_end = frames_file({good, {2, 1, 0, 0, {{0, 2, 1}}}}, {0, 1});
  bytes wide = frames_file({good, {641, 1, 0, 0, {{}}}}, {0, 1});
  bytes hot = frames_file({{2, 1, 641, 0, {{}}}}, {0});
  // Nine rows need a 36-byte offset table, but nothing follows the header.
  bytes no_rows = frames_file({good, {2, 9, 0, 0, {}}}, {0, 1});
  const row rows[] = {
      {"run past the last pixel", past_pixels, 2, 1},
      {"copy past the frame's end", past_end, 2, 1},
      {"width over 640", wide, 2, 1},
      {"hot spot over 640", hot, 1, 0},
      {"row table past the end", no_rows, 2, 1},
  };
  for (const row& r : rows) {
    typuspr set;
    EXPECT_FALSE(decode_first_game_frames(r.file.data(), r.file.size(), 0, set)) << r.what;
    // The count is the one the file declares, so it includes frames that were never decoded.
    EXPECT_EQ(set.count, r.count) << r.what;
    int32_t loaded = 0;
    for (const typspr& f : set.frames) loaded += f.loaded;
    EXPECT_EQ(loaded, r.loaded) << r.what;
    if (r.loaded) {
      EXPECT_EQ(frame_text(set, 0), "44") << r.what;
    }
    // A failed load still leaves decoded frames in the set, and they have to be released.
    sprite_set_empty(&set);
  }
}

TEST(FirstGameFrames, FileLevelLimits) {
  typuspr set;
  // 26 bytes is the least two frames can take: 2 for the count, 2 * 4 for offsets and 2 * 8 for
  // headers.
  bytes two(26, 0);
  two[0] = 2;
  two[2] = 26;  // both frames at the end: their headers cannot fit
  two[6] = 26;
  EXPECT_FALSE(decode_first_game_frames(two.data(), two.size(), 0, set));
  // One byte under that minimum, so the load fails with the set's count at 0.
  bytes short_two(25, 0);
  short_two[0] = 2;
  EXPECT_FALSE(decode_first_game_frames(short_two.data(), short_two.size(), 0, set));
  EXPECT_EQ(set.count, 0);
  bytes none{0, 0, 0, 0};
  EXPECT_FALSE(decode_first_game_frames(none.data(), none.size(), 0, set));
  bytes beyond = frames_file({{1, 1, 0, 0, {{1, 1, 5}}}}, {0});
  // Changes the low byte of the first offset from 6 to 255 in a file of 21 bytes.
  beyond[2] = 0xFF;  // offset past the end
  EXPECT_FALSE(decode_first_game_frames(beyond.data(), beyond.size(), 0, set));
  EXPECT_FALSE(decode_first_game_frames(nullptr, 0, 0, set));
  sprite_set_empty(&set);
}

TEST(FirstGameWriters, FilesReadBackAsWritten) {
  // A fixed seed, so a failing trial number can be run again.
  std::mt19937 rng(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  pallette3 pal{};
  for (int i = 0; i < 256; ++i)
    pal[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 5), static_cast<uint8_t>(255 - i)};
  for (int trial = 0; trial < 40; ++trial) {
    // The first trial takes the largest size allowed, 640 by 480.
    int w = trial == 0 ? 640 : pick(1, 300), h = trial == 0 ? 480 : pick(1, 60);
    bytes px(static_cast<size_t>(w) * h);
    // Long runs, short runs and noise, with plenty of zeros.
    for (size_t i = 0; i < px.size();) {
      // Each third trial has runs of up to 400, more than a one-byte length can hold, so the
      // writers must split them where the format needs it.
      size_t run = static_cast<size_t>(pick(1, trial % 3 == 0 ? 400 : 4));
      uint8_t v = pick(0, 2) ? 0 : static_cast<uint8_t>(pick(0, 255));
      // About one pixel in six is random, which breaks up the runs.
      for (size_t k = 0; k < run && i < px.size(); ++k, ++i) px[i] = pick(0, 5) ? v : static_cast<uint8_t>(pick(0, 255));
    }
    bytes file;
    ASSERT_TRUE(encode_first_game_picture(px.data(), w, h, pal, file));
    decoded d = picture(file);
    ASSERT_TRUE(d.ok) << trial;
    EXPECT_EQ(d.px, px) << trial;
    EXPECT_EQ(d.pal[77].g, pal[77].g);
    EXPECT_EQ(d.pal[77].r, pal[77].r);
    // The same vector serves each writer in turn, so a writer must replace its contents; leftover
    // bytes would break the exact length checks.
    ASSERT_TRUE(encode_first_game_image(px.data(), w, h, -w / 2, h, file));
    d = image(file);
    ASSERT_TRUE(d.ok) << trial;
    EXPECT_EQ(d.px, px) << trial;

    // The 1x1 frame after the large one shows that the second offset is right.
    std::vector<first_game_frame> frames{{w, h, w / 2, -h, px}, {1, 1, 0, 0, {9}}};
    typuspr set;
    ASSERT_TRUE(encode_first_game_sprites(frames, file));
    ASSERT_TRUE(decode_first_game_frames(file.data(), file.size(), first_game_sprite_kind, set));
    EXPECT_EQ(bytes(set.frames[0].pixels, set.frames[0].pixels + px.size()), px) << trial;
    EXPECT_EQ(set.frames[0].hot_y, -h);
    EXPECT_EQ(set.frames[1].pixels[0], 9);
    ASSERT_TRUE(encode_first_game_shadows(frames, file));
    ASSERT_TRUE(decode_first_game_frames(file.data(), file.size(), first_game_shadow_kind, set));
    // A shadow keeps only whether a pixel was nonzero, not its index.
    for (size_t i = 0; i < px.size(); ++i) ASSERT_EQ(set.frames[0].pixels[i], px[i] ? 1 : 0) << i;
    sprite_set_empty(&set);
  }
  // Starts empty and must still be empty after the four refusals: a hot spot over 640, a width
  // over 640, no frames, and a 2x2 frame with one pixel byte.
  bytes file;
  bytes one{1};
  EXPECT_FALSE(encode_first_game_image(one.data(), 1, 1, 641, 0, file));
  EXPECT_FALSE(encode_first_game_picture(one.data(), 641, 1, pal, file));
  EXPECT_FALSE(encode_first_game_sprites({}, file));
  EXPECT_FALSE(encode_first_game_sprites({{2, 2, 0, 0, {1}}}, file));
  EXPECT_TRUE(file.empty());
}

}  // namespace
