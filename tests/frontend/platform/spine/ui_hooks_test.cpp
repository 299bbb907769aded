/*
 * Runs the module set-up and expects the list of UI hooks still at their default to be empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/spine/program_entry.h"

namespace {

TEST(UiHooks, TheSpineInstallsEveryStage) {
  init_frontend_modules();
  const std::vector<std::string> unset = {};
  EXPECT_EQ(ui_hooks_at_default(), unset);
}

}  // namespace
