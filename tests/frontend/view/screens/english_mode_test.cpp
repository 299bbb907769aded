// In English mode no Russian reaches the screen: every Cyrillic literal of
// the core's and the front end's sources is either a key passed to the
// language table, which the English tables translate, or a line of the log
// or of a configuration file; and the texts the data set gives in English
// (unit names, clans, the language tables themselves) hold no Cyrillic.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/core_log.h"
#include "core/model/system_record.h"
#include "foundation/text/cp1251.h"
#include "frontend/platform/services/language.h"
#include "frontend/view/dataset_scene.h"

namespace {

bool has_cyrillic(std::string_view cp1251) {
  for (unsigned char c : cp1251)
    if (c >= 0xC0 || c == 0xA8 || c == 0xB8) return true;
  return false;
}

struct source_literal {
  std::string where;   // file:line
  std::string before;  // the code before it on its line
  std::string text;    // Windows-1251
  bool core = false;   // in the core's sources, else the front end's
};

// The literals of one line, comments before the first quote cut off.
void add_line_literals(std::vector<source_literal>& out, const std::string& where, std::string line, bool core) {
  static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  const size_t comment = line.find("//");
  if (comment != std::string::npos && comment < line.find('"')) line.resize(comment);
  for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
    source_literal l{where, line.substr(0, static_cast<size_t>(it->position())), "", core};
    EXPECT_TRUE(utf8_to_cp1251((*it)[1].str(), l.text)) << where;
    out.push_back(l);
  }
}

std::vector<source_literal> source_literals() {
  std::vector<source_literal> out;
  for (const char* room : {"core", "frontend"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(KO_SOURCE_DIR) + "/" + room)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string name = std::filesystem::relative(e.path(), KO_SOURCE_DIR).string();
      const std::string text = read_host_file(e.path().string());
      size_t at = 0;
      for (int n = 1; at < text.size(); ++n) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        add_line_literals(out, name + ":" + std::to_string(n), text.substr(at, end - at), room[0] == 'c');
        at = end + 1;
      }
    }
  return out;
}

bool is_key(const source_literal& l) {
  static const std::regex lookup(R"re(\b(Translate|LangStr|lang|lang_str)\(\s*(std::string\(\s*)?$)re");
  return std::regex_search(l.before, lookup);
}

// Lines that write the log, and the files of configuration formats whose
// keys and comments are Russian by design.
bool is_log_or_config(const source_literal& l) {
  static const std::regex log_call(R"re(\b(WriteLog|Trace|graphics_trace)\()re");
  static const char* const config_files[] = {
      "core/persist/rules_file.cpp",   "core/persist/main_config.cpp",   "core/persist/unit_sets.cpp",
      "core/model/db_records.h",       "frontend/platform/services/settings.cpp",
      "frontend/graphics/unit_graphics.cpp",
  };
  if (std::regex_search(l.before, log_call)) return true;
  for (const char* f : config_files)
    if (l.where.starts_with(std::string(f) + ":")) return true;
  // The loading screen's banner is in both languages, its English line next.
  return l.where.starts_with("frontend/graphics/gui_assets.cpp:") && l.text == "Загрузка графики..."_cp;
}

struct EnglishMode : DataSetScene {};

TEST_F(EnglishMode, EveryRussianLiteralIsAKeyTheEnglishTablesTranslateOrALogOrConfigText) {
  const std::vector<source_literal> literals = source_literals();
  size_t keys = 0, russian_keys = 0;
  for (const source_literal& l : literals) {
    const bool key = is_key(l);
    if (key) {
      ++keys;
      russian_keys += has_cyrillic(l.text);
      const std::string shown = l.core ? Translate(l.text) : LangStr(l.text);
      EXPECT_FALSE(has_cyrillic(shown)) << l.where << ": the English table lacks this key";
    } else if (has_cyrillic(l.text)) {
      EXPECT_TRUE(is_log_or_config(l)) << l.where << ": a Russian text not passed through the language table";
    }
  }
  // The walk sees both kinds of keys.
  EXPECT_GT(keys, 100u);
  EXPECT_GT(russian_keys, 10u);
}

TEST_F(EnglishMode, TheEnglishTablesAndTheDataSetsEnglishTextsHoldNoCyrillic) {
  for (const langtyp& e : sysrec.language_table) EXPECT_FALSE(has_cyrillic(kv_view(e.text))) << kv_text(e.key);
  for (const langtyp& e : lang_table) EXPECT_FALSE(has_cyrillic(kv_view(e.text))) << kv_text(e.key);
  ASSERT_FALSE(sysrec.unit_type_table.empty());
  for (const auto& t : sysrec.unit_type_table) EXPECT_FALSE(has_cyrillic(kv_view(t.display_name))) << kv_text(t.name);
  for (const auto& c : sysrec.clan_table) {
    EXPECT_FALSE(has_cyrillic(kv_view(c.name))) << kv_text(c.name);
    EXPECT_FALSE(has_cyrillic(kv_view(c.text))) << kv_text(c.name);
  }
}

}  // namespace
