/*
 * Checks how Loadlang fills and sorts sysrec.language_table from a file of key=text lines, how
 * Translate looks keys up there, and how SortLang orders the table. The language setting picks the
 * file and the flags, and a load that finds no file must leave table and flags as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/core_log.h"
#include "core/model/system_record.h"
#include "core/persist/language_file.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/random.h"
#include "persist_fixture.h"

namespace {

using LanguageFile = PersistTest;

std::vector<std::string> keys() {
  std::vector<std::string> out;
  for (const langtyp& e : sysrec.language_table) out.push_back(kv_text(e.key));
  return out;
}

TEST_F(LanguageFile, LoadsCutsSortsAndFinds) {
  const std::string long_key = std::string(70, 'k');
  put("data/lng/rus.lng", crlf_lines({
                              "zeta=last letter",
                              std::string("Ход=Ваш ход"_cp),
                              "alpha=first one",
                              long_key + "=" + std::string(80, 't'),
                              "dup=one",
                              "dup=two",
                              "spaced =with a blank",
                              "; a comment",
                              "Alpha=capital",
                          }));
  Loadlang();
  // The table is in byte order, capitals before small letters and Cyrillic, above 0x7F, last.
  // Equal keys are both kept, the comment is dropped, and the 70-byte key is cut to 64.
  EXPECT_EQ(keys(), (std::vector<std::string>{"Alpha", "alpha", "dup", "dup", std::string(64, 'k'), "spaced ",
                                              "zeta", std::string("Ход"_cp)}));
  EXPECT_EQ(Translate("alpha"), "first one");
  EXPECT_EQ(Translate("Ход"_cp), std::string("Ваш ход"_cp));
  EXPECT_EQ(Translate(std::string(64, 'k')), std::string(64, 't'));
  // The order among equal keys is not fixed, so either text may come back.
  const std::string dup = Translate("dup");
  EXPECT_TRUE(dup == "one" || dup == "two");
  // Keys keep their blanks, so this one is not found and Translate gives back the key itself.
  EXPECT_EQ(Translate("spaced"), "spaced");
  EXPECT_EQ(Translate("spaced "), "with a blank");
  EXPECT_EQ(sysrec.russian, 1);
  EXPECT_EQ(sysrec.english, 0);
  EXPECT_EQ(sysrec.language_code, 1);
  EXPECT_EQ(sysrec.language_code_copy, 1);
  EXPECT_EQ(log_lines()[0], std::string("|    KVRInit| Загрузка языкого блока"_cp));
}

TEST_F(LanguageFile, LanguageFlagsFollowTheSettingInAnyCase) {
  struct row {
    const char* language;
    uint8_t russian, english, code;
  };
  for (const row& r : {row{"RUS", 1, 0, 1}, row{"eng", 0, 1, 2}, row{"deu", 0, 0, 0}}) {
    put("data/lng/" + std::string(r.language) + ".lng", "a=b\r\n");
    kv_assign(sysrec.language, r.language);
    Loadlang();
    EXPECT_EQ(sysrec.russian, r.russian) << r.language;
    EXPECT_EQ(sysrec.english, r.english) << r.language;
    EXPECT_EQ(sysrec.language_code, r.code) << r.language;
  }
}

TEST_F(LanguageFile, MissingOrUnsafeLanguageKeepsTheOldTable) {
  put("korvanormis/data/lng/rus.lng", "hello=add-on\r\n");
  Loadlang();
  ASSERT_EQ(Translate("hello"), "add-on");
  // The first name is acceptable but has no file; the other three are refused for leaving the
  // folder, which the count of 3 below checks.
  for (const char* name : {"fra", "../data/lng/rus", "a/b", "c:x"}) {
    kv_assign(sysrec.language, name);
    Loadlang();
    EXPECT_EQ(Translate("hello"), "add-on") << name;
    EXPECT_EQ(sysrec.russian, 1) << name;
    EXPECT_EQ(log_lines().back(), "|   LoadLang| Language " + std::string(name) + " not found");
  }
  EXPECT_EQ(log_count("refused: it would leave its folder"), 3);
}

TEST_F(LanguageFile, EmptyFileGivesAnEmptyTable) {
  put("data/lng/rus.lng", "");
  sysrec.language_table.push_back({kv_str("old"), kv_str("x")});
  Loadlang();
  EXPECT_TRUE(sysrec.language_table.empty());
  EXPECT_EQ(Translate("old"), "old");
}

TEST_F(LanguageFile, SortOrdersBytesUnsignedWithManyDuplicates) {
  random_seed(5);
  std::vector<std::string> expected;
  for (int i = 0; i < 500; ++i) {
    std::string k;
    // Short keys from six byte values repeat often: about one in four has a single byte, with six
    // choices.
    for (int n = 1 + static_cast<int>(random_below(4)); n > 0; --n)
      k += static_cast<char>(random_below(2) ? 'a' + random_below(3) : 0xC0 + random_below(3));
    sysrec.language_table.push_back({kv_str(k), kv_str("")});
    expected.push_back(k);
  }
  // A plain char may be signed, which would put 0xC0 before 'a', so bytes are compared unsigned.
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
  // The second bound is the last index, not the size.
  SortLang(0, static_cast<int32_t>(sysrec.language_table.size()) - 1);
  EXPECT_EQ(keys(), expected);
}

}  // namespace
