// The real start-up on the default data and media sets leaves no procedure
// of any hook table at its default: the core's hooks (core -> front end and
// the core's own), the spine's table of the rooms, the input room's table
// and the graphics room's reports. A procedure left out of the one
// installer shows here by name (or, in the core's record, by place).
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/platform/core_records.h"
#include "frontend/platform/display.h"
#include "frontend/platform/frame_callback.h"
#include "frontend/platform/frontend_hooks.h"
#include "frontend/platform/program_entry.h"
#include "frontend/ui/ui_hooks.h"
#include "support/program_copy.h"
#include "support/test_support.h"

namespace {

using slot = void (*)();
constexpr size_t core_slots = sizeof(kv_hooks) / sizeof(slot);
static_assert(sizeof(kv_hooks) == core_slots * sizeof(slot), "kv_hooks holds procedure pointers only");

std::array<slot, core_slots> slots(const kv_hooks& h) {
  std::array<slot, core_slots> s;
  std::memcpy(s.data(), &h, sizeof h);
  return s;
}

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
  const auto installed = slots(hooks);
  const auto defaults = slots(kv_hooks{});
  for (size_t i = 0; i < core_slots; ++i) EXPECT_NE(installed[i], defaults[i]) << "core hook " << i;
}

}  // namespace
