// The hook record: every hook starts at a default that reports itself and
// answers neutrally, and the installer leaves none at its default whose
// module exists.
#include "core/persist/core_hooks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/model/core_log.h"
#include "core/model/hooks.h"
#include "support/core_fixture.h"
#include "support/hook_slots.h"
#include "support/test_support.h"

namespace {

// The hooks whose modules (start-up, lifecycle, saved games, the front end's
// error box) are not built yet, by their place in the record.
size_t slot_of(size_t offset) { return offset / sizeof(hook_slot); }
// Going through offsetof ties an entry to its field, so the list stays right when hooks are added
// or moved. A hook listed here is exempt from the check below, so its entry has to go once a
// module installs it.
const size_t unprovided[] = {
    slot_of(offsetof(kv_hooks, HaltGameProc)),     slot_of(offsetof(kv_hooks, SaveGameProc)),
    slot_of(offsetof(kv_hooks, LoadGameProc)),     slot_of(offsetof(kv_hooks, ClearPlanetProc)),
    slot_of(offsetof(kv_hooks, ErrorBoxProc)),     slot_of(offsetof(kv_hooks, InitCoreProc)),
    slot_of(offsetof(kv_hooks, InitGameProc)),     slot_of(offsetof(kv_hooks, NewGameLoadProc)),
    slot_of(offsetof(kv_hooks, SetCellSizeProc)),  slot_of(offsetof(kv_hooks, SaveSetupProc)),
    slot_of(offsetof(kv_hooks, SaveRulesProc)),    slot_of(offsetof(kv_hooks, ClearSysdataProc)),
    slot_of(offsetof(kv_hooks, LoadLangProc)),
};

bool unprovided_slot(size_t i) {
  for (size_t u : unprovided)
    if (u == i) return true;
  return false;
}

struct CoreHooks : ::testing::Test {
  void TearDown() override { fixture_clear(); }
};

TEST_F(CoreHooks, NoHookOfAnExistingModuleStaysAtItsDefault) {
  install_core_hooks();
  const auto installed = hook_slots(hooks);
  // A freshly made record holds the defaults, which gives every slot something to be compared
  // with.
  const auto defaults = hook_slots(kv_hooks{});
  for (size_t i = 0; i < hook_slot_count; ++i) {
    // The null check covers the exempt hooks too: a hook that no module provides still has to be
    // callable.
    EXPECT_NE(defaults[i], nullptr) << "hook " << i;
    if (!unprovided_slot(i)) {
      EXPECT_NE(installed[i], defaults[i]) << "hook " << i << " left at its default";
    }
  }
}

TEST_F(CoreHooks, InstallingAgainDropsAStandIn) {
  install_core_hooks();
  const auto installed = hook_slots(hooks);
  hooks.DoCommandProc = [](int32_t, int32_t, int32_t, int32_t, int32_t) {};
  hooks.SaveGameProc = [](const std::string&) { return true; };
  install_core_hooks();
  EXPECT_EQ(hook_slots(hooks), installed);
}

TEST_F(CoreHooks, DefaultsReportThemselvesAndAnswerNeutrally) {
  temp_dir dir;
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  // The calls below go to this local record, so what is installed in the global hooks plays no
  // part.
  const kv_hooks d;
  EXPECT_FALSE(d.LoadGameProc("a.kvs", 0));
  EXPECT_FALSE(d.StopUnitProc(3, true, true));
  EXPECT_EQ(d.AiRequestProc(1), 0);
  gametyp* g = nullptr;
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  // The three pointers go in as null, and the default must not make up records for them; g is
  // checked below.
  d.InitCoreProc(g, m, s);
  d.ErrorBoxProc("text", "title");
  const std::string log = read_host_file(dir.path + "kvr.log");
  for (const char* name : {"LoadGameProc", "StopUnitProc", "AiRequestProc", "InitCoreProc", "ErrorBoxProc"})
    EXPECT_NE(log.find(std::string(name) + " not available"), std::string::npos) << name;
  EXPECT_EQ(g, nullptr);
}

}  // namespace
