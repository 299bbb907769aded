// The language files hold a text for every key the core looks up (the keys
// found in the core's source, core_translation_keys).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dataset_support.h"
#include "support/test_support.h"

namespace {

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
  const std::set<std::string> keys = core_translation_keys();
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
