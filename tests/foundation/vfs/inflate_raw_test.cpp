#include "foundation/vfs/inflate_raw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/foundation/vfs/deflate_reference.h"

namespace {

struct result {
  int status;
  size_t produced, consumed;
  std::string out;
};

result inflate_string(const std::string& stream, size_t out_size) {
  result r{0, 7, 7, std::string(out_size, '\x55')};
  r.status = inflate_raw(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                         reinterpret_cast<uint8_t*>(r.out.data()), out_size, &r.produced, &r.consumed);
  r.out.resize(r.produced);
  return r;
}

int count_only(const std::string& stream, size_t* produced) {
  size_t consumed = 0;
  return inflate_raw(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(), nullptr, 0, produced,
                     &consumed);
}

struct sample {
  const char* name;
  std::string data;
};

// Runs of every short period, so that matches copy from every distance the
// copier treats apart (overlapping words, bytes, one repeated byte).
std::string short_periods() {
  std::string out;
  for (size_t period = 1; period <= 40; period++) {
    const std::string unit = sample_random(period, unsigned(period));
    for (size_t n = 0; n < 600; n += period) out += unit;
    out += sample_random(50, unsigned(100 + period));
  }
  return out;
}

std::vector<sample> samples() {
  std::string mixed = sample_text(40000, 7);
  mixed += sample_random(3000, 8);
  mixed += std::string(70000, 'z');
  mixed += sample_text(90000, 9);
  return {{"empty", ""},
          {"one byte", "x"},
          {"short", "abcabcabcabcabcabc, a repeated abcabc"},
          {"text", sample_text(300000, 1)},
          {"random", sample_random(70000, 2)},
          {"zeros", std::string(100000, '\0')},
          {"short periods", short_periods()},
          {"mixed", mixed}};
}

struct strategy {
  const char* name;
  int value;
};

constexpr strategy strategies[] = {{"default", Z_DEFAULT_STRATEGY},
                                   {"filtered", Z_FILTERED},
                                   {"huffman only", Z_HUFFMAN_ONLY},
                                   {"rle", Z_RLE},
                                   {"fixed", Z_FIXED}};

TEST(InflateRaw, DecodesZlibStreamsOfEveryLevelAndStrategy) {
  for (const sample& s : samples()) {
    for (int level : {0, 1, 6, 9}) {
      for (const strategy& st : strategies) {
        SCOPED_TRACE(std::string(s.name) + ", level " + std::to_string(level) + ", " + st.name);
        const std::string stream = zlib_deflate_raw(s.data, level, st.value);
        ASSERT_FALSE(stream.empty());
        const result r = inflate_string(stream, s.data.size());
        ASSERT_EQ(r.status, inflate_ok);
        EXPECT_EQ(r.produced, s.data.size());
        EXPECT_EQ(r.consumed, stream.size());
        EXPECT_TRUE(r.out == s.data);
        size_t counted = 0;
        EXPECT_EQ(count_only(stream, &counted), inflate_ok);
        EXPECT_EQ(counted, s.data.size());
      }
    }
  }
}

// Outputs too short for the fast loop: every match is copied by the careful
// copier, from each distance it treats apart.
TEST(InflateRaw, ShortOutputsOfEveryPeriodAgreeWithTheData) {
  for (size_t period = 1; period <= 20; period++) {
    const std::string unit = sample_random(period, unsigned(period));
    std::string data = "head";
    while (data.size() < 250) data += unit;
    for (int level : {1, 9}) {
      SCOPED_TRACE("period " + std::to_string(period) + ", level " + std::to_string(level));
      const result r = inflate_string(zlib_deflate_raw(data, level), data.size());
      EXPECT_EQ(r.status, inflate_ok);
      EXPECT_TRUE(r.out == data);
    }
  }
}

// Streams that are mostly literals, as saved games are (Base64 text): long
// runs of literals and short ones between matches. Text-like bytes take the
// runs of literals throughout; any bytes go from single symbols to runs and
// back.
std::string base64_like(size_t size, unsigned seed) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::mt19937 gen(seed);
  std::string out;
  for (size_t i = 0; i < size; i++) out += (i % 77 == 76) ? '\n' : alphabet[gen() % 64];
  return out;
}

// Text whose lines are replaced by random printable characters (or random
// bytes, which are no text) with the given chance.
std::string text_with_random_lines(size_t size, unsigned percent, unsigned seed, bool any_byte = false) {
  std::string text = sample_text(size, seed);
  std::mt19937 gen(seed + 1);
  bool replace = false;
  for (char& c : text) {
    if (c == '\n') replace = gen() % 100 < percent;
    else if (replace) c = any_byte ? char(gen()) : char(' ' + gen() % 95);
  }
  return text;
}

// Literal runs of every length from 1 to 40, each followed by a copy of an
// earlier piece, the last ones reaching back the whole window.
std::string runs_of_every_length() {
  std::string out = sample_random(40000, 40);
  std::mt19937 gen(41);
  for (size_t run = 1; run <= 40; run++)
    for (int k = 0; k < 30; k++) {
      out += sample_random(run, unsigned(1000 * run + k));
      const size_t back = k == 29 ? 32768 : 1 + gen() % 20000;
      out += out.substr(out.size() - back, 3 + gen() % 30);
    }
  return out;
}

std::vector<sample> literal_heavy_samples() {
  return {{"base64-like", base64_like(200000, 30)},
          {"10 % random lines", text_with_random_lines(200000, 10, 31)},
          {"50 % random lines", text_with_random_lines(200000, 50, 32)},
          {"75 % random lines", text_with_random_lines(200000, 75, 33)},
          {"50 % lines of random bytes", text_with_random_lines(200000, 50, 35, true)},
          {"runs of every length", runs_of_every_length()}};
}

TEST(InflateRaw, DecodesMostlyLiteralStreamsOfEveryLevelAndStrategy) {
  for (const sample& s : literal_heavy_samples()) {
    for (int level : {1, 6, 9}) {
      for (const strategy& st : strategies) {
        SCOPED_TRACE(std::string(s.name) + ", level " + std::to_string(level) + ", " + st.name);
        const std::string stream = zlib_deflate_raw(s.data, level, st.value);
        const result r = inflate_string(stream, s.data.size());
        ASSERT_EQ(r.status, inflate_ok);
        EXPECT_EQ(r.consumed, stream.size());
        EXPECT_TRUE(r.out == s.data);
      }
    }
  }
}

// The output ends at every point of the last few windows of the fast loop,
// and the input after them holds from nothing to a few bytes of other data.
TEST(InflateRaw, MostlyLiteralStreamsEndAnywhereAgainstTheBuffersEnds) {
  for (bool any_byte : {false, true}) {
    const std::string text = text_with_random_lines(8000, 50, 34, any_byte);
    for (size_t n = 1500; n <= 2700; n += 13) {
      const std::string data = text.substr(0, n);
      const std::string stream = zlib_deflate_raw(data, 6);
      SCOPED_TRACE("size " + std::to_string(n) + (any_byte ? ", random bytes" : ""));
      for (size_t trailing : {0, 1, 7, 8, 15, 16, 17}) {
        const result r = inflate_string(stream + sample_random(trailing, unsigned(n)), n);
        ASSERT_EQ(r.status, inflate_ok) << trailing;
        EXPECT_EQ(r.consumed, stream.size()) << trailing;
        EXPECT_TRUE(r.out == data) << trailing;
      }
      EXPECT_EQ(inflate_string(stream, n - 1).status, inflate_out_full);
    }
  }
}

TEST(InflateRaw, MostlyLiteralStreamsCutAnywhereReportShortInput) {
  for (const sample& s : literal_heavy_samples()) {
    const std::string data = s.data.substr(0, 6000);
    const std::string stream = zlib_deflate_raw(data, 9);
    for (size_t cut = 0; cut < stream.size(); cut++) {
      const result r = inflate_string(stream.substr(0, cut), data.size());
      ASSERT_EQ(r.status, inflate_in_short) << s.name << ", cut at " << cut;
    }
  }
}

TEST(InflateRaw, ConsumedStopsAtTheEndOfTheStream) {
  const std::string data = sample_text(5000, 3);
  for (int level : {0, 6}) {
    const std::string stream = zlib_deflate_raw(data, level);
    const result r = inflate_string(stream + "trailing bytes", data.size());
    EXPECT_EQ(r.status, inflate_ok);
    EXPECT_EQ(r.consumed, stream.size());
    EXPECT_TRUE(r.out == data);
  }
}

TEST(InflateRaw, EveryCutStreamReportsShortInput) {
  std::string data = sample_text(6000, 4) + sample_random(500, 5);
  for (int level : {0, 1, 9}) {
    for (int st : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
      const std::string stream = zlib_deflate_raw(data, level, st);
      for (size_t cut = 0; cut < stream.size(); cut++) {
        const result r = inflate_string(stream.substr(0, cut), data.size());
        ASSERT_EQ(r.status, inflate_in_short) << "level " << level << " cut at " << cut;
        EXPECT_EQ(r.produced, 0u);
        EXPECT_EQ(r.consumed, 0u);
      }
    }
  }
}

TEST(InflateRaw, TooSmallOutputReportsFullBuffer) {
  const std::string data = sample_text(20000, 6);
  for (int level : {0, 1, 9}) {
    for (int st : {Z_DEFAULT_STRATEGY, Z_RLE, Z_FIXED}) {
      const std::string stream = zlib_deflate_raw(data, level, st);
      for (size_t size : {size_t(0), size_t(1), size_t(300), data.size() / 2, data.size() - 1}) {
        SCOPED_TRACE("level " + std::to_string(level) + ", room " + std::to_string(size));
        EXPECT_EQ(inflate_string(stream, size).status, inflate_out_full);
      }
      EXPECT_EQ(inflate_string(stream, data.size() + 100).status, inflate_ok);
    }
  }
}

TEST(InflateRaw, HistoryBeforeTheStartReadsAsZeros) {
  // zlib with a preset history refers back into it; the decoder has none, so
  // its output equals zlib's decoding with an all-zero history.
  const std::string history = sample_text(32768, 10);
  const std::string data = sample_text(50000, 10);
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(history.data()), uInt(history.size()));
  std::string stream(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(stream.data());
  z.avail_out = uInt(stream.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  stream.resize(z.total_out);
  deflateEnd(&z);

  std::string expected(data.size(), '\0');
  ASSERT_EQ(zlib_inflate_raw(stream, reinterpret_cast<unsigned char*>(expected.data()), expected.size(),
                             std::string(32768, '\0')),
            long(data.size()));
  ASSERT_NE(expected, data);
  const result r = inflate_string(stream, data.size());
  EXPECT_EQ(r.status, inflate_ok);
  EXPECT_TRUE(r.out == expected);
}

// Hand-made streams for what zlib never writes.
struct bit_writer {
  std::string bytes;
  unsigned acc = 0, n = 0;
  bit_writer& bits(unsigned value, unsigned count) {
    for (unsigned i = 0; i < count; i++) {
      acc |= ((value >> i) & 1) << n;
      if (++n == 8) {
        bytes += char(acc);
        acc = n = 0;
      }
    }
    return *this;
  }
  // A Huffman code goes most significant bit first.
  bit_writer& code(unsigned value, unsigned len) {
    for (unsigned i = len; i-- > 0;) bits((value >> i) & 1, 1);
    return *this;
  }
  std::string done() const { return n ? bytes + char(acc) : bytes; }
};

// Canonical codes of the given code lengths (RFC 1951, 3.2.2).
std::vector<unsigned> canonical_codes(const std::vector<unsigned>& lens) {
  unsigned count[16] = {}, next[16] = {};
  for (unsigned l : lens) count[l]++;
  count[0] = 0;
  for (unsigned len = 1, c = 0; len < 16; len++) next[len] = c = (c + count[len - 1]) << 1;
  std::vector<unsigned> codes(lens.size());
  for (size_t s = 0; s < lens.size(); s++)
    if (lens[s]) codes[s] = next[lens[s]]++;
  return codes;
}

// A complete code-length code over all 19 symbols: 0-12 in 4 bits, 13-18 in 5.
const std::vector<unsigned> clen_lens = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5};
constexpr unsigned clen_order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct instruction {
  unsigned symbol, extra;
};

// Header of a final dynamic block: counts, the code-length code and the
// code-length instructions.
bit_writer dynamic_header(unsigned nlit, unsigned ndist, const std::vector<unsigned>& clens,
                          const std::vector<instruction>& steps) {
  bit_writer w;
  w.bits(1, 1).bits(2, 2).bits(nlit - 257, 5).bits(ndist - 1, 5).bits(15, 4);
  for (unsigned s : clen_order) w.bits(clens[s], 3);
  const std::vector<unsigned> codes = canonical_codes(clens);
  for (const instruction& i : steps) {
    w.code(codes[i.symbol], clens[i.symbol]);
    if (i.symbol == 16) w.bits(i.extra, 2);
    if (i.symbol == 17) w.bits(i.extra, 3);
    if (i.symbol == 18) w.bits(i.extra, 7);
  }
  return w;
}

std::vector<instruction> direct(const std::vector<unsigned>& lens) {
  std::vector<instruction> steps;
  for (unsigned l : lens) steps.push_back({l, 0});
  return steps;
}

// Code lengths of nlit literal/length and ndist distance codes, with the
// given non-zero entries.
std::vector<unsigned> lengths(unsigned n, std::initializer_list<std::pair<unsigned, unsigned>> set) {
  std::vector<unsigned> lens(n, 0);
  for (auto [s, l] : set) lens[s] = l;
  return lens;
}

std::vector<unsigned> join(std::vector<unsigned> a, const std::vector<unsigned>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(InflateRaw, MalformedStreamsGiveTheirErrors) {
  const std::vector<unsigned> lit_ok = lengths(257, {{'a', 1}, {256, 1}});
  const std::vector<unsigned> dist_ok = lengths(1, {{0, 1}});
  struct error_case {
    const char* name;
    std::string stream;
    int expected;
  };
  const error_case cases[] = {
      {"block type 3", bit_writer().bits(1, 1).bits(3, 2).done(), inflate_bad_block_type},
      {"stored NLEN not the complement", std::string("\x01\x05\x00\x00\x00", 5), inflate_bad_stored_length},
      {"287 literal/length codes",
       bit_writer().bits(1, 1).bits(2, 2).bits(30, 5).bits(0, 5).bits(15, 4).done(), inflate_too_many_codes},
      {"31 distance codes", bit_writer().bits(1, 1).bits(2, 2).bits(0, 5).bits(30, 5).bits(15, 4).done(),
       inflate_too_many_codes},
      {"incomplete code-length code",
       dynamic_header(257, 1, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}).done(),
       inflate_bad_code_length_code},
      {"over-subscribed code-length code",
       dynamic_header(257, 1, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}).done(),
       inflate_bad_code_length_code},
      {"repeat without a length", dynamic_header(257, 1, clen_lens, {{16, 0}}).done(),
       inflate_repeat_without_length},
      {"repeat past the lengths", dynamic_header(257, 1, clen_lens, {{1, 0}, {18, 127}, {18, 127}}).done(),
       inflate_repeat_overrun},
      {"incomplete literal/length code",
       dynamic_header(257, 1, clen_lens, direct(join(lengths(257, {{'a', 2}, {256, 1}}), dist_ok))).done(),
       inflate_bad_literal_code},
      {"over-subscribed literal/length code",
       dynamic_header(257, 1, clen_lens, direct(join(lengths(257, {{'a', 1}, {'b', 1}, {256, 1}}), dist_ok)))
           .done(),
       inflate_bad_literal_code},
      {"incomplete distance code",
       dynamic_header(257, 2, clen_lens, direct(join(lit_ok, lengths(2, {{0, 1}, {1, 2}})))).done(),
       inflate_bad_distance_code},
      {"no end-of-block code",
       dynamic_header(257, 1, clen_lens, direct(join(lengths(257, {{'a', 1}, {'b', 1}}), dist_ok))).done(),
       inflate_no_end_code},
      // Fixed codes: 286 is 11000110, length 3 is 0000001, distance 30 is 11110.
      {"literal/length symbol 286", bit_writer().bits(1, 1).bits(1, 2).code(0xC6, 8).done(),
       inflate_bad_symbol},
      {"distance symbol 30",
       bit_writer().bits(1, 1).bits(1, 2).code('a' + 0x30, 8).code(1, 7).code(30, 5).done(),
       inflate_bad_distance_code},
      {"no input", "", inflate_in_short},
  };
  for (const error_case& c : cases) {
    const result r = inflate_string(c.stream, 1000);
    EXPECT_EQ(r.status, c.expected) << c.name;
    EXPECT_EQ(r.produced, 0u) << c.name;
  }
}

TEST(InflateRaw, DegenerateCodesThatTheFormatAllows) {
  struct valid_case {
    const char* name;
    std::string stream;
    std::string expected;
  };
  // 'a' is 0, end-of-block 10, length 3 is 11; the one distance code is 0.
  bit_writer one_distance =
      dynamic_header(258, 1, clen_lens, direct(join(lengths(258, {{'a', 1}, {256, 2}, {257, 2}}), {1})));
  one_distance.code(0, 1).code(3, 2).code(0, 1).code(2, 2);
  // Only literals: no distance code at all; 'a' is 0, end-of-block 1.
  bit_writer no_distance =
      dynamic_header(257, 1, clen_lens, direct(join(lengths(257, {{'a', 1}, {256, 1}}), {0})));
  no_distance.code(0, 1).code(0, 1).code(1, 1);
  // A single literal/length code: end-of-block alone.
  bit_writer only_end = dynamic_header(257, 1, clen_lens, direct(join(lengths(257, {{256, 1}}), {0})));
  only_end.code(0, 1);
  // Stored blocks of zero and of five bytes, the last one final.
  const std::string stored =
      std::string("\x00\x00\x00\xFF\xFF", 5) + std::string("\x01\x05\x00\xFA\xFF", 5) + "hello";

  const valid_case cases[] = {{"one distance code", one_distance.done(), "aaaa"},
                              {"no distance code", no_distance.done(), "aa"},
                              {"end-of-block only", only_end.done(), ""},
                              {"stored blocks", stored, "hello"}};
  for (const valid_case& c : cases) {
    const result r = inflate_string(c.stream, 100);
    EXPECT_EQ(r.status, inflate_ok) << c.name;
    EXPECT_EQ(r.out, c.expected) << c.name;
    EXPECT_EQ(r.consumed, c.stream.size()) << c.name;
  }
}

TEST(InflateRaw, UsingAMissingDistanceCodeFails) {
  // Lengths without distances: a length symbol may not be used.
  bit_writer w =
      dynamic_header(258, 1, clen_lens, direct(join(lengths(258, {{'a', 1}, {256, 2}, {257, 2}}), {0})));
  w.code(0, 1).code(3, 2).code(0, 1).code(2, 2);
  EXPECT_EQ(inflate_string(w.done(), 100).status, inflate_bad_distance_code);
}

// A code of one symbol longer than the root table leaves most of its
// subtable without a code; a bit pattern that lands there is no code, whatever
// an earlier call left on the stack.
TEST(InflateRaw, PatternsOutsideASingleLongCodeAreNoCodes) {
  // End-of-block alone, in 15 bits (fifteen 0 bits); ten 0 bits then a 1 is no code.
  bit_writer long_end = dynamic_header(257, 1, clen_lens, direct(join(lengths(257, {{256, 15}}), {0})));
  long_end.code(1, 11);
  // One distance code of 15 bits; the length code 11 is followed by eight 0 bits and a 1.
  bit_writer long_distance =
      dynamic_header(258, 1, clen_lens, direct(join(lengths(258, {{'a', 1}, {256, 2}, {257, 2}}), {15})));
  long_distance.code(3, 2).code(1, 9);
  const std::string busy = zlib_deflate_raw(sample_text(200000, 21), 9);
  for (int round = 0; round < 2; round++) {
    // The previous call filled the same stack with the tables of a real stream.
    ASSERT_EQ(inflate_string(busy, 200000).status, inflate_ok);
    EXPECT_EQ(inflate_string(long_end.done(), 100).status, inflate_bad_symbol);
    ASSERT_EQ(inflate_string(busy, 200000).status, inflate_ok);
    EXPECT_EQ(inflate_string(long_distance.done(), 100).status, inflate_bad_distance_code);
  }
}

TEST(InflateRaw, DamagedStreamsStayInsideTheirBuffersAndAgreeWithZlib) {
  const std::string mixed = sample_text(4000, 11) + sample_random(300, 12) + sample_text(4000, 13);
  // Text-like bytes and lines of random bytes too, for the fast loop's other ways.
  const std::string literals = text_with_random_lines(8000, 40, 15);
  const std::string random_lines = text_with_random_lines(8000, 60, 16, true);
  const std::pair<const std::string&, std::string> streams[] = {
      {mixed, zlib_deflate_raw(mixed, 6)},          {mixed, zlib_deflate_raw(mixed, 1, Z_FIXED)},
      {mixed, zlib_deflate_raw(mixed, 0)},          {literals, zlib_deflate_raw(literals, 6)},
      {random_lines, zlib_deflate_raw(random_lines, 6)}};
  std::mt19937 gen(14);
  for (const auto& [data, good] : streams) {
    for (int round = 0; round < 600; round++) {
      std::string bad = good;
      for (int flips = 1 + int(gen() % 3); flips > 0; flips--)
        bad[gen() % bad.size()] ^= char(1 << (gen() % 8));
      // An exactly sized heap buffer, so any write past it is caught.
      std::vector<uint8_t> out(data.size());
      size_t produced = 0, consumed = 0;
      const int status = inflate_raw(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), out.data(),
                                     out.size(), &produced, &consumed);
      std::vector<uint8_t> ref(data.size());
      const long ref_n = zlib_inflate_raw(bad, ref.data(), ref.size());
      // A stream that zlib takes is valid; one that only this decoder takes
      // reaches back before the start of the output.
      if (ref_n >= 0) {
        ASSERT_EQ(status, inflate_ok) << "round " << round;
        ASSERT_EQ(produced, size_t(ref_n));
        ASSERT_TRUE(std::equal(out.begin(), out.begin() + ref_n, ref.begin()));
      }
    }
  }
}

TEST(InflateRaw, MissingArgumentsAreRefused) {
  const uint8_t in[2] = {0x03, 0x00};
  uint8_t out[4];
  size_t produced = 9, consumed = 9;
  EXPECT_EQ(inflate_raw(nullptr, 2, out, 4, &produced, &consumed), inflate_bad_arguments);
  EXPECT_EQ(produced, 0u);
  EXPECT_EQ(consumed, 0u);
  EXPECT_EQ(inflate_raw(in, 2, out, 4, nullptr, &consumed), inflate_bad_arguments);
  EXPECT_EQ(inflate_raw(in, 2, out, 4, &produced, nullptr), inflate_bad_arguments);
  EXPECT_EQ(inflate_raw(in, 2, out, 4, &produced, &consumed), inflate_ok);
  EXPECT_EQ(consumed, 2u);
}

}  // namespace
