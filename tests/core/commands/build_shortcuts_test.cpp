/*
 * Sends the commands that start a building straight from a type and a speed, without adding a
 * queue entry first. Each test begins with a selected constructor that holds 60 of the first
 * resource and has the build dialog open. An accepted command closes that dialog, so a dialog
 * still open afterwards shows that the command was refused.
 */
#include <gtest/gtest.h>

#include "core/commands/dialogs.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "dialog_game.h"

namespace {

struct BuildShortcuts : DialogGame {
  int32_t builder = -1;
  void SetUp() override {
    DialogGame::SetUp();
    builder = place("constructor", 2, 2);
    unit(builder).res.stock[0] = 60;
    select(builder);
    SetScreen(dlg_build);
  }
};

}  // namespace

TEST_F(BuildShortcuts, AOneCellTypeIsBuiltWhereTheBuilderStands) {
  command(cmd_build_here, builder, type_index("hut"), 2);
  const typunits& u = unit(builder);
  ASSERT_EQ(u.queue_length, 1);
  EXPECT_EQ(u.build_queue[0].site_x, 2);
  EXPECT_EQ(u.build_queue[0].site_y, 2);
  EXPECT_EQ(u.build_queue[0].order_speed, 2);
  // The work cell has to agree with the site at (2, 2), because building starts at once without a
  // move.
  EXPECT_EQ(u.work_cell_x, 2);
  EXPECT_EQ(u.work_cell_y, 2);
  EXPECT_EQ(u.building, 1);
  EXPECT_EQ(menus.dialog_id, dlg_none);
}

TEST_F(BuildShortcuts, ATwoCellTypeWaitsForItsSite) {
  unit(builder).res.stock[0] = 2;  // cannot pay for a hall
  command(cmd_build_here, builder, type_index("hall"), 1);
  // With a stock of 2 the hall is refused before the site mode begins, and the dialog stays.
  EXPECT_EQ(menus.mode_site, 0);
  EXPECT_EQ(menus.dialog_id, dlg_build);
  unit(builder).res.stock[0] = 60;
  command(cmd_build_here, builder, type_index("hall"), 1);
  EXPECT_EQ(menus.mode_site, 1);
  EXPECT_EQ(menus.place_type, type_index("hall"));
  EXPECT_EQ(menus.place_speed, 1);
  // Type and speed are only remembered in the menus; the queue stays empty while the site is still
  // to be chosen.
  EXPECT_EQ(unit(builder).queue_length, 0);
  EXPECT_EQ(menus.dialog_id, dlg_none);
  EXPECT_EQ(menus.status_line.text, "msg-site-how");  // where to click, how to leave
  EXPECT_EQ(menus.status_line.shown, 1);
}

TEST_F(BuildShortcuts, ALineOfOneCellBuildingsWaitsForTheMap) {
  command(cmd_line_build, builder, type_index("hall"), 1);  // two-cell types make no line
  EXPECT_EQ(menus.mode_line, 0);
  command(cmd_line_build, builder, type_index("hut"), 4);
  EXPECT_EQ(menus.mode_line, 1);
  EXPECT_EQ(menus.place_type, type_index("hut"));
  EXPECT_EQ(menus.place_speed, 4);
  EXPECT_EQ(menus.dialog_id, dlg_none);
  EXPECT_EQ(menus.status_line.text, "msg-line-how");
}

TEST_F(BuildShortcuts, SpeedsOtherThanOneTwoFourAreRefused) {
  for (int32_t s : {0, 3, 5, -1}) {
    command(cmd_build_here, builder, type_index("hut"), s);
    command(cmd_build_here, builder, type_index("hall"), s);
    command(cmd_line_build, builder, type_index("hut"), s);
  }
  EXPECT_EQ(unit(builder).queue_length, 0);
  // The sum is 0 only when neither mode was set by any of the twelve commands.
  EXPECT_EQ(menus.mode_site + menus.mode_line, 0);
  EXPECT_EQ(menus.dialog_id, dlg_build);
}
