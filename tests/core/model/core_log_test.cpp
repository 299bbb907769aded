/*
 * Tests the run log, key translation, the status line and two map-geometry checks, all of which
 * work on the global records game, menus and sysrec. The fixture clears those records and starts a
 * log in a scratch folder; a test then writes through WriteLog, LogError or LogErrorText and
 * compares the bytes read back from disk. sysrec.logging_on is the switch the log calls share: a
 * successful CreateLog has to come before any write, and a failed create or write turns the switch
 * off.
 */
#include "core/model/core_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/kv_types.h"
#include "support/test_support.h"

namespace {

// Fresh records and a fresh log in a scratch folder.
struct CoreLog : ::testing::Test {
  // File names are appended to dir.path directly, so the path has to end in a separator for the
  // files to land inside the folder.
  temp_dir dir;
  std::string log_path;

  void SetUp() override {
    clear_game();
    clear_menus();
    clear_sysrec();
    log_path = dir.path + "kvr.log";
    // A fatal failure here makes gtest skip the test body, so no test runs against a log that was
    // never created.
    ASSERT_TRUE(CreateLog(log_path));
  }
  void TearDown() override {
    clear_game();
    clear_menus();
    clear_sysrec();
  }

  // The log's lines with their time stamps cut off; each must end in CR LF.
  std::vector<std::string> logged() {
    std::string all = read_host_file(log_path);
    std::vector<std::string> lines;
    // The pattern covers 10 characters of date, a space and 8 of time: the 19 characters that
    // logged() cuts off.
    static const std::regex stamp(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)");
    size_t pos = 0;
    while (pos < all.size()) {
      size_t end = all.find("\r\n", pos);
      EXPECT_NE(end, std::string::npos) << "line without CR LF";
      // EXPECT_NE does not leave the function, so the loop has to stop here itself: npos + 2 wraps
      // round to 1 and the scan would start over.
      if (end == std::string::npos) break;
      std::string line = all.substr(pos, end - pos);
      EXPECT_TRUE(std::regex_match(line.substr(0, 19), stamp)) << line;
      lines.push_back(line.substr(19));
      pos = end + 2;
    }
    return lines;
  }
};

// Replaces the whole table and keeps the entries in the order given. Nothing here sorts them, so
// the caller supplies the order.
void set_language(const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
  sysrec.language_table.clear();
  for (auto& [k, t] : entries) sysrec.language_table.push_back(langtyp{kv_str(k), kv_str(t)});
}

// The tag is padded on the left to 11 characters, so "Units" gets six blanks. Line breaks are
// dropped before the padding is worked out: "Un\r\nits" is seven bytes long, yet it also gets six
// blanks.
TEST_F(CoreLog, LineLayoutPadsTagsAndDropsLineBreaks) {
  struct Case {
    std::string_view tag, text;
    std::string line;
  };
  const Case cases[] = {
      {"Units", "CreateUnit", "|      Units| CreateUnit"},
      {"LoadSavXYZW", "eleven", "|LoadSavXYZW| eleven"},    // exactly 11: unchanged
      {"VKELoadSavLong", "long", "|VKELoadSavLong| long"},  // longer: unchanged
      {"", "", "|           | "},                           // empty tag and text
      {"Un\r\nits", "a\r\nb\nc\rd", "|      Units| abcd"},  // no forged lines
      {"KVR", "КорванОрмис"_cp, "|        KVR| " + std::string("КорванОрмис"_cp)},  // bytes kept
  };
  for (const Case& c : cases) WriteLog(c.tag, c.text);
  std::vector<std::string> lines = logged();
  // Must be fatal, because the loop below indexes lines by the number of cases.
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i], cases[i].line);
}

// The word before the procedure name is the translation of the key "stderr". The first call is
// made before a table is set, so the key itself appears in the log.
TEST_F(CoreLog, ErrorLinesUseTheTranslatedErrorText) {
  LogError("Units", "DeleteUnit");
  set_language({{"stderr", "Ошибка в"_cp}});
  LogError("Draws", "Addscan");
  LogErrorText("LoadSav", "LoadMap", "no map.cfg");
  std::vector<std::string> lines = logged();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "|      Units| stderr DeleteUnit");
  EXPECT_EQ(lines[1], "|      Draws| " + std::string("Ошибка в"_cp) + " Addscan");
  EXPECT_EQ(lines[2], "|    LoadSav| " + std::string("Ошибка в"_cp) + " LoadMap: no map.cfg");
}

// SetUp has already created the file, so an empty result means that WriteLog added nothing, not
// that there was no log to read.
TEST_F(CoreLog, LoggingOffWritesNothing) {
  sysrec.logging_on = 0;
  WriteLog("Units", "quiet");
  EXPECT_TRUE(logged().empty());
}

TEST_F(CoreLog, FailedCreateOrWriteSwitchesLoggingOff) {
  testing::internal::CaptureStderr();
  // The folder "missing" does not exist, so the file cannot be created.
  EXPECT_FALSE(CreateLog(dir.path + "missing/kvr.log"));
  EXPECT_EQ(sysrec.logging_on, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Korvan Ormis: the log " + dir.path +
                "missing/kvr.log cannot be written: the game goes on without a log\n");

  std::string sub = dir.path + "sub/";
  std::filesystem::create_directory(sub);
  // A successful create switches logging on again after the failure above; otherwise the append
  // below would never be tried or reported.
  ASSERT_TRUE(CreateLog(sub + "kvr.log"));
  WriteLog("KVR", "first");
  // Removing the folder between the create and the next write makes the append fail, although the
  // log was opened properly before.
  std::filesystem::remove_all(sub);
  testing::internal::CaptureStderr();
  WriteLog("KVR", "lost");  // the append fails
  EXPECT_EQ(sysrec.logging_on, 0);
  WriteLog("KVR", "also lost");  // told once
  // The capture spans both writes, so a second message would break this comparison.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Korvan Ormis: the log " + sub + "kvr.log could not be written to: the game goes on without a log\n");
  // With the folder back, a write could succeed again. That the file stays absent shows the
  // switch, not the missing folder, is what stops it.
  std::filesystem::create_directory(sub);
  WriteLog("KVR", "after");  // stays off for the rest of the run
  EXPECT_FALSE(std::filesystem::exists(sub + "kvr.log"));
}

// A log that is a folder or a FIFO is no log: the run goes on and stderr
// says so, at once (a FIFO would otherwise wait for a reader).
TEST_F(CoreLog, LogThatIsNoFileIsToldOnStderr) {
  const std::string folder = dir.path + "folder.log", fifo = dir.path + "fifo.log";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {folder, fifo}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CreateLog(path)) << path;
    EXPECT_EQ(sysrec.logging_on, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Korvan Ormis: the log " + path + " cannot be written: the game goes on without a log\n");
  }
}

TEST_F(CoreLog, CreateTruncatesAnEarlierLog) {
  WriteLog("KVR", "old run");
  ASSERT_TRUE(CreateLog(log_path));
  EXPECT_TRUE(logged().empty());
}

// A key has to match in full and in case: "stop" misses "Stop", and "a" and "abcd" miss their
// neighbours "ab" and "abc". A key that is not found comes back unchanged, the empty key included.
TEST_F(CoreLog, TranslateFindsEveryEntryByExactBytes) {
  // Sorted byte-wise: Cyrillic bytes (0xC0 and up) sort after ASCII.
  set_language({{"Stop", "S"},
                {"ab", "AB"},
                {"abc", "ABC"},
                {"stderr", "err-text"},
                {"Ход"_cp, "move"},
                {"Юнит"_cp, "unit"}});
  struct Case {
    std::string_view key, text;
  };
  const Case cases[] = {
      {"Stop", "S"},      {"ab", "AB"},
      {"abc", "ABC"},     {"stderr", "err-text"},
      {"Ход"_cp, "move"}, {"Юнит"_cp, "unit"},
      {"stop", "stop"},   {"a", "a"},
      {"abcd", "abcd"},   {"", ""},
      {"zzz", "zzz"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.key), c.text) << c.key;

  // Tables of one entry and of none are the edge cases of the lookup.
  set_language({{"only", "one"}});
  EXPECT_EQ(Translate("only"), "one");
  EXPECT_EQ(Translate("other"), "other");
  set_language({});
  EXPECT_EQ(Translate("only"), "only");
}

// The arguments are text, kind and shown. A message of the kind already on the line is joined to
// it with "&"; another kind replaces the text. The shown value is taken from the latest message.
TEST_F(CoreLog, StatusLineAddsSameKindAndReplacesOtherKind) {
  StatusMessage("first", 0, 1);
  EXPECT_EQ(menus.status_line.text, "first");  // no blank line before it
  StatusMessage("second", 0, 1);
  EXPECT_EQ(menus.status_line.text, "first&second");
  EXPECT_EQ(menus.status_line.shown, 1);
  StatusMessage("other", 2, 0);
  EXPECT_EQ(menus.status_line.text, "other");
  EXPECT_EQ(menus.status_line.kind, 2);
  EXPECT_EQ(menus.status_line.shown, 0);
}

TEST_F(CoreLog, StatusLineKeepsTheNewestLines) {
  for (int i = 1; i <= 20; ++i) StatusMessage("m" + std::to_string(i), 0, 1);
  // Of 20 messages the oldest four are dropped, which leaves the 16 lines m5 to m20.
  std::string expect = "m5";
  for (int i = 6; i <= 20; ++i) expect += "&m" + std::to_string(i);
  EXPECT_EQ(menus.status_line.text, expect);
  // One message of many lines is cut the same way.
  std::string many = "x";
  for (int i = 0; i < 20; ++i) many += "&x";
  // Kind 3 differs from the kind 0 used above, so the old text is replaced and the count below
  // covers this message alone. Its 21 lines are cut to the limit, and n lines hold n - 1
  // separators.
  StatusMessage(many, 3, 1);
  EXPECT_EQ(std::count(menus.status_line.text.begin(), menus.status_line.text.end(), '&'),
            status_line_max_lines - 1);
}

// Cells count from 0, so on a 10 by 6 map the last one is 9,5, while x = 10 and y = 6 are already
// outside.
TEST_F(CoreLog, OnMapIsInsideTheMap) {
  game.map_width = 10;
  game.map_height = 6;
  struct Case {
    int32_t x, y;
    bool on;
  };
  const Case cases[] = {{0, 0, true},   {9, 5, true},   {-1, 0, false},
                        {10, 0, false}, {0, -1, false}, {0, 6, false}};
  for (const Case& c : cases) EXPECT_EQ(OnMap(c.x, c.y), c.on) << c.x << "," << c.y;
}

TEST_F(CoreLog, NextToUnitTouchesTheFootprint) {
  // Slot 1 stays null, so the cases can ask about an empty slot as well as the ids -1 and 3
  // outside the table.
  game.units.resize(3);
  game.units[0] = std::make_unique<typunits>();
  game.units[0]->x = 5;
  game.units[0]->y = 5;
  game.units[0]->size = 2;
  game.units[0]->footprint_size = 2;
  game.units[2] = std::make_unique<typunits>();  // a one-cell builder on a 2x2 site
  game.units[2]->x = 1;
  game.units[2]->y = 1;
  game.units[2]->size = 1;
  game.units[2]->footprint_size = 2;
  struct Case {
    int32_t x, y, unit;
    bool inside, next;
  };
  // Unit 0 covers cells 5 to 6 both ways, so its ring runs from 4 to 7: 7,7 touches it and 8,5
  // does not. Cells under the unit count only when inside is true. Unit 2 is measured by its
  // footprint, cells 1 to 2, not by its size of 1; that is why 3,3 touches it and 2,2 lies inside.
  const Case cases[] = {
      {4, 4, 0, false, true},  {7, 7, 0, false, true},  {8, 5, 0, false, false},
      {5, 8, 0, false, false}, {6, 6, 0, false, false}, {6, 6, 0, true, true},
      {3, 3, 0, true, false},  {3, 3, 2, false, true},  {2, 2, 2, false, false},
      {2, 2, 2, true, true},   {4, 4, 1, true, false},  {4, 4, -1, true, false},
      {4, 4, 3, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextToUnit(c.x, c.y, c.unit, c.inside), c.next)
        << c.x << "," << c.y << " unit " << c.unit << " inside " << c.inside;
}

}  // namespace
