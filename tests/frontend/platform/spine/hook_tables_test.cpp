// The real start-up on the default data and media sets leaves no procedure
// of any hook table at its default: the core's hooks (core -> front end and
// the core's own), the spine's table of the rooms, the input room's table
// and the graphics room's reports. A procedure left out of the one
// installer shows here by name (or, in the core's record, by place).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/platform/services/ui_hooks.h"
#include "support/hook_slots.h"
#include "support/program_copy.h"
#include "support/test_support.h"

namespace {

struct HookTables : ::testing::Test {
  temp_dir dir;
  std::string saved_prog_dir;
  void SetUp() override {
    use_program_copy(dir, saved_prog_dir);
    InitVKE();
    OpenScreen(640, 480, 8, 0, "test", FrameCallback, EventCallback);
    InitLoad();
  }
  void TearDown() override { leave_program_copy(saved_prog_dir); }
};

TEST_F(HookTables, TheRealStartUpLeavesNoEntryOfAnyTableAtItsDefault) {
  const std::vector<std::string> none;
  EXPECT_EQ(frontend_hooks_at_default(), none);
  EXPECT_EQ(ui_hooks_at_default(), none);
  EXPECT_FALSE(graphics_hooks_defaulted());
  const auto installed = hook_slots(hooks);
  const auto defaults = hook_slots(kv_hooks{});
  for (size_t i = 0; i < hook_slot_count; ++i) EXPECT_NE(installed[i], defaults[i]) << "core hook " << i;
}

}  // namespace
