// Dialog work as a player does it: the command menu, a map click, the
// dialog's commands.
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/command_menu.h"
#include "core/commands/dialogs.h"
#include "core/commands/map_mouse.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/unit_checks.h"
#include "dialog_game.h"

namespace {

struct DialogScene : DialogGame {
  // Runs the menu item with the given id from the unit's command menu.
  void choose(int32_t unit, uint8_t id) {
    // The menu has to be opened first, because menu_ids() is read right after and must list this
    // unit's items.
    command(cmd_unit_menu, unit);
    const std::vector<int32_t> ids = menu_ids();
    // cmd_menu_entry counts items from 1, so the item at index 0 is sent as 1. A match returns at
    // once, which leaves the failure below for an id that is not listed.
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == id) return command(cmd_menu_entry, static_cast<int32_t>(i + 1));
    ADD_FAILURE() << "no item " << int(id);
  }
  static void click(int32_t x, int32_t y) { mouse_event(x, y, x, y, mouse_left); }
};

}  // namespace

TEST_F(DialogScene, ATruckFillsUpAtTheDepot) {
  const int32_t depot = place("depot", 6, 6);
  const int32_t truck = place("truck", 7, 6);
  unit(depot).res.stock[0] = 80;
  select(truck);
  choose(truck, item_transfer);
  // The menu item opens no dialog yet; it sets a mode that waits for a click on the partner unit.
  ASSERT_EQ(menus.mode_transfer, 1);
  click(6, 6);
  ASSERT_EQ(menus.dialog_id, dlg_transfer);
  EXPECT_EQ(menus.gm3_unit_a, truck);
  EXPECT_EQ(menus.gm3_unit_b, depot);
  EXPECT_EQ(menus.mode_transfer, 0);
  EXPECT_EQ(menus.gm3_low[0], -50);  // the truck takes up to 50
  // A negative amount moves goods from unit b to unit a, so -50 leaves 80 - 50 = 30 in the depot.
  menus.gm3_amount[0] = -50;
  command(cmd_transfer_figures);
  command(cmd_transfer);
  EXPECT_EQ(unit(truck).res.stock[0], 50);
  EXPECT_EQ(unit(depot).res.stock[0], 30);
}

TEST_F(DialogScene, AStoredUnitIsLetOutOntoAChosenCell) {
  const int32_t transport = place("transport", 10, 5);
  const int32_t truck = place("truck", 12, 5);
  store(truck, transport);
  select(transport);
  choose(transport, item_storage);
  ASSERT_EQ(menus.dialog_id, dlg_storage);
  ASSERT_EQ(menus.gm4_count, 1);
  // The command takes the unit id from the dialog's list, not its place there. It closes the
  // dialog, and the next map click names the cell.
  command(cmd_unload_stored, menus.gm4_units[0]);
  EXPECT_EQ(menus.dialog_id, dlg_none);
  click(11, 6);
  EXPECT_TRUE(UnitOnMap(truck));
  EXPECT_EQ(unit(truck).x, 11);
  EXPECT_EQ(unit(truck).y, 6);
  EXPECT_EQ(menus.mode_unload, 0);
}
