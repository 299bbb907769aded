/*
 * Checks what SetScreen does when dialogs open and close: the preparing commands it sends, the ids
 * it refuses and the menu state it resets. One test swaps in recording hooks, so the commands are
 * compared as text and do not run. The transfer test leaves the working hooks in place, because it
 * looks at the figures those commands compute. The last test enters through the command dispatcher
 * and must end in the same dialog state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/command_dispatch.h"
#include "core/commands/dialogs.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "dialog_game.h"
#include "support/core_fixture.h"

namespace {

struct Dialogs : DialogGame {
  // The commands a dialog sends while it opens, recorded instead of run.
  std::vector<std::string> opening(int32_t id) {
    // The working hooks are put back before returning; otherwise later commands in the same test
    // would still be recorded instead of run.
    const kv_hooks installed = hooks;
    fixture_record_hooks();
    SetScreen(id);
    hooks = installed;
    return fixture_hook_calls;
  }
};

}  // namespace

TEST_F(Dialogs, EachDialogSendsItsPreparation) {
  struct Case {
    int32_t id;
    std::vector<std::string> commands;
  };
  const std::vector<Case> cases = {
      {dlg_none, {}},
      {dlg_build, {"do_command 2 0 0 0 0"}},
      {dlg_transfer, {"do_command 3 0 0 0 0"}},
      {dlg_storage, {"do_command 4 0 0 0 0"}},
      {dlg_allocation, {"do_command 106 0 0 0 0"}},
      {dlg_upgrades, {"do_command 18 0 0 0 0", "do_command 1 1 0 0 0", "do_command 18 4 0 0 0"}},
      {dlg_research, {}},
      {dlg_reports, {}},
  };
  for (const Case& c : cases) {
    // Each case expects exactly one reported screen, so the reports of the previous case have to
    // go first.
    screens.clear();
    menus.rmnu_open = 1;
    EXPECT_EQ(opening(c.id), c.commands) << c.id;
    EXPECT_EQ(menus.dialog_id, c.id);
    EXPECT_EQ(menus.rmnu_open, 0);
    EXPECT_EQ(screens, std::vector<int32_t>{c.id});  // the front end hears of it last
  }
}

TEST_F(Dialogs, IdsOutsideTheDialogsAreRefused) {
  menus.dialog_id = dlg_reports;
  menus.rmnu_open = 1;
  // 256 + dlg_build would pass as dlg_build if the id were cut to eight bits before the range
  // check.
  for (int32_t id : {-1, 17, 255, 256 + dlg_build, 1 << 30}) SetScreen(id);
  EXPECT_EQ(menus.dialog_id, dlg_reports);
  EXPECT_EQ(menus.rmnu_open, 1);
  EXPECT_TRUE(screens.empty());
}

TEST_F(Dialogs, TheScreenChangeHandlerMayBeUnset) {
  menus.OnScreenChange = nullptr;
  SetScreen(dlg_gamemenu);
  EXPECT_EQ(menus.dialog_id, dlg_gamemenu);
}

// Closing keeps the build job only while a site or a line is being chosen.
TEST_F(Dialogs, ClosingClearsTheBuildJobUnlessASiteWaits) {
  // Either mode alone must keep the job, so they are set in turn; the third close, with both off,
  // clears it.
  menus.bm_job = 7;
  menus.mode_site = 1;
  SetScreen(dlg_none);
  EXPECT_EQ(menus.bm_job, 7);
  menus.mode_site = 0;
  menus.mode_line = 1;
  SetScreen(dlg_none);
  EXPECT_EQ(menus.bm_job, 7);
  menus.mode_line = 0;
  SetScreen(dlg_none);
  EXPECT_EQ(menus.bm_job, 0);
}

TEST_F(Dialogs, TransferDialogStartsFromTheUnitsOwnStocks) {
  const int32_t depot = place("depot", 6, 6);
  const int32_t truck = place("truck", 7, 6);
  unit(depot).res.stock[0] = 30;
  unit(truck).res.stock[0] = 4;
  menus.gm3_unit_a = depot;
  menus.gm3_unit_b = truck;
  // Stale figures, which opening the dialog has to overwrite for all four resources.
  menus.gm3_own_stock_a = {9, 9, 9, 9};
  menus.mode_transfer = 1;
  SetScreen(dlg_transfer);
  EXPECT_EQ(menus.gm3_own_stock_a, (std::array<int32_t, 4>{30, 0, 0, 0}));
  EXPECT_EQ(menus.gm3_own_stock_b, (std::array<int32_t, 4>{4, 0, 0, 0}));
  EXPECT_EQ(menus.gm3_own_cap_a, (std::array<int32_t, 4>{100, 0, 0, 0}));
  EXPECT_EQ(menus.gm3_own_cap_b, (std::array<int32_t, 4>{50, 0, 0, 0}));
  EXPECT_EQ(menus.gm3_reset, 0);  // the recomputation ran
  // The truck has room for 50 - 4 = 46, so the depot's whole stock of 30 can go.
  EXPECT_EQ(menus.gm3_amount[0], 30);
  EXPECT_EQ(menus.mode_transfer, 0);
}

TEST_F(Dialogs, TheDispatcherOpensDialogsThroughTheHook) {
  command(cmd_screen, dlg_diplomacy);
  EXPECT_EQ(menus.dialog_id, dlg_diplomacy);
  EXPECT_EQ(screens, std::vector<int32_t>{dlg_diplomacy});
}
