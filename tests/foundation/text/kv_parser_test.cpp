#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/cp1251.h"
#include "foundation/text/kv_parser.h"

namespace {

preca parse(const std::string& text, int32_t keep_blanks = 0, bool braces = true) {
  return parse_text(text.data(), static_cast<uint32_t>(text.size()), keep_blanks, '=', braces);
}

std::vector<std::string> keys_of(const preca& list) {
  std::vector<std::string> keys;
  for (const parserectyp& r : list) keys.push_back(r.key);
  return keys;
}

TEST(KvParser, KeysAndValuesOfSingleLines) {
  struct Case {
    std::string text;
    int32_t keep;
    bool yields;
    std::string key, value;
  } cases[] = {
      {"a=1", 0, true, "a", "1"},
      {" a = 1 ", 0, true, "a", "1"},
      {" a = 1 ", 1, true, " a ", "1 "},
      {"\tkey\t=\t5\t", 0, true, "key", "5"},
      {"\tkey\t=\t5\t", 1, true, "key", "5\t"},
      {"names = a b  c", 1, true, "names ", "a b  c"},
      {"names = a b  c", 0, true, "names", "abc"},
      {"k=v // note", 0, true, "k", "v"},
      {"k=v // note", 1, true, "k", "v "},
      {"k=v;note", 0, true, "k", "v"},
      {"k=v/w", 0, true, "k", "v/w"},  // one slash is no comment
      {"k=v/", 0, true, "k", "v/"},
      {"a//b=1", 0, true, "a//b", "1"},  // the key part knows no line comments
      {"//c=1", 0, false, "", ""},
      {";c=1", 0, false, "", ""},
      {"x", 0, false, "", ""},
      {"  //c=1", 0, true, "//c", "1"},
      {"{note}", 0, false, "", ""},
      {"{note} a=1", 0, true, "a", "1"},
      {"a=1 {note}", 0, false, "", ""},
      {"a=1 {note} ", 0, true, "a", "1"},
      {"a{x}b=1", 0, true, "ab", "1"},
      {"a{=}b=1", 0, true, "ab", "1"},  // a separator inside a comment does not count
      {"ab{", 0, false, "", ""},        // ends inside a comment opened in the key
      {"a=1 {open", 0, false, "", ""},
      {"Dirs:", 0, true, "Dirs:", ""},
      {"a=", 0, true, "a", ""},
      {"=5", 0, true, "", "5"},
      {"a=b=c", 0, true, "a", "b=c"},
      {"a\r=1", 0, true, "a", "1"},
      {std::string("a\0b=1", 5), 0, true, std::string("a\0b", 3), "1"},
      {"Имя=Ход игрока"_cp.data(), 1, true, "Имя"_cp.data(), "Ход игрока"_cp.data()},
  };
  for (const Case& c : cases) {
    preca list = parse(c.text, c.keep);
    ASSERT_EQ(list.size(), c.yields ? 1u : 0u) << '"' << c.text << "\" keep " << c.keep;
    if (!c.yields) continue;
    EXPECT_EQ(list[0].key, c.key) << c.text;
    EXPECT_EQ(list[0].value, c.value) << c.text;
    std::string line = c.text;
    std::erase(line, '\r');
    EXPECT_EQ(list[0].line, line);
  }
}

TEST(KvParser, WithoutBraceCommentsBracesAreText) {
  preca list = parse("a{b}=1{x}", 0, false);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].key, "a{b}");
  EXPECT_EQ(list[0].value, "1{x}");
}

TEST(KvParser, NumbersBooleansAndReals) {
  struct Case {
    std::string text;
    int32_t keep;
    int32_t int_value;
    bool bool_value;
    double real_value;
  } cases[] = {
      {"a=1", 0, 1, true, 1.0},       {"x=1.5", 0, 0, false, 1.5},  // no integer, so false
      {"x=2e3", 0, 0, false, 2000.0}, {"x=2E3", 0, 0, false, 0.0},  // only "e" marks a real
      {"v=-3", 0, -3, false, -3.0},   {"v=+4", 0, 4, true, 4.0},    {"v=0", 0, 0, false, 0.0},
      {"v=0x10", 0, 16, true, 16.0},  {"v=$10", 0, 0, false, 0.0},  // must start with a sign or digit
      {"v=yes", 0, 0, false, 0.0},    {"v=.5", 0, 0, false, 0.0},   {"v=12a", 0, 0, false, 0.0},
      {"v= 7 ", 1, 7, true, 7.0},
  };
  for (const Case& c : cases) {
    preca list = parse(c.text, c.keep);
    ASSERT_EQ(list.size(), 1u) << c.text;
    EXPECT_EQ(list[0].int_value, c.int_value) << c.text;
    EXPECT_EQ(list[0].bool_value, c.bool_value) << c.text;
    EXPECT_DOUBLE_EQ(list[0].real_value, c.real_value) << c.text;
  }
}

TEST(KvParser, TuplesFollowTheCountOfSeparators) {
  using r2 = std::array<double, 2>;
  using r3 = std::array<double, 3>;
  using r4 = std::array<double, 4>;
  using r5 = std::array<double, 5>;
  preca list = parse("pos=1,2,3\nsize = 1 2 3 4 5\n a = 1 \nxy=1.5,2.5\nw=no,1,2,3,4", 1);
  ASSERT_EQ(list.size(), 5u);
  const parserectyp& pos = list[0];  // two commas: real2 and real3 only
  EXPECT_EQ(pos.real2, (r2{1, 0}));
  EXPECT_EQ(pos.real3, (r3{1, 2, 3}));
  EXPECT_EQ(pos.real4, (r4{}));
  EXPECT_EQ(pos.real5, (r5{}));
  EXPECT_EQ(pos.int_value, 0);
  const parserectyp& size = list[1];  // four kept blanks fill all four
  EXPECT_EQ(size.value, "1 2 3 4 5");
  EXPECT_EQ(size.real5, (r5{1, 2, 3, 4, 5}));
  EXPECT_EQ(size.real4, (r4{1, 2, 3, 0}));
  EXPECT_EQ(size.real3, (r3{1, 2, 0}));
  EXPECT_EQ(size.real2, (r2{1, 0}));
  const parserectyp& blank = list[2];  // the kept trailing blank counts once
  EXPECT_EQ(blank.real2, (r2{1, 0}));
  EXPECT_EQ(blank.real3, (r3{}));
  EXPECT_EQ(list[3].real2, (r2{1.5, 2.5}));
  EXPECT_EQ(list[3].real_value, 0);  // "1.5,2.5" is no single real
  EXPECT_EQ(list[4].real5, (r5{}));   // a value that starts with a letter converts nothing
  // Without kept blanks a blank never separates.
  preca dropped = parse("size = 1 2", 0);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].value, "12");
  EXPECT_EQ(dropped[0].int_value, 12);
  EXPECT_EQ(dropped[0].real2, (r2{}));
}

TEST(KvParser, BraceCommentsSpanLines) {
  // "{" closing a value opens a comment that swallows lines up to the "}";
  // the closing line yields what follows the brace.
  EXPECT_EQ(keys_of(parse("a=1{\nb=2\nc=3}d=4\ne=5")), (std::vector<std::string>{"a", "d", "e"}));
  EXPECT_EQ(parse("a=1{\nb=2\nc=3}d=4")[0].value, "1");
  // A lone "}" is too short to read and closes nothing; comment lines are skipped whole.
  EXPECT_EQ(keys_of(parse("x=1 {open\nb=2\n}\n;}\n//}\n} y=2\nz=3")), (std::vector<std::string>{"y", "z"}));
  // A closing line with nothing after the brace yields nothing.
  EXPECT_EQ(keys_of(parse("{open\nb=2\nnote}\nc=3")), (std::vector<std::string>{"c"}));
  EXPECT_EQ(keys_of(parse("{open\nb=2\nnote} tail\nc=3")), (std::vector<std::string>{"tail", "c"}));
  // Nor does a lone "{" open one.
  EXPECT_EQ(keys_of(parse("{\nb=2")), (std::vector<std::string>{"b"}));
  // Each call starts outside a comment.
  EXPECT_TRUE(parse("a=1 {open").empty());
  EXPECT_EQ(keys_of(parse("b=2")), (std::vector<std::string>{"b"}));
}

TEST(KvParser, LinesAreCutAt250Characters) {
  std::string longline = "k=" + std::string(298, 'v');
  preca list = parse(longline + "\r\nb=2\r\n");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].line.size(), 250u);
  EXPECT_EQ(list[0].value, std::string(248, 'v'));
  EXPECT_EQ(list[1].line, std::string(50, 'v'));
  EXPECT_EQ(list[1].key, std::string(50, 'v'));
  EXPECT_EQ(list[1].value, "");
  EXPECT_EQ(list[2].key, "b");
  // A line of exactly 250 characters leaves only its line end for the next read.
  std::string exact = "k=" + std::string(248, 'v');
  EXPECT_EQ(keys_of(parse(exact + "\r\nb=2")), (std::vector<std::string>{"k", "b"}));
  EXPECT_EQ(keys_of(parse(exact + "\nb=2")), (std::vector<std::string>{"k", "b"}));
}

TEST(KvParser, ReadsOnlyTheBytesGiven) {
  EXPECT_TRUE(parse_text(nullptr, 0, 0, '=', true).empty());
  EXPECT_TRUE(parse("").empty());
  EXPECT_TRUE(parse("\r\n\r\n\n").empty());
  // A heap block of exactly the given size: reading past it would trip the sanitizer.
  std::string text = "a=1\nb=2";
  std::vector<char> exact(text.begin(), text.end());
  preca all = parse_text(exact.data(), static_cast<uint32_t>(exact.size()), 0, '=', true);
  EXPECT_EQ(keys_of(all), (std::vector<std::string>{"a", "b"}));
  preca part = parse_text(exact.data(), 3, 0, '=', true);
  ASSERT_EQ(part.size(), 1u);
  EXPECT_EQ(part[0].line, "a=1");
  EXPECT_EQ(parse("a=1\nb=2\n;c=3\n\nd=4\n", 0).size(), 3u);
}

}  // namespace
