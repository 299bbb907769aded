/*
 * Tables of inputs and expected results pin down the pure string helpers for splitting, matching,
 * lower-casing and trimming paths.
 */
#include <gtest/gtest.h>

#include "foundation/vfs/vfs_paths.h"

// One trailing slash is dropped before the split, so "/kvrruntime/data/" and "/kvrruntime/data"
// give the same parent and name.
TEST(VfsPaths, ParentAndName) {
  struct {
    const char* path;
    const char* parent;
    const char* name;
  } cases[] = {
      {"", "", ""},
      {"/", "", ""},
      {"//", "", ""},
      {"/kvrruntime/data/", "/kvrruntime/", "data"},
      {"/kvrruntime/data", "/kvrruntime/", "data"},
      {"/kvrruntime", "/", "kvrruntime"},
      {"/kvrruntime/", "/", "kvrruntime"},
      {"plain", "", ""},
      {"a/b", "a/", "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vfs_parent_dir(c.path), c.parent) << c.path;
    EXPECT_EQ(vfs_base_name(c.path), c.name) << c.path;
  }
}

// A star at the end makes the rest a literal prefix; a leading star is a wildcard only when the
// mask does not also end in one.
TEST(VfsPaths, MaskMatch) {
  struct {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "anything", true},        {"*", "", true},
      {"*.cfg", "rules.cfg", true},   {"*.cfg", "rules.cfgx", false},
      {"ru*", "rules.cfg", true},     {"ru*", "xrules", false},
      {"*ul*", "*ules", true},        {"*ul*", "rules", false},  // leading star must stand in the name
      {"r*s", "r*s", true},           {"r*s", "rules", false},   // inner star is literal
      {"rules.cfg", "rules.cfg", true}, {"rules.cfg", "rules", false},
  };
  for (const auto& c : cases) EXPECT_EQ(vfs_mask_match(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

// The byte 0xC0 must pass through unchanged.
TEST(VfsPaths, LowerAndTrimTouchOnlyAscii) {
  EXPECT_EQ(vfs_lower("/KvR/Data\xC0.CFG"), "/kvr/data\xC0.cfg");
  EXPECT_EQ(vfs_trim("\t /sys/ \r\n"), "/sys/");
  EXPECT_EQ(vfs_trim("   "), "");
}
