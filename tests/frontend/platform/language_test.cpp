// The language table: loading and sorting a file, the binary search over
// tables of every size, cut keys, missing files and refused names.
#include "frontend/platform/services/language.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/text/cp1251.h"
#include "frontend/platform/services/settings.h"
#include "spine_fixture.h"

namespace {

// Exercises the lookup of interface texts, from a file on disk to the string a caller gets. A
// loading test writes a .lng file under dir.path, calls VKE_Loadlang, which picks the file by
// grpcfg.language, and then asks LangStr, which gives back the key itself when no entry matches.
// lang_table is global and a failed load leaves it as it was, so the fixture empties it around
// each test.
struct Language : SpineTest {
  void SetUp() override {
    SpineTest::SetUp();
    DefaultSetup();
    lang_table.clear();
  }
  void TearDown() override {
    lang_table.clear();
    SpineTest::TearDown();
  }
  void language_file(const std::string& name, const std::string& text) {
    ASSERT_TRUE(write_host_file(dir.path + "kvmedia/lng/" + name + ".lng", text));
  }
};

std::vector<std::string> keys() {
  std::vector<std::string> out;
  for (const langtyp& e : lang_table) out.push_back(kv_text(e.key));
  return out;
}

TEST_F(Language, AFileIsLoadedSortedWithBlanksKept) {
  language_file("rus", "b=second\r\n// comment\r\na=first one\r\nc=third\r\n");
  VKE_Loadlang();
  EXPECT_EQ(keys(), (std::vector<std::string>{"a", "b", "c"}));
  // The blank inside the text survives, unlike in the settings block, where reading drops blanks.
  EXPECT_EQ(LangStr("a"), "first one");
  EXPECT_EQ(LangStr("c"), "third");
  EXPECT_EQ(LangStr("A"), "A");  // case counts
  EXPECT_EQ(log_with(std::string("Загрузка языкого блока"_cp)).size(), 1u);
}

TEST_F(Language, KeysAndTextsAreCutTo64Bytes) {
  const std::string long_key(70, 'k'), long_text(80, 't');
  language_file("rus", long_key + "=" + long_text + "\n");
  VKE_Loadlang();
  // The table holds only the first 64 bytes of the key, so the full 70-byte key matches nothing
  // and comes back unchanged.
  EXPECT_EQ(LangStr(long_key), long_key);
  EXPECT_EQ(LangStr(long_key.substr(0, 64)), long_text.substr(0, 64));
}

TEST_F(Language, EveryEntryOfEveryTableSizeIsFound) {
  // Keys in a scrambled order, with bytes above 127 that sort after ASCII.
  for (int n = 1; n <= 40; ++n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
      // Takes keys from both ends in turn: for n = 5 the order is 0, 4, 1, 3, 2, so the loader has
      // to sort.
      const int k = i % 2 == 0 ? i / 2 : n - 1 - i / 2;
      text += "k" + std::string(1, static_cast<char>('0' + k % 10)) + std::string(k / 10, '\xE0') + "=v" +
              std::to_string(k) + "\n";
    }
    language_file("rus", text);
    VKE_Loadlang();
    ASSERT_EQ(lang_table.size(), static_cast<size_t>(n));
    EXPECT_TRUE(std::is_sorted(lang_table.begin(), lang_table.end(), [](const langtyp& a, const langtyp& b) {
      return kv_view(a.key) < kv_view(b.key);
    }));
    for (int k = 0; k < n; ++k) {
      const std::string key = "k" + std::string(1, static_cast<char>('0' + k % 10)) + std::string(k / 10, '\xE0');
      EXPECT_EQ(LangStr(key), "v" + std::to_string(k)) << n << " " << k;
    }
    for (const char* absent : {"", "a", "k", "k0\xE0\xE0\xE0\xE0\xE0", "z"}) EXPECT_EQ(LangStr(absent), absent) << n;
  }
}

TEST_F(Language, ADuplicateKeyGivesOneOfItsTexts) {
  language_file("rus", "x=1\nx=2\ny=3\n");
  VKE_Loadlang();
  const std::string t = LangStr("x");
  // Both entries stay possible answers, because a binary search may stop at either of two equal
  // keys.
  EXPECT_TRUE(t == "1" || t == "2") << t;
  EXPECT_EQ(LangStr("y"), "3");
}

TEST_F(Language, AnEmptyTableGivesTheKey) { EXPECT_EQ(LangStr("stderr"), "stderr"); }

TEST_F(Language, AMissingOrRefusedFileKeepsTheOldTable) {
  language_file("rus", "hello=privet\n");
  VKE_Loadlang();
  for (const char* lang : {"eng", "../rus", "/rus"}) {
    grpcfg.language = lang;
    VKE_Loadlang();
    EXPECT_EQ(LangStr("hello"), "privet") << lang;
  }
  grpcfg.language = "rus";
  path_lingvo = "../kvmedia/lng";
  VKE_Loadlang();
  EXPECT_EQ(LangStr("hello"), "privet");
  // "eng" is merely missing and logs no refusal; the three come from "../rus", "/rus" and the
  // folder in path_lingvo.
  EXPECT_EQ(log_with("refused").size(), 3u);
}

TEST_F(Language, TheLanguageNameIsTrimmed) {
  language_file("eng", "hello=hi\n");
  grpcfg.language = "  eng ";
  VKE_Loadlang();
  EXPECT_EQ(LangStr("hello"), "hi");
}

}  // namespace
