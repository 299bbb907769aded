// The language files hold a text for every key the core looks up. The keys
// are found in the core's source: literals passed to Translate, the
// hyphenated keys of its menu and message tables, and the literals of an
// array that Translate is applied to.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "dataset_support.h"
#include "support/test_support.h"

namespace {

void add_matches(std::set<std::string>& keys, const std::string& text, const std::regex& pattern) {
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) keys.insert((*it)[1]);
}

// The literals of "NAME[] = { ... }" for every Translate(NAME[...]).
void add_array_keys(std::set<std::string>& keys, const std::string& text) {
  static const std::regex indexed(R"re(Translate\(\s*([A-Za-z_]\w*)\s*\[)re");
  static const std::regex literal(R"re("([^"\\]*)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), indexed), end; it != end; ++it) {
    const size_t decl = text.find(std::string((*it)[1]) + "[]");
    if (decl == std::string::npos) continue;
    const size_t open = text.find('{', decl), close = text.find('}', open);
    if (open == std::string::npos || close == std::string::npos) continue;
    add_matches(keys, text.substr(open, close - open), literal);
  }
}

std::set<std::string> core_keys() {
  static const std::regex direct(R"re(Translate\(\s*"([^"\\]*)"\s*\))re");
  static const std::regex hyphenated(R"re("([a-z]+(?:-[a-z0-9#]+)+)")re");
  std::set<std::string> keys;
  for (const auto& e : std::filesystem::recursive_directory_iterator(KO_SOURCE_DIR "/core")) {
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = read_host_file(e.path().string());
    add_matches(keys, text, direct);
    add_matches(keys, text, hyphenated);
    add_array_keys(keys, text);
  }
  keys.erase("");
  return keys;
}

std::set<std::string> file_keys(const std::string& name) {
  std::set<std::string> keys;
  for (const parserectyp& r : parsed(data_dir() + "lng/" + name, true)) {
    EXPECT_LE(r.value.size(), 64u) << name << ": " << r.key;
    EXPECT_FALSE(r.value.empty()) << name << ": " << r.key;
    EXPECT_TRUE(keys.insert(r.key).second) << name << ": twice " << r.key;
  }
  return keys;
}

TEST(LanguageFiles, EveryKeyTheCoreLooksUpHasATextInBothLanguages) {
  const std::set<std::string> keys = core_keys();
  // The scan itself finds the kinds of keys the core uses.
  for (const char* k : {"stderr", "rig-done", "msg-not-enough", "materials", "mans"}) EXPECT_TRUE(keys.count(k)) << k;
  const std::set<std::string> rus = file_keys("rus.lng"), eng = file_keys("eng.lng");
  EXPECT_EQ(rus, eng);
  for (const std::string& k : keys) {
    EXPECT_TRUE(rus.count(k)) << "rus.lng lacks " << k;
    EXPECT_TRUE(eng.count(k)) << "eng.lng lacks " << k;
  }
  EXPECT_EQ(value_of(parsed(data_dir() + "lng/rus.lng", true), "locale"), "rus");
  EXPECT_EQ(value_of(parsed(data_dir() + "lng/eng.lng", true), "locale"), "eng");
}

}  // namespace
