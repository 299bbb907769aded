/*
 * Checks the base64 encoder and decoder against known texts, edge cases and a round trip of
 * generated bytes. Two helpers wrap the raw buffer calls and cut the output to the returned count,
 * so the tests compare whole strings and byte vectors. The suite's setup runs base64_init once
 * before the first test. The capacity test also calls the codec directly, as it must see the
 * buffer and the error result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/codecs/base64.h"
#include "fixture_files.h"
#include "support/test_support.h"

namespace {

using bytes = std::vector<uint8_t>;

std::string encode(const bytes& in, uint32_t capacity) {
  std::string out(capacity, '\0');
  // A negative result fails the check and gives an empty string, so the caller's comparison still
  // runs.
  int32_t n = base64_encode(in.data(), static_cast<uint32_t>(in.size()), out.data(), capacity);
  EXPECT_GE(n, 0);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

int32_t decode(const std::string& text, bytes& out) {
  std::string in(text);  // exactly sized for the sanitizer
  // Room for the whole groups only: 6 characters give 3 bytes, as a group cut short adds nothing.
  out.assign(3 * (in.size() / 4), 0);
  int32_t n = base64_decode(in.data(), static_cast<uint32_t>(in.size()), out.data());
  if (n >= 0) out.resize(static_cast<size_t>(n));
  return n;
}

bytes as_bytes(const std::string& s) { return bytes(s.begin(), s.end()); }

class Base64 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { base64_init(); }
};

// Python's MIME encoder (base64.encodebytes) ends every line, the last one too,
// with a line feed; ours does so only after a line of 19 whole groups.
TEST_F(Base64, EncodingMatchesMimeButForTheLastLineFeed) {
  std::string data = read_host_file(fixture_path("base64_data.bin"));
  std::string mime = read_host_file(fixture_path("base64_mime.txt"));
  ASSERT_EQ(data.size(), 400u);
  std::map<size_t, std::string> texts;
  size_t at = 0;
  // Each record is '#', the input length, a line feed and the expected text up to the next '#', a
  // character base64 does not use.
  while (at < mime.size()) {
    size_t eol = mime.find('\n', at);
    size_t n = std::stoul(mime.substr(at + 1, eol - at - 1));
    size_t next = mime.find('#', eol);
    if (next == std::string::npos) next = mime.size();
    texts[n] = mime.substr(eol + 1, next - eol - 1);
    at = next;
  }
  ASSERT_EQ(texts.size(), 13u);
  for (const auto& [n, text] : texts) {
    bytes in(data.begin(), data.begin() + static_cast<long>(n));
    // 57 bytes make 19 whole groups, so the line feed stays. 56 bytes end in a padded group, and
    // 60 bytes in a short line, so theirs is cut off.
    bool full_lines = n > 0 && n % 3 == 0 && (n / 3) % 19 == 0;
    std::string want = full_lines || text.empty() ? text : text.substr(0, text.size() - 1);
    EXPECT_EQ(encode(in, 2 * 400), want) << n;
    bytes back;
    EXPECT_EQ(decode(text, back), static_cast<int32_t>(n));  // MIME text decodes too
    EXPECT_EQ(back, in) << n;
  }
}

TEST_F(Base64, EdgeCasesOfTheFormat) {
  EXPECT_EQ(encode(as_bytes("abc"), 16), "YWJj");
  EXPECT_EQ(encode(as_bytes("a"), 16), "YQ==");
  EXPECT_EQ(encode(as_bytes("ab"), 16), "YWI=");
  EXPECT_EQ(encode({}, 0), "");
  // 19 groups give 76 characters and a line feed; the 58th byte adds a padded group of 4.
  EXPECT_EQ(encode(bytes(57, 7), 200).size(), 77u);
  EXPECT_EQ(encode(bytes(57, 7), 200).back(), '\n');
  EXPECT_EQ(encode(bytes(58, 7), 200).size(), 81u);

  struct decoded {
    std::string text;
    std::string data;
  } table[] = {
      {"YWJj\n", "abc"},
      {"\nYWJj", "abc"},
      {"Y\r\nW\nJ\rj\n", "abc"},
      {"YQ==", "a"},
      {"YQ==YWI=", "aab"},        // padding inside the text does not end it
      {"YWJj*YWJj", "abc"},       // the group holding '*' ends decoding
      {"YWJjYW", "abc"},          // a group cut short adds nothing
      {"YWJj\n\r\n", "abc"},
      {"", ""},
  };
  for (const decoded& d : table) {
    bytes out;
    EXPECT_EQ(decode(d.text, out), static_cast<int32_t>(d.data.size())) << d.text;
    EXPECT_EQ(out, as_bytes(d.data)) << d.text;
  }
}

TEST_F(Base64, BadCharacterInAPaddedGroupNeverGivesANegativeCount) {
  // Taking the group's padding off the count would give -2 or eat decoded bytes.
  for (auto [text, n] : {std::pair{"QQ=*", 0}, {"*Q==", 0}, {"YWJjQQ=*", 3}, {"YWJjQ*==", 3}}) {
    bytes out;
    EXPECT_EQ(decode(text, out), n) << text;
  }
}

TEST_F(Base64, EncoderNeverWritesPastItsCapacity) {
  bytes in(100, 0x5A);
  int32_t need = static_cast<int32_t>(encode(in, 400).size());
  // 100 bytes take 34 groups, and one line feed follows the 19th.
  ASSERT_EQ(need, 4 * 34 + 1);
  std::string out(need + 8, '#');
  EXPECT_EQ(base64_encode(in.data(), 100, out.data(), static_cast<uint32_t>(need - 1)), -1);
  // The refused call must leave the buffer untouched, not filled up to its capacity.
  EXPECT_EQ(out, std::string(need + 8, '#'));
  EXPECT_EQ(base64_encode(in.data(), 100, out.data(), static_cast<uint32_t>(need)), need);
  EXPECT_EQ(base64_encode(nullptr, 3, out.data(), 100), -1);
  EXPECT_EQ(base64_decode(nullptr, 4, nullptr), -1);
}

TEST_F(Base64, LargeBlocksRoundTrip) {
  bytes in(200000);
  uint32_t x = 99;
  // A fixed seed gives the same bytes on every run; the top byte of each step is used.
  for (uint8_t& b : in) b = static_cast<uint8_t>((x = x * 69069u + 1u) >> 24);
  std::string text = encode(in, 2 * 200000);
  bytes back;
  EXPECT_EQ(decode(text, back), 200000);
  EXPECT_EQ(back, in);
}

}  // namespace
