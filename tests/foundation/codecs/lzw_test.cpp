#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/codecs/lzw.h"
#include "foundation/codecs/md5.h"

namespace {

using bytes = std::vector<uint8_t>;

bytes compress(const bytes& in, uint32_t capacity) {
  bytes out(capacity, 0xA5);  // every byte counted is written, none read
  int32_t n = lzw_compress(in.data(), out.data(), static_cast<uint32_t>(in.size()), capacity, 0);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

bytes expand(const bytes& stream, uint32_t limit) {
  // Exactly sized heap buffers, so the sanitizer sees any stray access.
  bytes in(stream);
  bytes out(limit);
  int32_t n = lzw_expand(in.data(), out.data(), static_cast<uint32_t>(in.size()), limit);
  EXPECT_GE(n, 0);
  out.resize(static_cast<size_t>(n));
  return out;
}

// Codes packed most significant bit first, for hand-made streams.
struct code_writer {
  bytes out;
  uint64_t bits = 0;
  void put(uint32_t code, int width) {
    for (int i = width - 1; i >= 0; --i, ++bits) {
      if (bits / 8 >= out.size()) out.push_back(0);
      if ((code >> i) & 1) out[bits / 8] |= static_cast<uint8_t>(0x80 >> (bits % 8));
    }
  }
  bytes stream() const {  // the length convention of lzw_compress
    bytes s = out;
    s.resize(bits / 8 + 1, 0);
    return s;
  }
};

// Every ordered byte pair exactly once (de Bruijn sequence of order 2), so each
// byte makes the compressor emit one literal and learn one code.
bytes all_pairs() {
  bytes seq;
  for (int a = 0; a < 256; ++a) {
    seq.push_back(static_cast<uint8_t>(a));
    for (int b = a + 1; b < 256; ++b) {
      seq.push_back(static_cast<uint8_t>(a));
      seq.push_back(static_cast<uint8_t>(b));
    }
  }
  seq.push_back(0);
  return seq;
}

TEST(Lzw, WorkedExamplesGiveTheirExactBytes) {
  struct example {
    bytes in, stream;
  } table[] = {
      {{}, {0x80, 0x40, 0x20, 0x20}},
      {{0x61}, {0x80, 0x18, 0x60, 0x20}},
      {{0x61, 0x62, 0x63}, {0x80, 0x18, 0x4C, 0x46, 0x38, 0x08}},
      {{0x61, 0x61, 0x61, 0x61}, {0x80, 0x18, 0x60, 0x46, 0x18, 0x08}},
  };
  for (const example& e : table) {
    EXPECT_EQ(compress(e.in, 64), e.stream);
    EXPECT_EQ(expand(e.stream, 64), e.in);
  }
}

TEST(Lzw, StreamEndingOnAByteBoundaryCountsOneZeroByteMore) {
  // Codes 256, 97, 98, 99, 100, 101, 102, 257: eight 9-bit codes, 72 bits.
  bytes in = {97, 98, 99, 100, 101, 102};
  bytes out(64, 0xEE);
  int32_t n = lzw_compress(in.data(), out.data(), static_cast<uint32_t>(in.size()), 64, 0);
  ASSERT_EQ(n, 72 / 8 + 1);
  EXPECT_EQ(out[9], 0);
  out.resize(static_cast<size_t>(n));
  EXPECT_EQ(expand(out, 64), in);
}

TEST(Lzw, WidthSwitchesAndClearFallWhereTheFormatPutsThem) {
  bytes in = all_pairs();  // 65537 bytes, one literal code per byte
  // Learned code k = 257 + i when literal i is emitted; the width grows after
  // learning 511, 1023 and 2047, and a 12-bit clear follows learning 4093.
  uint64_t bits = 9;  // leading clear
  int width = 9;
  uint32_t next = 257;
  for (size_t i = 0; i + 1 < in.size(); ++i) {
    bits += width;
    ++next;
    if (next == 511 || next == 1023 || next == 2047) ++width;
    if (next == 4093) {
      bits += width;
      width = 9;
      next = 257;
    }
  }
  bits += 2 * width;  // last literal and the end code
  bytes stream = compress(in, 2 * static_cast<uint32_t>(in.size()));
  EXPECT_EQ(stream.size(), bits / 8 + 1);
  EXPECT_EQ(expand(stream, static_cast<uint32_t>(in.size())), in);
}

// The compressor widens one learned code before the expander does, so a
// stream whose last string is the one at which the expander widens carries its
// end code at the old width. Inputs ending at and around every switch point,
// before and after the clear, read back exactly.
TEST(Lzw, StreamsEndingAtEveryWidthSwitchRoundTrip) {
  const bytes pairs = all_pairs();
  // Each byte learns one code: a prefix of n bytes ends after learning 256 + n.
  for (size_t cycle : {size_t{0}, size_t{4093 - 257}})
    for (size_t last_learned : {510, 511, 1022, 1023, 2046, 2047, 4093})
      for (size_t n = cycle + last_learned - 256 - 2; n <= cycle + last_learned - 256 + 2; ++n) {
        const bytes in(pairs.begin(), pairs.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_EQ(expand(compress(in, static_cast<uint32_t>(2 * n + 16)), static_cast<uint32_t>(2 * n + 16)), in)
            << n << " bytes";
      }
}

// Runs of zeros, small counters and noise, like a saved game.
bytes mixed_data() {
  bytes in;
  uint32_t x = 12345;
  for (int i = 0; i < 300000; ++i) {
    x = x * 1103515245u + 12345u;
    if (i % 1000 < 400)
      in.push_back(0);
    else if (i % 1000 < 700)
      in.push_back(static_cast<uint8_t>(i / 7));
    else
      in.push_back(static_cast<uint8_t>(x >> 24));
  }
  return in;
}

TEST(Lzw, LongMixedDataRoundTrips) {
  const bytes in = mixed_data();
  bytes stream = compress(in, 2 * static_cast<uint32_t>(in.size()));
  ASSERT_GT(stream.size(), 4u);
  EXPECT_LT(stream.size(), in.size());
  EXPECT_EQ(expand(stream, static_cast<uint32_t>(in.size())), in);
}

// Stored saves hold these bytes: a faster compressor must give them exactly,
// through many dictionary clears.
TEST(Lzw, LongMixedDataKeepsItsStoredBytes) {
  const bytes in = mixed_data();
  const bytes stream = compress(in, 2 * static_cast<uint32_t>(in.size()));
  md5_digest d;
  md5_buffer(d, stream.data(), static_cast<int64_t>(stream.size()));
  EXPECT_EQ(stream.size(), 188739u);
  EXPECT_EQ(md5_hex(d), "E75BE76D476A60EF6C9682AF25B414C3");
}

// The compressor as the format describes it, a byte at a time over a map of
// (prefix << 8 | byte).
bytes reference_compress(const bytes& in, uint8_t drop_bits) {
  const uint8_t mask = drop_bits >= 8 ? 0 : static_cast<uint8_t>((0xFFu >> drop_bits) << drop_bits);
  std::unordered_map<uint32_t, uint32_t> dict;
  code_writer w;
  int width = 9;
  uint32_t next = 257;
  w.put(256, width);
  uint32_t cur = in.empty() ? 256 : in[0] & mask;
  for (size_t i = 1; i < in.size(); ++i) {
    const uint8_t c = in[i] & mask;
    auto it = dict.find(cur << 8 | c);
    if (it != dict.end()) {
      cur = it->second;
      continue;
    }
    w.put(cur, width);
    dict[cur << 8 | c] = ++next;
    if (next == 511 || next == 1023 || next == 2047) {
      ++width;
    } else if (next == 4093) {
      w.put(256, width);
      width = 9;
      dict.clear();
      next = 257;
    }
    cur = c;
  }
  w.put(cur, width);
  w.put(257, width);
  return w.stream();
}

// Inputs of the kinds the compressor takes shortcuts on: long runs (of every
// length around the 16 bytes it follows at once), strings met before with
// a different byte somewhere, few symbols, noise; some long enough for many
// dictionary clears.
bytes generated(int kind, size_t n, uint32_t seed) {
  bytes in(n);
  uint32_t x = seed;
  auto next = [&x] { return (x = x * 1103515245u + 12345u) >> 16; };
  for (size_t i = 0; i < n; ++i) {
    const uint32_t r = next();
    switch (kind) {
      case 0:  // noise
        in[i] = static_cast<uint8_t>(r);
        break;
      case 1:  // four symbols
        in[i] = static_cast<uint8_t>(r & 3);
        break;
      case 2:  // zero runs of 1 to 64 bytes between noise
        in[i] = r % 64 == 0 ? static_cast<uint8_t>(r >> 8) : (i > 0 && r % 65 != 0 ? in[i - 1] : 0);
        break;
      case 3:  // records 300 bytes apart with a changed byte now and then
        in[i] = i >= 300 && r % 97 != 0 ? in[i - 300] : static_cast<uint8_t>(r);
        break;
      default:  // long zero runs between short noisy records, as in saved games
        in[i] = i % 700 < 24 ? static_cast<uint8_t>(r) : 0;
    }
  }
  return in;
}

TEST(Lzw, CompressorGivesTheReferenceBytesForEveryInput) {
  bytes zero_runs;  // a zero run of every length up to 70, one byte between them
  for (size_t n = 0; n <= 70; ++n) {
    zero_runs.insert(zero_runs.end(), n, 0);
    zero_runs.push_back(static_cast<uint8_t>(n + 1));
  }
  std::vector<std::pair<bytes, uint8_t>> inputs = {
      {{}, 0}, {{0x00}, 0}, {{0xFF}, 0}, {{0xFF}, 3}, {bytes(15, 7), 0}, {bytes(16, 7), 0},
      {bytes(17, 7), 0}, {bytes(33, 0), 0}, {bytes(4000, 0), 0}, {zero_runs, 0}, {all_pairs(), 0},
      {mixed_data(), 0}, {mixed_data(), 2}, {bytes(1000 * 1000, 0), 0},
  };
  for (size_t tail = 14; tail <= 18; ++tail) {  // the input ends in a run just short of or past 16 bytes
    bytes in(300, 0);
    in.push_back(1);
    in.insert(in.end(), tail, 0);
    inputs.push_back({in, 0});
  }
  for (int kind = 0; kind < 5; ++kind)
    for (size_t n : {size_t{1}, size_t{2}, size_t{17}, size_t{100}, size_t{5000}, size_t{200000}})
      for (uint8_t drop : {0, 1, 8})
        if (n < 200000 || drop == 0) inputs.push_back({generated(kind, n, uint32_t(n) + uint32_t(kind)), drop});
  for (const auto& [in, drop] : inputs) {
    const bytes want = reference_compress(in, drop);
    const auto capacity = static_cast<uint32_t>(want.size());
    bytes got(capacity + 8, 0xA5);
    const int32_t n = lzw_compress(in.data(), got.data(), static_cast<uint32_t>(in.size()), capacity, drop);
    ASSERT_EQ(n, static_cast<int32_t>(want.size())) << in.size() << " bytes, drop " << int(drop);
    got.resize(want.size());
    ASSERT_EQ(got, want) << in.size() << " bytes, drop " << int(drop);
  }
}

TEST(Lzw, DropBitsMasksEveryByte) {
  bytes in = {0xFF, 0x81, 0x7F, 0x00};
  bytes out(64);
  int32_t n = lzw_compress(in.data(), out.data(), 4, 64, 4);
  out.resize(static_cast<size_t>(n));
  EXPECT_EQ(expand(out, 64), (bytes{0xF0, 0x80, 0x70, 0x00}));
}

TEST(Lzw, CompressorNeverWritesPastItsCapacity) {
  bytes in = all_pairs();
  in.resize(5000);
  uint32_t need = static_cast<uint32_t>(compress(in, 20000).size());
  for (uint32_t cap : {0u, 3u, need / 2, need - 1}) {
    bytes out(cap + 16, 0xEE);
    EXPECT_EQ(lzw_compress(in.data(), out.data(), 5000, cap, 0), 0) << cap;
    for (size_t i = cap; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << cap;
  }
  bytes exact(need);
  EXPECT_EQ(lzw_compress(in.data(), exact.data(), 5000, need, 0), static_cast<int32_t>(need));
}

TEST(Lzw, ExpanderStopsAtItsLimitAndAtTheInputEnd) {
  bytes in = all_pairs();
  in.resize(9000);
  bytes stream = compress(in, 20000);
  bytes cut = expand(stream, 1234);
  EXPECT_EQ(cut, bytes(in.begin(), in.begin() + 1234));
  // A truncated stream gives a prefix of the data, never more.
  bytes half(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
  bytes part = expand(half, 9000);
  ASSERT_GT(part.size(), 100u);
  EXPECT_LT(part.size(), in.size());
  EXPECT_EQ(part, bytes(in.begin(), in.begin() + static_cast<long>(part.size())));
}

TEST(Lzw, DamagedStreamsStopCleanly) {
  struct damaged {
    std::vector<uint32_t> codes;
    bytes expect;
  } table[] = {
      {{256, 256, 97, 257}, {97}},           // clear after clear is a clear
      {{256, 97, 256, 256, 98, 257}, {97, 98}},
      {{256, 300, 97, 257}, {}},             // code never defined
      {{256, 258, 97, 257}, {}},             // learned code right after a clear
      {{256, 97, 98, 262, 97, 257}, {97, 98}},  // beyond next_code + 1
      {{97, 258, 257}, {97, 97, 97}},        // no leading clear: starts fresh
  };
  for (const damaged& d : table) {
    code_writer w;
    for (uint32_t c : d.codes) w.put(c, 9);
    EXPECT_EQ(expand(w.stream(), 64), d.expect);
  }
}

TEST(Lzw, FullDictionaryWithoutClearStops) {
  // Literals only, at the widths the expander expects, but no clear after the
  // dictionary fills: expansion must end without passing its table.
  code_writer w;
  w.put(256, 9);
  int width = 9;
  uint32_t next = 257;
  size_t literals = 0;
  for (int i = 0; i < 5000; ++i, ++literals) {
    w.put(static_cast<uint32_t>(i & 0x7F), width);
    if (i == 0) continue;  // the first literal learns nothing
    ++next;
    if (next == 510 || next == 1022 || next == 2046) ++width;
    if (next == 4093) width = 9;
  }
  w.put(257, width);
  bytes out = expand(w.stream(), 10000);
  EXPECT_EQ(out.size(), 4093u - 257u + 1u);  // the literal that learned 4093 is the last
}

}  // namespace
