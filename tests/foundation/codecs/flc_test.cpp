// FLC files are built here from the format's layout: no tool at hand writes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/codecs/flc.h"

namespace {

using bytes = std::vector<uint8_t>;
constexpr int W = 5, H = 3;

struct flc_file {
  bytes b;
  void u8(int v) { b.push_back(static_cast<uint8_t>(v)); }
  void u16(int v) { u8(v & 0xFF), u8((v >> 8) & 0xFF); }
  void u32(uint32_t v) { u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>(v >> 16)); }
  size_t begin(int type) {
    size_t at = b.size();
    u32(0);
    u16(type);
    return at;
  }
  void end(size_t at, int extra = 0) {  // extra: bytes the stored size leaves out or adds
    uint32_t n = static_cast<uint32_t>(b.size() - at + extra);
    std::memcpy(b.data() + at, &n, 4);
  }
  size_t frame(int subs) {
    size_t at = begin(0xF1FA);
    u16(subs);
    b.insert(b.end(), 8, 0);
    return at;
  }
};

flc_file header(int frames, int w = W, int h = H) {
  flc_file f;
  f.u32(0);
  f.u16(0xAF12);
  f.u16(frames);
  f.u16(w);
  f.u16(h);
  f.u16(8);
  f.u16(0);
  f.u32(70);  // speed
  f.b.resize(128, 0);
  return f;
}

// Palette chunk: one packet of 256 entries (count byte 0), entry i = (i, 2i, 3i).
void full_palette(flc_file& f) {
  size_t at = f.begin(4);
  f.u16(1);
  f.u8(0);
  f.u8(0);
  for (int i = 0; i < 256; ++i) f.u8(i), f.u8(2 * i), f.u8(3 * i);
  f.end(at);
}

// Byte-run frame: row y holds 10y + x; row 0 as a repeat run of 7s plus literals.
bytes base_frame() {
  bytes px(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) px[y * W + x] = static_cast<uint8_t>(y == 0 && x < 2 ? 7 : 10 * y + x);
  return px;
}
void byte_run(flc_file& f, int size_extra = 0) {
  size_t at = f.begin(15);
  bytes px = base_frame();
  for (int y = 0; y < H; ++y) {
    f.u8(0);
    if (y == 0) {
      f.u8(2), f.u8(7);                   // repeat 7 twice
      f.u8(-3), f.u8(2), f.u8(3), f.u8(4);  // then three literals
    } else {
      f.u8(-W);
      for (int x = 0; x < W; ++x) f.u8(px[y * W + x]);
    }
  }
  f.end(at, size_extra);
}

struct decoded {
  shortvid8typ vid;
  ~decoded() {
    for (shortvid8frmtyp& fr : vid.frames) std::free(fr.pixels);
  }
};

void decode(const bytes& file, int32_t limit, decoded& d) {
  bytes copy(file);  // exactly sized for the sanitizer
  flc_decode(copy.data(), copy.size(), limit, d.vid);
}

bytes frame_of(const decoded& d, size_t i) {
  const uint8_t* p = d.vid.frames.at(i).pixels;
  return p ? bytes(p, p + W * H) : bytes();
}

// The three-frame file the main tests share: a full frame, a word delta and a
// byte delta, behind a prefix chunk.
flc_file three_frames(int header_frames) {
  flc_file f = header(header_frames);
  size_t pre = f.begin(0xF100);
  f.u32(0x12345678);
  f.end(pre);
  size_t fr = f.frame(2);
  full_palette(f);
  byte_run(f);
  f.end(fr);
  fr = f.frame(1);  // word delta: skip row 0, row 1 copy a word at x = 1, row 2 repeat
  size_t at = f.begin(7);
  f.u16(2);
  f.u16(0xFFFF);  // skip one row
  f.u16(1), f.u8(1), f.u8(1), f.u8(0xA1), f.u8(0xA2);
  f.u16(1), f.u8(0), f.u8(-2), f.u8(0xB1), f.u8(0xB2);
  f.end(at);
  f.end(fr);
  fr = f.frame(1);  // byte delta: from row 2, one line: skip 3, literal 2
  at = f.begin(12);
  f.u16(2), f.u16(1);
  f.u8(1), f.u8(3), f.u8(2), f.u8(0xC1), f.u8(0xC2);
  f.end(at);
  f.end(fr);
  return f;
}

TEST(Flc, FramesComeOutComplete) {
  decoded d;
  decode(three_frames(3).b, 0x7FFFFFFF, d);
  ASSERT_EQ(d.vid.loaded, 1);
  EXPECT_EQ(d.vid.width, W);
  EXPECT_EQ(d.vid.height, H);
  EXPECT_EQ(d.vid.speed, 70);
  ASSERT_EQ(d.vid.frame_count, 3);
  ASSERT_EQ(d.vid.frames.size(), 3u);
  bytes f0 = base_frame();
  EXPECT_EQ(frame_of(d, 0), f0);
  bytes f1 = f0;
  f1[1 * W + 1] = 0xA1, f1[1 * W + 2] = 0xA2;
  f1[2 * W + 0] = 0xB1, f1[2 * W + 1] = 0xB2, f1[2 * W + 2] = 0xB1, f1[2 * W + 3] = 0xB2;
  EXPECT_EQ(frame_of(d, 1), f1);
  bytes f2 = f1;
  f2[2 * W + 3] = 0xC1, f2[2 * W + 4] = 0xC2;
  EXPECT_EQ(frame_of(d, 2), f2);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(d.vid.palette[3 * i], i);
    EXPECT_EQ(d.vid.palette[3 * i + 2], static_cast<uint8_t>(3 * i));
  }
}

TEST(Flc, FrameLimitAndHeaderCountBoundTheFrames) {
  decoded one;
  decode(three_frames(3).b, 1, one);
  EXPECT_EQ(one.vid.frame_count, 1);
  EXPECT_EQ(frame_of(one, 0), base_frame());
  // A header that promises more frames than the file holds.
  decoded more;
  decode(three_frames(500).b, 0x7FFFFFFF, more);
  EXPECT_EQ(more.vid.frame_count, 3);
  EXPECT_EQ(more.vid.frames.size(), 3u);
  decoded none;
  decode(three_frames(0).b, 0x7FFFFFFF, none);
  EXPECT_EQ(none.vid.loaded, 1);
  EXPECT_EQ(none.vid.frame_count, 0);
}

TEST(Flc, ShiftedChunkHeadsAndPadBytes) {
  flc_file f = header(3);
  size_t fr = f.frame(2);
  full_palette(f);
  byte_run(f, 1);  // odd-sized byte run whose stored size counts its pad byte
  f.u8(0);
  f.end(fr);
  fr = f.frame(1);
  byte_run(f);  // odd size, no pad byte in it...
  f.end(fr);
  f.u8(0);  // ...but one after the frame: the next frame head is met one byte early
  fr = f.frame(1);
  f.u8(0);  // a stray byte: the word delta's head is met one byte early too
  size_t at = f.begin(7);
  f.u16(1);
  f.u16(0x8000 | 0x5E);  // last pixel of row 0, then a zero packet count
  f.u16(0);
  f.end(at);
  f.end(fr);
  decoded d;
  decode(f.b, 0x7FFFFFFF, d);
  ASSERT_EQ(d.vid.frame_count, 3);
  EXPECT_EQ(frame_of(d, 0), base_frame());
  EXPECT_EQ(frame_of(d, 1), base_frame());
  bytes last = base_frame();
  last[W - 1] = 0x5E;
  EXPECT_EQ(frame_of(d, 2), last);
}

// A frame is made only for a byte-run chunk long enough to cover it: a
// 1 KB file declaring a huge frame allocates nothing of its size, and a
// short chunk does not borrow the bytes behind it. Limits refuse larger
// frames and cut the frames at their count.
TEST(Flc, FramesAreBoundByTheChunksAndTheLimits) {
  flc_file big = header(1, 6800, 6800);
  size_t fr = big.frame(1);
  size_t at = big.begin(15);
  for (int i = 0; i < 200; ++i) big.u8(0), big.u8(127), big.u8(5);
  big.end(at);
  big.end(fr);
  decoded d;
  decode(big.b, 0x7FFFFFFF, d);
  EXPECT_EQ(d.vid.loaded, 1);
  EXPECT_EQ(d.vid.frame_count, 0);
  // A byte run whose stored size leaves out most of its rows: the rows are
  // there, but outside the chunk.
  flc_file cut = header(3);
  fr = cut.frame(1);
  byte_run(cut, -16);
  cut.end(fr);
  decoded c;
  decode(cut.b, 0x7FFFFFFF, c);
  EXPECT_EQ(c.vid.frame_count, 0);
  decoded limited;
  flc_decode(three_frames(3).b.data(), three_frames(3).b.size(), flc_limits{2, W, H}, limited.vid);
  EXPECT_EQ(limited.vid.frame_count, 2);
  EXPECT_EQ(frame_of(limited, 0), base_frame());
  for (const flc_limits& small : {flc_limits{9, W - 1, H}, flc_limits{9, W, H - 1}}) {
    decoded refused;
    const bytes file = three_frames(3).b;
    flc_decode(file.data(), file.size(), small, refused.vid);
    EXPECT_EQ(refused.vid.loaded, 0);
    EXPECT_TRUE(refused.vid.frames.empty());
  }
}

TEST(Flc, RefusedHeadersLeaveTheFlagClear) {
  decoded d;
  d.vid.frame_count = 9;
  flc_file f = three_frames(3);
  f.b[4] = 0x11;  // FLI magic 0xAF11
  decode(f.b, 10, d);
  EXPECT_EQ(d.vid.loaded, 0);
  EXPECT_EQ(d.vid.frame_count, 9);
  decode(header(1, 0, 4).b, 10, d);  // width 0
  EXPECT_EQ(d.vid.loaded, 0);
  decode(bytes(100, 0), 10, d);  // shorter than a header
  EXPECT_EQ(d.vid.loaded, 0);
}

TEST(Flc, OverrunsStayInsideTheDataAndTheFrame) {
  flc_file f = header(4);
  size_t fr = f.frame(1);
  size_t at = f.begin(15);  // runs far longer than a row
  f.u8(0), f.u8(100), f.u8(9);
  f.u8(0), f.u8(100), f.u8(9);
  f.u8(0), f.u8(-128);
  f.b.insert(f.b.end(), 128, 3);
  f.end(at);
  f.end(fr);
  fr = f.frame(1);  // word delta: skips to the last row, copies past its end, then below it
  at = f.begin(7);
  f.u16(2);
  f.u16(0x10000 - 2);
  f.u16(1), f.u8(4), f.u8(100);
  f.b.insert(f.b.end(), 200, 0xEE);
  f.u16(0x8000 | 0x44);
  f.u16(1), f.u8(0), f.u8(-128), f.u8(1), f.u8(2);
  f.end(at);
  f.end(fr);
  fr = f.frame(1);  // byte delta starting far below the frame
  at = f.begin(12);
  f.u16(60000), f.u16(1), f.u8(1), f.u8(250), f.u8(-100), f.u8(5);
  f.end(at);
  f.end(fr);
  at = f.begin(0x1234);  // a chunk size below its head: reading stops here
  f.end(at, -4);
  f.frame(0);
  decoded d;
  decode(f.b, 100, d);
  ASSERT_EQ(d.vid.frame_count, 3);
  bytes want(W * H, 9);
  std::memset(want.data() + 2 * W, 3, W);
  EXPECT_EQ(frame_of(d, 0), want);
  want[2 * W + 4] = 0xEE;
  EXPECT_EQ(frame_of(d, 1), want);
  EXPECT_EQ(frame_of(d, 2), want);
  // Every cut of the file and a few damaged copies decode without stray access.
  for (size_t n = 0; n <= f.b.size(); ++n) {
    decoded cut;
    decode(bytes(f.b.begin(), f.b.begin() + static_cast<long>(n)), 100, cut);
  }
  bytes good = three_frames(3).b;
  for (size_t i = 128; i < good.size(); i += 3) {
    bytes bad = good;
    bad[i] ^= 0xA5;
    decoded dd;
    decode(bad, 100, dd);
  }
}

}  // namespace
