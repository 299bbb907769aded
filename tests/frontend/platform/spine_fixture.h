// A fixture for the spine's tests: the core records, a log in a scratch
// folder mounted as "/kvrruntime", stand-ins for the core's lifecycle hooks
// and recording stand-ins for the hook table's entries reached from below.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

// Calls seen by the stand-ins, one name each (with arguments where they matter).
extern std::vector<std::string> spine_calls;

struct SpineTest : ::testing::Test {
  temp_dir dir;
  void SetUp() override;
  void TearDown() override;
  // The log's lines as "tag|text", the tag without its padding.
  std::vector<std::string> log_lines() const;
  // The lines of log_lines whose tag or text contains part, in order.
  std::vector<std::string> log_with(const std::string& part) const;
};

// Sets the steps and handlers of the hook table that lower rooms call up
// through it (the named hooks, the freeing steps, the input handlers) to
// stand-ins that record their names in spine_calls.
void record_frontend_hooks();
